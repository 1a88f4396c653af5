// Draws barcodes into RGBA textures with known geometry and checks what the decoder reports for
// them: text, format and, for QR codes, the three finder centres. DrawQr places a symbol by a
// perspective transform and sends the true centres through the same transform, so measured and
// expected points can be compared. Linear barcodes are copied pixel by pixel instead. The macro
// has to stand before the ZXing headers to have an effect on them.
#define ZX_USE_UTF8 1
#include "engine/device/QrDecoder.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
// Width of the white border around the symbol, counted in modules.
constexpr int kQuiet = 4;

struct Drawn {
    Engine::Texture texture;
    std::vector<cv::Point2f> centres;  // bottom-left, top-left, top-right
};

// Draws the code so that its module square (0,0)-(n,n) lands on `corners` (top-left,
// top-right, bottom-right, bottom-left of the symbol) and returns the true finder centres.
Drawn DrawQr(const std::string& text, const std::array<cv::Point2f, 4>& corners, int ecLevel = 4) {
    // Margin 0 and size 0 give one matrix cell per module, so the width below is the module count.
    // The white border is added by the drawing code.
    const ZXing::BitMatrix bits =
        ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode).setMargin(0).setEccLevel(ecLevel).encode(text, 0, 0);
    const int n = bits.width();
    const int scale = 8;
    // For 21 modules this is (21 + 8) * 8 = 232 pixels.
    const int side = (n + 2 * kQuiet) * scale;
    cv::Mat modules(side, side, CV_8UC1, cv::Scalar(255));
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            if (bits.get(x, y)) {
                cv::rectangle(modules, cv::Rect((x + kQuiet) * scale, (y + kQuiet) * scale, scale, scale),
                              cv::Scalar(0), cv::FILLED);
            }
        }
    }
    const auto nf = static_cast<float>(n);
    const std::array<cv::Point2f, 4> src{{{0, 0}, {nf, 0}, {nf, nf}, {0, nf}}};
    const cv::Mat moduleToPicture = cv::getPerspectiveTransform(src.data(), corners.data());
    // The module picture is offset by the quiet zone and scaled; OpenCV puts pixel centres at
    // whole coordinates, so a module's edge lies half a pixel before its first pixel.
    const double shift = 0.5 / scale - kQuiet;
    cv::Mat pixelToModule = (cv::Mat_<double>(3, 3) << 1.0 / scale, 0, shift, 0, 1.0 / scale, shift, 0, 0, 1);
    // The right factor applies first: from pixels of the module picture to modules, then from
    // modules to the final picture.
    const cv::Mat h = moduleToPicture * pixelToModule;
    cv::Mat gray;
    // White outside the module picture continues the quiet zone, so its edge leaves no visible
    // frame.
    cv::warpPerspective(modules, gray, h, cv::Size(kWidth, kHeight), cv::INTER_AREA, cv::BORDER_CONSTANT,
                        cv::Scalar(255));
    cv::Mat rgba;
    cv::cvtColor(gray, rgba, cv::COLOR_GRAY2RGBA);

    Drawn out;
    out.texture.Resize(kWidth, kHeight);
    // Copies in one block, which needs a matrix without row padding and a texture of the same
    // size, 640 * 480 * 4 bytes.
    std::memcpy(out.texture.pixels.data(), rgba.data, out.texture.pixels.size());
    // A finder pattern is 7 modules wide, so its centre lies 3.5 modules from both edges. With 21
    // modules the far centres are at 17.5.
    std::vector<cv::Point2f> inModules{{3.5f, nf - 3.5f}, {3.5f, 3.5f}, {nf - 3.5f, 3.5f}};
    cv::perspectiveTransform(inModules, out.centres, moduleToPicture);
    return out;
}

// Gives the corners in the order DrawQr expects, starting at the symbol's own top left. The vector
// v is u turned by 90 degrees; as y grows downwards, positive angles turn clockwise. Centre (150,
// 140) with side 160 and 0 degrees gives (70, 60), (230, 60), (230, 220) and (70, 220).
std::array<cv::Point2f, 4> Square(cv::Point2f centre, float side, float degrees) {
    const float a = degrees * static_cast<float>(CV_PI) / 180.0f;
    const cv::Point2f u(std::cos(a), std::sin(a));
    const cv::Point2f v(-u.y, u.x);
    const float h = side / 2;
    return {{centre - h * u - h * v, centre + h * u - h * v, centre + h * u + h * v, centre - h * u + h * v}};
}

struct PlaceCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    std::string text;
    std::array<cv::Point2f, 4> corners;
};

class QrDecoderPlaceTest : public testing::TestWithParam<PlaceCase> {};

TEST_P(QrDecoderPlaceTest, ReportsFinderCentresInOrderWithinOneAndAHalfPixels) {
    const PlaceCase& c = GetParam();
    const Drawn drawn = DrawQr(c.text, c.corners);
    const auto result = Engine::QrDecoder{}.Decode(drawn.texture);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->isQrCode);
    EXPECT_EQ(result->format, "QRCode");
    EXPECT_EQ(result->text, c.text);
    // An ASSERT, since the loop indexes all three points.
    ASSERT_EQ(result->resultPoints.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Points are compared index by index, so the right centres in another order would fail as
        // well.
        const float dx = result->resultPoints[i].x - drawn.centres[i].x;
        const float dy = result->resultPoints[i].y - drawn.centres[i].y;
        EXPECT_LT(std::hypot(dx, dy), 1.5f) << "centre " << i << " at (" << drawn.centres[i].x << ", "
                                            << drawn.centres[i].y << ")";
    }
}

const std::string kFmtCode = "0010100000012300000001010101";
// Must stay below kFmtCode, because globals in one file are initialised in order of definition.
// The longer text needs a symbol with more modules.
const std::string kLongText = "https://forms.example/read/" + kFmtCode + "/with/a/longer/path/for/a/bigger/symbol";

// The corner lists follow the symbol, not the picture. In "perspective_rotated" the first corner,
// the symbol's top left, is (420, 90) at the upper right of the picture, so the symbol is turned
// by roughly a quarter.
INSTANTIATE_TEST_SUITE_P(
    Places, QrDecoderPlaceTest,
    testing::Values(PlaceCase{"upright_left", kFmtCode, Square({150, 140}, 160, 0)},
                    PlaceCase{"upright_right", kFmtCode, Square({480, 330}, 180, 0)},
                    PlaceCase{"rotated_30", kFmtCode, Square({320, 240}, 170, 30)},
                    PlaceCase{"rotated_90", kFmtCode, Square({320, 240}, 170, 90)},
                    PlaceCase{"rotated_200", kFmtCode, Square({300, 250}, 170, 200)},
                    PlaceCase{"perspective", kFmtCode, {{{210, 110}, {430, 140}, {450, 380}, {190, 350}}}},
                    PlaceCase{"perspective_rotated", kFmtCode, {{{420, 90}, {520, 330}, {260, 400}, {200, 150}}}},
                    PlaceCase{"bigger_version", kLongText, {{{170, 60}, {480, 80}, {500, 420}, {150, 400}}}}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

TEST(QrDecoderTest, EveryErrorCorrectionLevelGivesTheRightModuleCount) {
    // A wrong version guess moves the centres by whole modules, far beyond the tolerance.
    for (int level : {0, 2, 5, 8}) {
        // A higher level stores more correction data for the same text, so the module count can
        // grow with it, and with it the distance of the centres from the edges.
        const Drawn drawn = DrawQr(kLongText, Square({320, 240}, 360, 10), level);
        const auto result = Engine::QrDecoder{}.Decode(drawn.texture);
        ASSERT_TRUE(result.has_value()) << "level " << level;
        ASSERT_EQ(result->resultPoints.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_LT(std::hypot(result->resultPoints[i].x - drawn.centres[i].x,
                                 result->resultPoints[i].y - drawn.centres[i].y),
                      1.5f)
                << "level " << level << " centre " << i;
        }
    }
}

TEST(QrDecoderTest, AnotherBarcodeFormatIsReportedAsSuch) {
    const ZXing::BitMatrix bits =
        ZXing::MultiFormatWriter(ZXing::BarcodeFormat::Code128).setMargin(10).encode("123456789012", 400, 80);
    Engine::Texture t;
    t.Resize(kWidth, kHeight);
    // Fills colour and alpha alike, giving an opaque white background.
    std::fill(t.pixels.begin(), t.pixels.end(), std::uint8_t{255});
    for (int y = 0; y < bits.height(); ++y) {
        for (int x = 0; x < bits.width(); ++x) {
            if (!bits.get(x, y)) continue;
            // Four bytes per pixel, moved in by 100 pixels from the left and top. The line below
            // leaves alpha at 255.
            std::uint8_t* p = t.Row(100 + y) + (100 + x) * 4;
            p[0] = p[1] = p[2] = 0;
        }
    }
    const auto result = Engine::QrDecoder{}.Decode(t);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->isQrCode);
    EXPECT_EQ(result->format, "Code128");
    EXPECT_EQ(result->text, "123456789012");

    // The same picture that was just decoded now gives nothing, so the switch alone makes the
    // difference.
    Engine::QrDecoder qrOnly;
    qrOnly.qrCodesOnly = true;
    EXPECT_FALSE(qrOnly.Decode(t).has_value());
}

TEST(QrDecoderTest, BlankOrEmptyPicturesDecodeToNothing) {
    Engine::Texture blank;
    blank.Resize(kWidth, kHeight);
    EXPECT_FALSE(Engine::QrDecoder{}.Decode(blank).has_value());
    EXPECT_FALSE(Engine::QrDecoder{}.Decode(Engine::Texture{}).has_value());
    // A null pointer with a size that is not zero must give no result rather than be read.
    EXPECT_FALSE(Engine::QrDecoder{}.Decode(nullptr, 10, 10).has_value());
}

TEST(QrDecoderTest, RotatedCodeNeedsTryRotateOnlyForLinearSymbols) {
    // A QR code is found at any rotation whatever the switch; the switch reaches ZXing for
    // linear barcodes, which are then found only when it is on.
    const ZXing::BitMatrix bits =
        ZXing::MultiFormatWriter(ZXing::BarcodeFormat::Code128).setMargin(10).encode("123456789012", 400, 80);
    Engine::Texture t;
    // Width and height are swapped, because the barcode, drawn 400 long, now runs downwards and
    // needs the 640 pixels of height.
    t.Resize(kHeight, kWidth);
    std::fill(t.pixels.begin(), t.pixels.end(), std::uint8_t{255});
    for (int y = 0; y < bits.height(); ++y) {
        for (int x = 0; x < bits.width(); ++x) {
            if (!bits.get(x, y)) continue;
            // The barcode's x selects the row and its y the column, so the bars lie on their side.
            std::uint8_t* p = t.Row(100 + x) + (100 + y) * 4;  // drawn turned by 90 degrees
            p[0] = p[1] = p[2] = 0;
        }
    }
    Engine::QrDecoder decoder;
    // The decoder is used as constructed, which shows that rotation is tried by default.
    EXPECT_TRUE(decoder.Decode(t).has_value());
    decoder.tryRotate = false;
    EXPECT_FALSE(decoder.Decode(t).has_value());
}

}  // namespace
