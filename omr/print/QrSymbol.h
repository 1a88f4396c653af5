#pragma once

#include <opencv2/core.hpp>

#include <string>

namespace quembry::OpticReads::Print {

// How much of a QR code may be lost and still read (L, M, Q, H): Low packs the most into the
// fewest modules; the higher levels survive more of the blur and JPEG of a code photographed at a
// few pixels a module.
enum class QrCorrection { Low, Medium, Quality, High };

// The modules of a QR code for `text`, one byte a module (255 dark, 0 light), without a quiet
// zone; empty with `error` set when the text cannot be encoded.
cv::Mat EncodeQr(const std::string& text, std::string& error, QrCorrection correction = QrCorrection::Low);

}  // namespace quembry::OpticReads::Print
