#define ZX_USE_UTF8 1
#include "omr/print/ClassicSheet.h"

#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

namespace quembry::OpticReads {
namespace {

// The error correction level of the code printed on a classic page of type 09.
std::string PrintedLevel(const std::string& qrText, std::string& error) {
    const auto page = Print::RenderClassicSheet("09", qrText, {}, 2.0);
    error = page.error;
    if (!page.isValid()) return "";
    const ZXing::ImageView view(page.rgba.data, page.rgba.cols, page.rgba.rows, ZXing::ImageFormat::RGBX);
    const ZXing::Result result = ZXing::ReadBarcode(view);
    EXPECT_EQ(result.text(), qrText);
    return result.ecLevel();
}

TEST(ClassicQr, TheStrongestCorrectionThatStillFitsTheSheetsVersionOneCode) {
    struct Case {
        std::string text;
        std::string level;
    };
    // Version 1 holds 17 digits at H, 27 at Q, 34 at M and 41 at L.
    for (const Case& k : {Case{"12320001234091", "H"}, Case{std::string(27, '7'), "Q"}, Case{std::string(30, '7'), "M"},
                          Case{std::string(41, '7'), "L"}}) {
        std::string error;
        EXPECT_EQ(PrintedLevel(k.text, error), k.level) << k.text << ": " << error;
    }
    std::string error;
    EXPECT_EQ(PrintedLevel(std::string(42, '7'), error), "");
    EXPECT_NE(error.find("needs a larger code"), std::string::npos) << error;
}

}  // namespace
}  // namespace quembry::OpticReads
