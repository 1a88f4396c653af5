#include "omr/classic/RingStamp.h"

#include <opencv2/imgproc.hpp>

#include <map>
#include <utility>

namespace quembry::OpticReads {
namespace {

// The ring's coverage, 0 to 255, centred in its patch. OpenCV blends a colour c into a pixel d as
// d + (c - d) * a, and repeated blends compose the same way on a coverage patch, so one patch serves
// every colour and background.
const cv::Mat& Coverage(int radius, int thickness) {
    thread_local std::map<std::pair<int, int>, cv::Mat> stamps;
    cv::Mat& stamp = stamps[{radius, thickness}];
    if (stamp.empty()) {
        const int half = radius + thickness + 2;
        stamp = cv::Mat::zeros(2 * half + 1, 2 * half + 1, CV_8UC1);
        cv::circle(stamp, cv::Point(half, half), radius, cv::Scalar(255), thickness, cv::LINE_AA);
    }
    return stamp;
}

}  // namespace

void DrawRing(cv::Mat& rgba, cv::Point2f centre, int radius, const cv::Scalar& colour, int thickness) {
    if (rgba.type() != CV_8UC4 || radius < 0) {
        cv::circle(rgba, centre, radius, colour, thickness, cv::LINE_AA);
        return;
    }
    const cv::Mat& coverage = Coverage(radius, thickness);
    const int half = coverage.cols / 2;
    const cv::Rect patch(cvRound(centre.x) - half, cvRound(centre.y) - half, coverage.cols, coverage.rows);
    const cv::Rect inside = patch & cv::Rect(0, 0, rgba.cols, rgba.rows);
    for (int y = inside.y; y < inside.y + inside.height; ++y) {
        const std::uint8_t* a = coverage.ptr<std::uint8_t>(y - patch.y);
        std::uint8_t* d = rgba.ptr<std::uint8_t>(y);
        for (int x = inside.x; x < inside.x + inside.width; ++x) {
            const int alpha = a[x - patch.x];
            if (alpha == 0) continue;
            for (int ch = 0; ch < 4; ++ch) {
                std::uint8_t& p = d[4 * x + ch];
                p = cv::saturate_cast<std::uint8_t>(p + (colour[ch] - p) * alpha / 255.0);
            }
        }
    }
}

}  // namespace quembry::OpticReads
