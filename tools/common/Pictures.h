#pragma once

#include <filesystem>
#include <string>

#include <opencv2/core.hpp>

namespace quembry::Tools {

// The picture as RGBA, or empty when the file is not a picture OpenCV can read.
cv::Mat LoadRgba(const std::string& path);
// Writes an RGBA picture as a PNG; false when it cannot be written.
bool WritePng(const cv::Mat& rgba, const std::filesystem::path& path);

}  // namespace quembry::Tools
