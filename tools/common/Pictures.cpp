/*
 * Reads and writes picture files through OpenCV, converting between the RGBA order callers use and
 * OpenCV's BGR order; OpenCV's read and write exceptions become an empty picture or false.
 */
#include "tools/common/Pictures.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace quembry::Tools {

cv::Mat LoadRgba(const std::string& path) {
    cv::Mat picture;
    try {
        picture = cv::imread(path, cv::IMREAD_COLOR);
    } catch (const cv::Exception&) {
        return {};
    }
    if (picture.empty()) return {};
    cv::Mat rgba;
    // IMREAD_COLOR drops transparency, so alpha is 255 everywhere.
    cv::cvtColor(picture, rgba, cv::COLOR_BGR2RGBA);
    return rgba;
}

bool WritePng(const cv::Mat& rgba, const std::filesystem::path& path) {
    cv::Mat bgra;
    cv::cvtColor(rgba, bgra, cv::COLOR_RGBA2BGRA);
    try {
        return cv::imwrite(path.string(), bgra);
    } catch (const cv::Exception&) {
        return false;
    }
}

}  // namespace quembry::Tools
