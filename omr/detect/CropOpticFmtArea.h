#pragma once

#include "omr/detect/Models.h"

#include <opencv2/core.hpp>

#include <vector>

namespace quembry::Detect {

// Finding, ordering and straightening an FMT answer sheet in a camera frame.
//
// Coordinates. The frame is an RGBA matrix with its origin at the top-left (row 0 on top), exactly
// as the camera delivers it, and the QR decoder is given that same upright frame, so the finder
// centres (`qrPoints`: bottom-left, top-left, top-right) are pixels of the frame: the corner ranking
// compares them with the outline's corners directly, without any conversion. (Engines that keep
// textures bottom row first flip a frame into a matrix and back; with top-first frames those flips
// cancel and none is made here.) The straightening puts corner place 0 at the top-left of
// `showMat`, 1 at the bottom-left, 2 at the top-right and 3 at the bottom-right. Every later step
// reads the sheet through the working image, `showMat` flipped vertically, an explicit flip that is
// part of the geometry: there place 0 is at the bottom-left, 1 at the top-left, 2 at the bottom-right
// and 3 at the top-right, and a template's corner order is written against this placement.

// The outlines of a frame as the sheet search sees them, largest area first.
struct Outline {
    std::vector<cv::Point> contour;
    double area = 0;
};
std::vector<Outline> FindOutlines(const cv::Mat& frame);

// The straightened sheet's size: 640 high for a vertical template, 480 wide otherwise.
cv::Size2d OutputSize(const SheetLayout& layout);

// The template measures of a straightened sheet `sheetWidth` pixels wide.
SheetMeasures MeasuresFor(int sheetWidth, const SheetLayout& layout);

// One attempt on one frame: the first outline of 5,000 to 300,000 square pixels whose polygon has
// four corners that the QR point can order is straightened; the attempt succeeds when that sheet
// shows exactly `layout.rows` row-marker dots and fails at once otherwise (no later outline is
// tried). `dotPointRowList` is the caller's working list of dots (see FindDataDots).
CropResult CropOpticFmtArea(const cv::Mat& frame, const std::vector<cv::Point2f>& qrPoints, const SheetLayout& layout,
                            std::vector<cv::RotatedRect>& dotPointRowList);

}  // namespace quembry::Detect
