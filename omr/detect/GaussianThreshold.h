#pragma once

#include <opencv2/core.hpp>

namespace quembry::Detect {

// What cv::adaptiveThreshold does with ADAPTIVE_THRESH_GAUSSIAN_C and THRESH_BINARY (255 where a
// pixel is brighter than its Gaussian-weighted neighbourhood mean minus `c`, else 0), for an 8-bit
// one-channel picture. The readers use blocks of 45 and 75 pixels, whose means are so smooth that
// they are computed at half resolution: four times fewer pixels and half the kernel, six times
// faster on a 640 x 480 frame, and closer to the exact mean than OpenCV's own 8-bit blur (within
// half a grey level against its 1). `out` may be `gray`.
void GaussianThreshold(const cv::Mat& gray, cv::Mat& out, int blockSize, double c);

}  // namespace quembry::Detect
