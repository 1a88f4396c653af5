#define ZX_USE_UTF8 1
#include "engine/device/QrDecoder.h"

#include <ZXing/ReadBarcode.h>
#include <opencv2/imgproc.hpp>

#include <array>
#include <cmath>

namespace Engine {
namespace {

// Data codewords per QR version (1 to 40) for the error correction levels L, M, Q, H.
// ZXing-cpp does not report the version; it follows from this count and the level.
constexpr std::array<std::array<int, 4>, 40> kDataCodewords{{
    {19, 16, 13, 9},         {34, 28, 22, 16},        {55, 44, 34, 26},        {80, 64, 48, 36},
    {108, 86, 62, 46},       {136, 108, 76, 60},      {156, 124, 88, 66},      {194, 154, 110, 86},
    {232, 182, 132, 100},    {274, 216, 154, 122},    {324, 254, 180, 140},    {370, 290, 206, 158},
    {428, 334, 244, 180},    {461, 365, 261, 197},    {523, 415, 295, 223},    {589, 453, 325, 253},
    {647, 507, 367, 283},    {721, 563, 397, 313},    {795, 627, 445, 341},    {861, 669, 485, 385},
    {932, 714, 512, 406},    {1006, 782, 568, 442},   {1094, 860, 614, 464},   {1174, 914, 664, 514},
    {1276, 1000, 718, 538},  {1370, 1062, 754, 596},  {1468, 1128, 808, 628},  {1531, 1193, 871, 661},
    {1631, 1267, 911, 701},  {1735, 1373, 985, 745},  {1843, 1455, 1033, 793}, {1955, 1541, 1115, 845},
    {2071, 1631, 1171, 901}, {2191, 1725, 1231, 961}, {2306, 1812, 1286, 986}, {2434, 1914, 1354, 1054},
    {2566, 1992, 1426, 1096}, {2702, 2102, 1502, 1142}, {2812, 2216, 1582, 1222}, {2956, 2334, 1666, 1276},
}};

int LevelIndex(const std::string& ecLevel) {
    static constexpr std::array<const char*, 4> kLevels{"L", "M", "Q", "H"};
    for (int i = 0; i < 4; ++i) {
        if (ecLevel == kLevels[i]) return i;
    }
    return -1;
}

// Modules along one side of the symbol, or 0 when the version cannot be told.
int ModuleCount(const ZXing::Result& result) {
    const int level = LevelIndex(result.ecLevel());
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const auto dataCodewords = static_cast<int>(result.rawBytes().size());
#pragma GCC diagnostic pop
    if (level < 0) return 0;
    for (int v = 0; v < 40; ++v) {
        if (kDataCodewords[v][level] == dataCodewords) return 17 + 4 * (v + 1);
    }
    return 0;
}

// ZXing's corners are whole pixels whose bias depends on the symbol's turn (up to ~1.8 px
// under perspective measured here), so each estimate is refined to the centroid of the
// finder's 3 x 3 module centre stone, which the white ring around it isolates.
cv::Point2f RefineCentre(const cv::Mat& gray, cv::Point2f estimate, float moduleSize) {
    const int radius = static_cast<int>(std::ceil(2.5f * moduleSize));
    const cv::Rect window = cv::Rect(static_cast<int>(estimate.x) - radius, static_cast<int>(estimate.y) - radius,
                                     2 * radius + 1, 2 * radius + 1) &
                            cv::Rect(0, 0, gray.cols, gray.rows);
    if (window.width < 3 || window.height < 3 || moduleSize < 1.5f) return estimate;
    const cv::Mat roi = gray(window);
    double lo = 0;
    double hi = 0;
    cv::minMaxLoc(roi, &lo, &hi);
    if (hi - lo < 40) return estimate;
    cv::Mat dark;
    cv::threshold(roi, dark, (lo + hi) / 2, 255, cv::THRESH_BINARY_INV);
    cv::Mat labels;
    cv::Mat stats;
    cv::Mat centroids;
    const int count = cv::connectedComponentsWithStats(dark, labels, stats, centroids, 8, CV_32S);
    const cv::Point2f local = estimate - cv::Point2f(static_cast<float>(window.x), static_cast<float>(window.y));
    const float module2 = moduleSize * moduleSize;
    for (int i = 1; i < count; ++i) {
        const cv::Point2f c(static_cast<float>(centroids.at<double>(i, 0)), static_cast<float>(centroids.at<double>(i, 1)));
        const int area = stats.at<int>(i, cv::CC_STAT_AREA);
        const int left = stats.at<int>(i, cv::CC_STAT_LEFT);
        const int top = stats.at<int>(i, cv::CC_STAT_TOP);
        const bool touchesBorder = left == 0 || top == 0 || left + stats.at<int>(i, cv::CC_STAT_WIDTH) >= roi.cols ||
                                   top + stats.at<int>(i, cv::CC_STAT_HEIGHT) >= roi.rows;
        if (touchesBorder || area < 3 * module2 || area > 25 * module2) continue;
        if (cv::norm(c - local) > 1.5f * moduleSize) continue;
        return c + cv::Point2f(static_cast<float>(window.x), static_cast<float>(window.y));
    }
    return estimate;
}

// The finder centres lie 3.5 modules inside the outer corners in module space; mapping them
// through the homography of the four corners stays right under perspective, where moving
// each corner inward in the picture does not.
std::vector<QrPoint> FinderCentres(const cv::Mat& gray, const ZXing::Position& pos, int modules) {
    const auto n = static_cast<float>(modules);
    const std::array<cv::Point2f, 4> moduleCorners{{{0, 0}, {n, 0}, {n, n}, {0, n}}};
    std::array<cv::Point2f, 4> pictureCorners;
    for (int i = 0; i < 4; ++i) {
        pictureCorners[i] = {static_cast<float>(pos[i].x), static_cast<float>(pos[i].y)};
    }
    const cv::Mat h = cv::getPerspectiveTransform(moduleCorners.data(), pictureCorners.data());
    const std::vector<cv::Point2f> inModules{{3.5f, n - 3.5f}, {3.5f, 3.5f}, {n - 3.5f, 3.5f}};
    std::vector<cv::Point2f> inPicture;
    cv::perspectiveTransform(inModules, inPicture, h);
    const float moduleSize = static_cast<float>(cv::norm(inPicture[2] - inPicture[1])) / (n - 7.0f);
    std::vector<QrPoint> out;
    for (const auto& p : inPicture) {
        const cv::Point2f r = RefineCentre(gray, p, moduleSize);
        out.push_back({r.x, r.y});
    }
    return out;
}

// Used only if the codeword count matches no version (the table covers every QR version).
constexpr int kFallbackModules = 21;

}  // namespace

std::optional<QrDecodeResult> QrDecoder::Decode(const Texture& texture) const {
    if (texture.IsEmpty() || texture.pixels.size() < static_cast<std::size_t>(texture.width) * texture.height * 4) {
        return std::nullopt;
    }
    return Decode(texture.pixels.data(), texture.width, texture.height);
}

std::optional<QrDecodeResult> QrDecoder::Decode(const std::uint8_t* rgba, int width, int height) const {
    if (rgba == nullptr || width <= 0 || height <= 0) return std::nullopt;
    const ZXing::ImageView view(rgba, width, height, ZXing::ImageFormat::RGBX);
    ZXing::DecodeHints hints;
    hints.setTryRotate(tryRotate);
    hints.setTryHarder(tryHarder);
    if (qrCodesOnly) hints.setFormats(ZXing::BarcodeFormat::QRCode);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid()) return std::nullopt;

    QrDecodeResult out;
    out.text = result.text();
    out.format = ZXing::ToString(result.format());
    out.isQrCode = result.format() == ZXing::BarcodeFormat::QRCode;
    if (out.isQrCode) {
        const int modules = ModuleCount(result);
        const cv::Mat rgbaMat(height, width, CV_8UC4, const_cast<std::uint8_t*>(rgba));
        cv::Mat gray;
        cv::cvtColor(rgbaMat, gray, cv::COLOR_RGBA2GRAY);
        out.resultPoints = FinderCentres(gray, result.position(), modules > 0 ? modules : kFallbackModules);
    } else {
        for (const auto& p : result.position()) {
            out.resultPoints.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
        }
    }
    return out;
}

}  // namespace Engine
