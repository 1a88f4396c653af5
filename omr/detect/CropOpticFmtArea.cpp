/*
 * Turns one camera frame into an upright, fixed-size picture of the answer sheet, together with
 * the measures needed to read it. The frame is reduced to outlines sorted by area, and the first
 * outline that passes the size, polygon and corner tests is warped flat. That picture is scaled to
 * the template's proportions, measured, and handed to the row-mark search, whose answer decides
 * the attempt. Unusable input is rejected before the costly image work starts, and a rejected
 * attempt carries its reason in the result.
 */
#include "omr/detect/CropOpticFmtArea.h"

#include "omr/detect/CutForm.h"
#include "omr/detect/FindDataDots.h"
#include "omr/detect/GaussianThreshold.h"
#include "omr/detect/GetSortedPoints.h"

#include "framework/utils/AppLogger.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace quembry::Detect {

using Pleko::Utils::AppLogger;

namespace {

constexpr const char* kTag = "OpticReadModule";
constexpr double kMinArea = 5000;
constexpr double kMaxArea = 300000;
// A straightened side beyond this comes only from a broken template and would cost gigabytes.
constexpr double kMaxSide = 4096;

// `found` keeps its default of false, so a result built here reports itself as not valid.
CropResult Fail(std::string reason) {
    CropResult result;
    result.reason = std::move(reason);
    return result;
}

}  // namespace

std::vector<Outline> FindOutlines(const cv::Mat& frame) {
    cv::Mat gray;
    // BGR order on an RGBA frame: the red and blue weights are swapped, as the sheet search expects.
    cv::cvtColor(frame, gray, cv::COLOR_BGR2GRAY);
    // A pixel at least 30 levels below its local mean turns black: with a mean of 200, 170 becomes
    // 0 and 171 becomes 255. The inversion that follows makes such dark lines white.
    GaussianThreshold(gray, gray, 75, 30);
    cv::bitwise_not(gray, gray);
    cv::Mat edges;
    cv::Canny(gray, edges, 100, 200, 3, false);
    std::vector<std::vector<cv::Point>> contours;
    std::vector<cv::Vec4i> hierarchy;
    cv::findContours(edges, contours, hierarchy, cv::RETR_CCOMP, cv::CHAIN_APPROX_SIMPLE);

    // Areas once, not in the comparator: that alone doubled the cost on a noisy frame.
    std::vector<Outline> outlines(contours.size());
    for (std::size_t i = 0; i < contours.size(); ++i) {
        // The area has to be taken before the next line moves the points away.
        outlines[i].area = cv::contourArea(contours[i]);
        outlines[i].contour = std::move(contours[i]);
    }
    // The descending order is what lets the sheet search stop at the first outline that is too
    // small. Outlines of equal area keep the order in which they were found.
    std::stable_sort(outlines.begin(), outlines.end(), [](const Outline& a, const Outline& b) { return a.area > b.area; });
    return outlines;
}

// The fixed side is scaled by the template's ratio: 30 x 40 cells, vertical, give 480 x 640, while
// 40 x 30 cells, not vertical, give 480 x 360. Both dimensions must be non-zero, which the caller
// checks first.
cv::Size2d OutputSize(const SheetLayout& layout) {
    if (layout.isVertical) {
        return {static_cast<double>(layout.dimensionsX / layout.dimensionsY * 640.0F), 640.0};
    }
    return {480.0, static_cast<double>(layout.dimensionsY / layout.dimensionsX * 480.0F)};
}

// For a sheet 480 pixels wide with 30 columns, the unit is 16 pixels, the radius 7, the marker
// strip 32 wide, a row band 8 high and the reference offset 41.6. The radius is cut to a whole
// number.
SheetMeasures MeasuresFor(int sheetWidth, const SheetLayout& layout) {
    SheetMeasures measures;
    const float unitSize = static_cast<float>(sheetWidth) / layout.dimensionsX;
    measures.unitSize = unitSize;
    measures.radius = static_cast<int>(measures.unitSize * 0.5 - 1);
    measures.leftRectWidth = 2 * measures.unitSize;
    measures.dotRectHeight = 0.5 * measures.unitSize;
    measures.refPointOffset = {2.5 * measures.unitSize + 0.1 * measures.unitSize, 0};
    return measures;
}

CropResult CropOpticFmtArea(const cv::Mat& frame, const std::vector<cv::Point2f>& qrPoints, const SheetLayout& layout,
                            std::vector<cv::RotatedRect>& dotPointRowList) {
    if (frame.empty() || frame.type() != CV_8UC4) {
        return Fail("the frame is not an RGBA picture");
    }
    // Written as a negated comparison so that a NaN dimension is rejected along with zero and
    // negative ones.
    if (!(layout.dimensionsX > 0) || !(layout.dimensionsY > 0)) {
        return Fail("the template has no dimensions");
    }
    const cv::Size2d outputSize = OutputSize(layout);
    const cv::Size sheetSize(cvRound(outputSize.width), cvRound(outputSize.height));
    // An extreme ratio can still round a side down to nothing: a vertical template of 1 x 2000
    // gives a width of 0.32, which becomes 0.
    if (!std::isfinite(outputSize.width) || !std::isfinite(outputSize.height) || sheetSize.width < 1 ||
        sheetSize.height < 1 || outputSize.width > kMaxSide || outputSize.height > kMaxSide) {
        return Fail("the template's dimensions give no usable sheet size");
    }
    const auto& order = layout.cornerOrder;
    if (order.size() != 4 || std::any_of(order.begin(), order.end(), [](int rank) { return rank < 0 || rank > 3; })) {
        return Fail("the template's corner order is not four ranks from 0 to 3");
    }
    if (qrPoints.empty()) {
        return Fail("no QR code position to order the corners by");
    }

    for (const Outline& outline : FindOutlines(frame)) {
        // Sorted by area: the larger ones are passed over, and after the first too small one no
        // later outline can qualify.
        if (outline.area > kMaxArea) {
            continue;
        }
        if (outline.area < kMinArea) {
            break;
        }
        std::vector<cv::Point2f> points(outline.contour.begin(), outline.contour.end());
        std::vector<cv::Point2f> approx;
        // The tolerance grows with the outline: a perimeter of 2000 pixels lets the polygon stray
        // 80 pixels from it, so ragged edges and rounded corners still reduce to four points.
        cv::approxPolyDP(points, approx, 0.04 * cv::arcLength(outline.contour, true), true);
        if (approx.size() != 4) {
            continue;
        }
        const auto corners = GetSortedPoints(approx, qrPoints, layout.cornerOrder);
        AppLogger::Info(kTag, "sortedPoints");
        if (!corners) {
            continue;
        }
        AppLogger::Info(kTag, "Valid QR");
        CropResult result;
        // A deep copy, so the result keeps these pixels even when the caller later writes the next
        // picture into `frame`.
        result.processMat = frame.clone();
        result.area = outline.area;
        result.corners = *corners;
        result.outputSize = outputSize;
        // CutForm stretches the sheet over the whole frame size, so its proportions are the
        // camera's until this resize gives it the template's.
        cv::resize(CutForm(frame, *corners), result.showMat, sheetSize, 0, 0, cv::INTER_LINEAR);
        // Measured from the picture's actual whole-pixel width, since `outputSize.width` may hold
        // a fraction.
        result.measures = MeasuresFor(result.showMat.cols, layout);
        dotPointRowList.clear();
        // On failure the partly filled result is dropped and just the reason is returned.
        if (!FindDataDots(result.showMat, layout, result.measures, dotPointRowList, result.rowDotPoints)) {
            return Fail("the sheet does not show the template's " + std::to_string(layout.rows) + " row marks");
        }
        result.found = true;
        AppLogger::Info(kTag, "COUNTOUR AREA", result.area);
        return result;
    }
    return Fail("no sheet outline in the frame");
}

}  // namespace quembry::Detect
