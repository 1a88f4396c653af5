#pragma once

#include <opencv2/core.hpp>

#include <string>

namespace quembry::OpticReads::Print {

// The modules of a QR code for `text`, one byte a module (255 dark, 0 light), without a quiet
// zone; empty with `error` set when the text cannot be encoded.
cv::Mat EncodeQr(const std::string& text, std::string& error);

}  // namespace quembry::OpticReads::Print
