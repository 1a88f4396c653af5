/*
 * Locates the printed row marks along one edge of a straightened sheet and checks their number
 * against the template. The sheet is flipped vertically, the strip beside the chosen edge is cut
 * out and thresholded, and each contour in it becomes one dot. Sorting the dots then makes a dot's
 * index its row number.
 */
#include "omr/detect/FindDataDots.h"

#include "framework/utils/AppLogger.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace quembry::Detect {

// On a 480 x 640 sheet with a strip width of 32, the strip starts at x = 5 for D and at x = 443
// for T, and runs 630 pixels down from y = 5.
cv::Rect MarkerStrip(cv::Size sheetSize, const SheetLayout& layout, const SheetMeasures& measures) {
    const double x = layout.refType == RefType::D ? 5.0 : sheetSize.width - measures.leftRectWidth - 5.0;
    const cv::Rect strip(static_cast<int>(x), 5, static_cast<int>(measures.leftRectWidth), sheetSize.height - 10);
    return strip & cv::Rect(0, 0, sheetSize.width, sheetSize.height);
}

void FindRoiDot(const cv::Mat& srcMat, const SheetLayout& layout, const SheetMeasures& measures,
                std::vector<cv::RotatedRect>& dotPointRowList) {
    dotPointRowList.clear();
    const cv::Rect strip = MarkerStrip(srcMat.size(), layout, measures);
    if (strip.empty()) {
        return;
    }
    cv::Mat gray;
    cv::cvtColor(srcMat(strip), gray, cv::COLOR_RGB2GRAY);
    // C 80: only clearly dark marks survive, not the sheet's grey outline band.
    cv::adaptiveThreshold(gray, gray, 255, cv::ADAPTIVE_THRESH_GAUSSIAN_C, cv::THRESH_BINARY, 75, 80);
    // findContours traces non-zero pixels, so the dark marks have to become white first.
    cv::bitwise_not(gray, gray);
    std::vector<std::vector<cv::Point>> contours;
    std::vector<cv::Vec4i> hierarchy;
    // This mode also returns the borders of holes, so a mark with a gap inside it counts as two
    // dots.
    cv::findContours(gray, contours, hierarchy, cv::RETR_CCOMP, cv::CHAIN_APPROX_SIMPLE);
    dotPointRowList.reserve(contours.size());
    for (const auto& contour : contours) {
        dotPointRowList.push_back(cv::minAreaRect(contour));
    }
    Pleko::Utils::AppLogger::Info("OpticReadModule", "------------------> DOT COUNT:", dotPointRowList.size());
}

bool FindDataDots(const cv::Mat& showMat, const SheetLayout& layout, const SheetMeasures& measures,
                  std::vector<cv::RotatedRect>& dotPointRowList, std::vector<cv::RotatedRect>& dotPointsRow) {
    cv::Mat working;
    cv::flip(showMat, working, 0);
    FindRoiDot(working, layout, measures, dotPointRowList);
    // Row 0 is the topmost dot of the flipped image, which is the lowest one in `showMat`.
    std::stable_sort(dotPointRowList.begin(), dotPointRowList.end(),
                     [](const cv::RotatedRect& a, const cv::RotatedRect& b) { return a.center.y < b.center.y; });
    if (static_cast<int>(dotPointRowList.size()) == layout.rows) {
        dotPointsRow = dotPointRowList;
        return true;
    }
    if (static_cast<int>(dotPointRowList.size()) > layout.rows) {
        dotPointRowList.clear();
    }
    return false;
}

}  // namespace quembry::Detect
