/*
 * Checks that encoded pictures decode to rows of four bytes per pixel, in the order red, green,
 * blue, alpha, with the top row first. The inputs are built as OpenCV images and encoded in
 * memory, so no picture files are needed. Bytes that cannot be decoded must give an empty result.
 */
#include "engine/net/TextureDecoder.h"

#include <gtest/gtest.h>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

using namespace Engine;

namespace {

std::vector<std::uint8_t> Encode(const cv::Mat& image, const char* ext) {
    std::vector<std::uint8_t> bytes;
    cv::imencode(ext, image, bytes);
    return bytes;
}

TEST(TextureDecoder, PngBecomesRgbaTopRowFirst) {
    // OpenCV keeps colours as blue, green, red, so the decoder has to swap the first and third
    // channel.
    cv::Mat bgr(2, 3, CV_8UC3, cv::Scalar(0, 0, 0));
    bgr.at<cv::Vec3b>(0, 0) = {255, 0, 0};  // blue, top-left
    bgr.at<cv::Vec3b>(1, 2) = {0, 0, 255};  // red, bottom-right
    auto texture = DecodeTexture(Encode(bgr, ".png"));
    ASSERT_TRUE(texture.has_value());
    EXPECT_EQ(texture->width, 3);
    EXPECT_EQ(texture->height, 2);
    const std::uint8_t* topLeft = texture->Row(0);
    EXPECT_EQ((std::vector<int>{topLeft[0], topLeft[1], topLeft[2], topLeft[3]}), (std::vector<int>{0, 0, 255, 255}));
    // The third pixel of the row starts 2 * 4 = 8 bytes in.
    const std::uint8_t* bottomRight = texture->Row(1) + 2 * 4;
    EXPECT_EQ((std::vector<int>{bottomRight[0], bottomRight[1], bottomRight[2]}), (std::vector<int>{255, 0, 0}));
}

TEST(TextureDecoder, KeepsAlphaAndReadsGrey) {
    cv::Mat bgra(1, 1, CV_8UC4, cv::Scalar(10, 20, 30, 40));
    auto withAlpha = DecodeTexture(Encode(bgra, ".png"));
    ASSERT_TRUE(withAlpha.has_value());
    // Blue 10, green 20, red 30 and alpha 40 come out as 30, 20, 10, 40.
    EXPECT_EQ((std::vector<int>(withAlpha->pixels.begin(), withAlpha->pixels.end())), (std::vector<int>{30, 20, 10, 40}));

    cv::Mat grey(1, 1, CV_8UC1, cv::Scalar(77));
    auto fromGrey = DecodeTexture(Encode(grey, ".png"));
    ASSERT_TRUE(fromGrey.has_value());
    // The grey value fills all three colours, and the absent alpha becomes 255, fully opaque.
    EXPECT_EQ((std::vector<int>(fromGrey->pixels.begin(), fromGrey->pixels.end())), (std::vector<int>{77, 77, 77, 255}));
}

TEST(TextureDecoder, BytesThatAreNoPictureGiveNothing) {
    const std::string html = "<html>not found</html>";
    EXPECT_FALSE(DecodeTexture({reinterpret_cast<const std::uint8_t*>(html.data()), html.size()}).has_value());
    EXPECT_FALSE(DecodeTexture({}).has_value());
    auto png = Encode(cv::Mat(4, 4, CV_8UC3, cv::Scalar(1, 2, 3)), ".png");
    // The first half still begins with a valid PNG signature, so the decoder has to notice that
    // the rest is missing.
    png.resize(png.size() / 2);
    EXPECT_FALSE(DecodeTexture(png).has_value());
}

}  // namespace
