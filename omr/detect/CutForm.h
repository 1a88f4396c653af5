#pragma once

#include <opencv2/core.hpp>

#include <array>

namespace quembry::Detect {

// Straightens the quadrilateral `points` of `src` to the whole of `src`'s size: points 0, 1, 2, 3
// go to the top-left, bottom-left, top-right and bottom-right corners.
cv::Mat CutForm(const cv::Mat& src, const std::array<cv::Point2f, 4>& points);

}  // namespace quembry::Detect
