#include "omr/detect/CutForm.h"

#include <opencv2/imgproc.hpp>

namespace quembry::Detect {

cv::Mat CutForm(const cv::Mat& src, const std::array<cv::Point2f, 4>& points) {
    const auto columns = static_cast<float>(src.cols);
    const auto rows = static_cast<float>(src.rows);
    const cv::Mat from = (cv::Mat_<cv::Vec2f>(4, 1) << cv::Vec2f(points[0].x, points[0].y),
                          cv::Vec2f(points[1].x, points[1].y), cv::Vec2f(points[2].x, points[2].y),
                          cv::Vec2f(points[3].x, points[3].y));
    const cv::Mat to = (cv::Mat_<cv::Vec2f>(4, 1) << cv::Vec2f(0, 0), cv::Vec2f(0, rows), cv::Vec2f(columns, 0),
                        cv::Vec2f(columns, rows));
    const cv::Mat transform = cv::getPerspectiveTransform(from, to);
    // Every pixel of the destination is written (border 0), so it needs no copy of the source first.
    cv::Mat warped;
    cv::warpPerspective(src, warped, transform, src.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar());
    return warped;
}

}  // namespace quembry::Detect
