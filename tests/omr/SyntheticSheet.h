#pragma once

// Draws camera frames of an answer sheet for the detection tests and benchmarks: a white sheet with
// a dark outline line and a grey band inside it, a column of row-marker dots, a stand-in for the QR
// code's three finder patterns and a few bubbles, placed on a darker background under rotation,
// scale and perspective, with blur and noise.

#include "omr/detect/Models.h"

#include <opencv2/imgproc.hpp>

#include <array>
#include <cmath>
#include <vector>

namespace quembry::Detect::Testing {

// The sheet drawn: 12 x 16 units, one marker dot per row; the QR stand-in sits in the upper right,
// so that the corner order below straightens it upright.
inline SheetLayout SheetOf(RefType refType = RefType::D) {
    SheetLayout layout;
    layout.dimensionsX = 12;
    layout.dimensionsY = 16;
    layout.isVertical = true;
    layout.rows = 16;
    layout.refType = refType;
    // Distance ranks from the bottom-left finder: top-right 0, top-left 1, bottom-right 2,
    // bottom-left 3; places 0..3 of the working image are bottom-left, top-left, bottom-right, top-right.
    layout.cornerOrder = {3, 1, 2, 0};
    return layout;
}

// Finder centres in sheet units: bottom-left, top-left, top-right.
inline std::vector<cv::Point2f> FinderUnits() { return {{6.5F, 3.5F}, {6.5F, 1.5F}, {8.5F, 1.5F}}; }

struct Scene {
    double rotationDegrees = 0;
    double scale = 1;         // the sheet's height in the frame is 384 pixels times this
    double keystone = 0;      // the top edge is shorter than the bottom by this fraction
    cv::Point2f centre{320, 240};
    double blurSigma = 0;
    double noise = 0;         // standard deviation of the grey noise
    int extraDots = 0;        // dots drawn below the last row, which the sheet should not have
    int missingDots = 0;      // rows left without their dot
    int seed = 1;
};

struct Frame {
    cv::Mat rgba;                          // 640 x 480
    std::vector<cv::Point2f> qrPoints;     // finder centres in the frame: bottom-left, top-left, top-right
    std::array<cv::Point2f, 4> corners{};  // the sheet's corners in the frame: top-left, top-right, bottom-right, bottom-left
};

inline cv::Mat DrawUprightSheet(const SheetLayout& layout, const Scene& scene, float unit) {
    const int width = cvRound(layout.dimensionsX * unit);
    const int height = cvRound(layout.dimensionsY * unit);
    // A thin dark line at the edge that the marker strip's threshold sees only outside the strip, and
    // a grey band inside it that widens the outline for the sheet search.
    const int line = std::max(1, cvRound(unit * 0.1F));
    const int band = std::max(2, cvRound(unit * 0.35F));
    cv::Mat sheet(height, width, CV_8UC4, cv::Scalar(40, 40, 40, 255));
    sheet(cv::Rect(line, line, width - 2 * line, height - 2 * line)).setTo(cv::Scalar(115, 115, 115, 255));
    const int inset = line + band;
    sheet(cv::Rect(inset, inset, width - 2 * inset, height - 2 * inset)).setTo(cv::Scalar(235, 235, 235, 255));
    const float dotX = layout.refType == RefType::D ? 1.0F * unit : width - 1.0F * unit;
    for (int r = scene.missingDots; r < layout.rows + scene.extraDots && r < layout.dimensionsY; ++r) {
        const float y = (static_cast<float>(r) + 0.5F) * unit;
        cv::ellipse(sheet, cv::Point2f(dotX, y), cv::Size2f(unit * 0.3F, unit * 0.18F), 0, 0, 360,
                    cv::Scalar(20, 20, 20, 255), cv::FILLED, cv::LINE_AA);
    }
    for (const cv::Point2f& finder : FinderUnits()) {
        const cv::Point2f centre = finder * unit;
        cv::rectangle(sheet, cv::Rect2f(centre.x - 0.35F * unit, centre.y - 0.35F * unit, 0.7F * unit, 0.7F * unit),
                      cv::Scalar(25, 25, 25, 255), cv::FILLED);
    }
    for (int row = 6; row < 14; row += 2) {
        for (int col = 4; col < 9; ++col) {
            cv::circle(sheet, cv::Point2f((col + 0.5F) * unit, (row + 0.5F) * unit), cvRound(unit * 0.3F),
                       cv::Scalar(120, 120, 120, 255), 1, cv::LINE_AA);
        }
    }
    return sheet;
}

inline Frame DrawFrame(const SheetLayout& layout, const Scene& scene) {
    constexpr float kUnit = 24.0F;
    const cv::Mat sheet = DrawUprightSheet(layout, scene, kUnit);
    const auto w = static_cast<float>(sheet.cols);
    const auto h = static_cast<float>(sheet.rows);

    const auto s = static_cast<float>(scene.scale * 384.0 / h);
    const auto angle = static_cast<float>(scene.rotationDegrees * CV_PI / 180.0);
    const auto inset = static_cast<float>(scene.keystone * 0.5) * w;
    const std::array<cv::Point2f, 4> local = {cv::Point2f(inset, 0), cv::Point2f(w - inset, 0), cv::Point2f(w, h),
                                              cv::Point2f(0, h)};
    std::array<cv::Point2f, 4> placed{};
    for (std::size_t i = 0; i < 4; ++i) {
        const cv::Point2f p = (local[i] - cv::Point2f(w / 2, h / 2)) * s;
        placed[i] = scene.centre + cv::Point2f(p.x * std::cos(angle) - p.y * std::sin(angle),
                                               p.x * std::sin(angle) + p.y * std::cos(angle));
    }
    const std::array<cv::Point2f, 4> source = {cv::Point2f(0, 0), cv::Point2f(w, 0), cv::Point2f(w, h),
                                               cv::Point2f(0, h)};
    const cv::Mat transform = cv::getPerspectiveTransform(source.data(), placed.data());

    Frame frame;
    frame.rgba = cv::Mat(480, 640, CV_8UC4);
    for (int y = 0; y < frame.rgba.rows; ++y) {
        for (int x = 0; x < frame.rgba.cols; ++x) {
            const auto level = static_cast<uchar>(165 + 20 * x / frame.rgba.cols + 10 * y / frame.rgba.rows);
            frame.rgba.at<cv::Vec4b>(y, x) = cv::Vec4b(level, level, level, 255);
        }
    }
    cv::warpPerspective(sheet, frame.rgba, transform, frame.rgba.size(), cv::INTER_LINEAR, cv::BORDER_TRANSPARENT);
    if (scene.blurSigma > 0) {
        cv::GaussianBlur(frame.rgba, frame.rgba, cv::Size(), scene.blurSigma);
    }
    if (scene.noise > 0) {
        cv::RNG rng(static_cast<std::uint64_t>(scene.seed));
        cv::Mat noise(frame.rgba.size(), CV_16SC1);
        rng.fill(noise, cv::RNG::NORMAL, 0, scene.noise);
        cv::Mat noise4;
        cv::merge(std::vector<cv::Mat>{noise, noise, noise, cv::Mat::zeros(noise.size(), CV_16SC1)}, noise4);
        cv::Mat wide;
        frame.rgba.convertTo(wide, CV_16SC4);
        wide += noise4;
        wide.convertTo(frame.rgba, CV_8UC4);
    }
    std::vector<cv::Point2f> finders;
    for (const cv::Point2f& finder : FinderUnits()) {
        finders.push_back(finder * kUnit);
    }
    cv::perspectiveTransform(finders, frame.qrPoints, transform);
    frame.corners = placed;
    return frame;
}

}  // namespace quembry::Detect::Testing
