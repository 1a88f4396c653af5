#pragma once

#include <opencv2/core.hpp>

#include <array>
#include <cstdint>

namespace quembry::OpticReads::Print {

// How a hand-held phone sees a sheet: where it lies in the frame and what the picture does to it.
struct PhotoParams {
    double rotationDegrees = 0;  // turn of the sheet in the frame (added to the turn that fits it best)
    double fill = 0.85;          // share of the frame's room the sheet takes
    double keystone = 0;         // perspective: one edge shorter than its opposite by this share
    double keystoneAngle = 0;    // which edge, degrees
    cv::Point2d shift;           // offset of the sheet's centre, share of the free room
    double blurSigma = 0;
    double noise = 0;     // standard deviation of the sensor noise, grey levels
    double gradient = 0;  // the light falls off by this share across the frame
    double gradientAngle = 0;
    int background = 180;  // grey level of the table under the sheet
    int jpegQuality = 0;   // 0: no JPEG round trip
};

// Mild distortion drawn from `seed`: any turn, a slant of up to 8 %, blur, noise, uneven light and
// JPEG, on a light-to-mid table.
PhotoParams PhotoParamsForSeed(std::uint64_t seed);

struct Photo {
    cv::Mat rgba;  // 640 x 480
    std::array<cv::Point2f, 4>
        corners{};  // the paper's corners in the frame: top-left, top-right, bottom-right, bottom-left
};

// The page (RGBA, its edges the paper's) photographed into a 640 x 480 frame.
Photo Photograph(const cv::Mat& page, const PhotoParams& params, std::uint64_t seed);

}  // namespace quembry::OpticReads::Print
