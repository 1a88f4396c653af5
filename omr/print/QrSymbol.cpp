/*
 * Turns text into a matrix of QR modules with the ZXing writer. The correction level is translated
 * to the writer's scale first, and failures come back as an empty matrix with a message instead of
 * an exception.
 */
#include "omr/print/QrSymbol.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <exception>

namespace quembry::OpticReads::Print {
namespace {

// The writer's levels 1 to 8 map two by two to L, M, Q and H.
int WriterLevel(QrCorrection correction) {
    switch (correction) {
    case QrCorrection::Low: return 2;
    case QrCorrection::Medium: return 4;
    case QrCorrection::Quality: return 6;
    case QrCorrection::High: return 8;
    }
    return 2;
}

}  // namespace

// `error` is written on failure and left untouched on success, so test the returned matrix for
// being empty.
cv::Mat EncodeQr(const std::string& text, std::string& error, QrCorrection correction) {
    if (text.empty()) {
        error = "the QR text is empty";
        return {};
    }
    try {
        // Size 1 with no margin gives one pixel a module.
        const ZXing::BitMatrix bits = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode)
                                          .setMargin(0)
                                          .setEccLevel(WriterLevel(correction))
                                          .encode(text, 1, 1);
        cv::Mat modules(bits.height(), bits.width(), CV_8UC1, cv::Scalar(0));
        for (int y = 0; y < bits.height(); ++y) {
            for (int x = 0; x < bits.width(); ++x) {
                // Dark modules are 255, the reverse of their look on paper, so a caller drawing
                // the code has to paint where the value is set.
                if (bits.get(x, y)) modules.at<uchar>(y, x) = 255;
            }
        }
        return modules;
    } catch (const std::exception& e) {
        error = std::string("the QR text cannot be encoded: ") + e.what();
        return {};
    }
}

}  // namespace quembry::OpticReads::Print
