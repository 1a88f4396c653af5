#include "omr/detect/GaussianThreshold.h"

#include <opencv2/imgproc.hpp>

#include <cmath>

namespace quembry::Detect {
namespace {

// Below this block the kernel is too narrow to survive halving.
constexpr int kSmallestHalvedBlock = 31;

// OpenCV's sigma for a Gaussian kernel of `size` taps when none is given.
double SigmaOf(int size) { return 0.3 * ((size - 1) * 0.5 - 1) + 0.8; }

}  // namespace

void GaussianThreshold(const cv::Mat& gray, cv::Mat& out, int blockSize, double c) {
    CV_Assert(gray.type() == CV_8UC1 && blockSize % 2 == 1 && blockSize > 1);
    if (blockSize < kSmallestHalvedBlock || gray.cols < 2 || gray.rows < 2) {
        cv::adaptiveThreshold(gray, out, 255, cv::ADAPTIVE_THRESH_GAUSSIAN_C, cv::THRESH_BINARY, blockSize, c);
        return;
    }
    cv::Mat half;
    cv::resize(gray, half, cv::Size((gray.cols + 1) / 2, (gray.rows + 1) / 2), 0, 0, cv::INTER_AREA);
    half.convertTo(half, CV_32F);
    const double sigma = SigmaOf(blockSize) / 2;
    cv::GaussianBlur(half, half, cv::Size((blockSize / 2) | 1, (blockSize / 2) | 1), sigma, sigma, cv::BORDER_REPLICATE);
    cv::Mat mean;
    cv::resize(half, mean, gray.size(), 0, 0, cv::INTER_LINEAR);
    mean.convertTo(mean, CV_8U);
    // OpenCV's rule: brighter than mean - ceil(c), compared in whole grey levels.
    const int delta = static_cast<int>(std::ceil(c));
    cv::Mat difference;
    cv::subtract(gray, mean, difference, cv::noArray(), CV_16S);
    cv::compare(difference, -delta, out, cv::CMP_GT);
}

}  // namespace quembry::Detect
