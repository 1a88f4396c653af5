#pragma once

#include <opencv2/core.hpp>

#include <array>
#include <string>
#include <vector>

namespace quembry::Detect {

// The side of the sheet the row-marker dots run along: the template's reference type.
enum class RefType { D = 0, T = 1 };  // D: the left edge, T: the right edge

// What the paper detection reads of an FMT template.
struct SheetLayout {
    float dimensionsX = 0;  // cell columns of the sheet
    float dimensionsY = 0;  // cell rows of the sheet
    bool isVertical = false;
    std::vector<int> cornerOrder;  // for output place k, the distance rank of its corner
    int rows = 0;                  // row-marker dots expected
    RefType refType = RefType::D;
};

// The template's measures in the straightened sheet, which the detection writes.
struct SheetMeasures {
    double unitSize = 0;  // pixels per template unit
    int radius = 0;       // bubble radius in pixels
    double leftRectWidth = 0;
    double dotRectHeight = 0;
    cv::Point2d refPointOffset;
};

// The outcome of one attempt to find the sheet in a frame.
struct CropResult {
    bool found = false;
    std::string reason;   // why nothing was found; empty on success
    cv::Mat processMat;   // the frame the sheet was found in (RGBA)
    std::array<cv::Point2f, 4> corners{};  // the outline's corners in the frame, by output place
    cv::Mat showMat;      // the straightened sheet (RGBA), as warped: see CropOpticFmtArea.h
    cv::Size2d outputSize;
    SheetMeasures measures;
    std::vector<cv::RotatedRect> rowDotPoints;  // in the marker strip of the working image
    double area = 0;                            // the accepted outline's area in the frame

    bool isValid() const { return found; }
};

}  // namespace quembry::Detect
