#pragma once

#include "omr/detect/Models.h"

#include <opencv2/core.hpp>

#include <vector>

namespace quembry::Detect {

// The marker strip of a straightened sheet of `sheetSize`: 5 pixels in from the left edge (D) or
// the right edge (T) and from the top and bottom, `leftRectWidth` wide. Clipped to the sheet.
cv::Rect MarkerStrip(cv::Size sheetSize, const SheetLayout& layout, const SheetMeasures& measures);

// Fills `dotPointRowList` with every contour of the clearly dark marks in the marker strip of
// `srcMat` (the working image, RGBA), one rotated rectangle each, in strip coordinates.
void FindRoiDot(const cv::Mat& srcMat, const SheetLayout& layout, const SheetMeasures& measures,
                std::vector<cv::RotatedRect>& dotPointRowList);

// Finds the row-marker dots of the straightened sheet `showMat`: the dot search runs on the working
// image (`showMat` flipped vertically) and the dots are ordered by their centre's y. True, with
// `dotPointsRow` set to them, when exactly `layout.rows` were found. With more dots than rows the
// working list is emptied; with fewer it keeps them until the next search.
bool FindDataDots(const cv::Mat& showMat, const SheetLayout& layout, const SheetMeasures& measures,
                  std::vector<cv::RotatedRect>& dotPointRowList, std::vector<cv::RotatedRect>& dotPointsRow);

}  // namespace quembry::Detect
