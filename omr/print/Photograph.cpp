/*
 * Simulates a phone picture of a rendered page, repeatable from seeds. One function draws the
 * distortion settings from a seed; the other places the page's four corners in the frame, warps
 * the page over a textured table, then applies uneven light, noise, blur and an optional JPEG
 * round trip. The corners are returned with the picture, so that a reader's result can be compared
 * with where the paper really lies.
 */
#include "omr/print/Photograph.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace quembry::OpticReads::Print {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
// The sheet search accepts outlines of up to 300,000 square pixels; stay clear of it.
constexpr double kMaxArea = 280000;

cv::Point2d Turn(cv::Point2d p, double radians) {
    return {p.x * std::cos(radians) - p.y * std::sin(radians), p.x * std::sin(radians) + p.y * std::cos(radians)};
}

}  // namespace

// The values are drawn from one generator in sequence, so adding, removing or moving a draw
// changes the later ones for the same seed. Integer ranges leave out their upper end: quarter
// turns are 0 to 3, the background 175 to 214 and the JPEG quality 75 to 92.
PhotoParams PhotoParamsForSeed(std::uint64_t seed) {
    cv::RNG rng(seed * 7919 + 17);
    PhotoParams p;
    p.rotationDegrees = rng.uniform(0, 4) * 90.0 + rng.uniform(-12.0, 12.0);
    p.fill = rng.uniform(0.82, 0.97);
    p.keystone = rng.uniform(0.0, 0.08);
    p.keystoneAngle = rng.uniform(0.0, 360.0);
    p.shift = {rng.uniform(-0.5, 0.5), rng.uniform(-0.5, 0.5)};
    p.blurSigma = rng.uniform(0.4, 0.9);
    p.noise = rng.uniform(2.0, 4.0);
    p.gradient = rng.uniform(0.0, 0.25);
    p.gradientAngle = rng.uniform(0.0, 360.0);
    p.background = rng.uniform(175, 215);
    p.jpegQuality = rng.uniform(75, 93);
    return p;
}

Photo Photograph(const cv::Mat& page, const PhotoParams& params, std::uint64_t seed) {
    Photo photo;
    const double w = page.cols;
    const double h = page.rows;
    // A tall sheet is held across the frame, so that it comes out as large as it can.
    const double base = h > w ? 90.0 : 0.0;
    const double angle = (base + params.rotationDegrees) * CV_PI / 180.0;
    const std::array<cv::Point2d, 4> local = {cv::Point2d(-w / 2, -h / 2), cv::Point2d(w / 2, -h / 2),
                                              cv::Point2d(w / 2, h / 2), cv::Point2d(-w / 2, h / 2)};
    // Perspective: the edges on the side the keystone points to come nearer together.
    const cv::Point2d towards = Turn({1, 0}, params.keystoneAngle * CV_PI / 180.0);
    std::array<cv::Point2d, 4> slanted{};
    for (std::size_t i = 0; i < 4; ++i) {
        // `side` is positive towards the keystone direction and negative away from it. With
        // keystone 0.08 and angle 0 the right corners have side 0.5 and shrink to 0.96, while the
        // left ones grow to 1.04.
        const double side = (local[i].x * towards.x / w + local[i].y * towards.y / h);
        slanted[i] = local[i] * (1.0 - params.keystone * side);
    }
    std::array<cv::Point2d, 4> turned{};
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (std::size_t i = 0; i < 4; ++i) {
        turned[i] = Turn(slanted[i], angle);
        minX = std::min(minX, turned[i].x);
        maxX = std::max(maxX, turned[i].x);
        minY = std::min(minY, turned[i].y);
        maxY = std::max(maxY, turned[i].y);
    }
    // The 16 keeps 8 pixels free at each frame edge. A flat 1000 x 500 page gives min(0.624,
    // 0.928) = 0.624, and fill 0.85 makes that 0.5304.
    double scale = std::min((kWidth - 16) / (maxX - minX), (kHeight - 16) / (maxY - minY)) * params.fill;
    const double area = std::abs(cv::contourArea(std::vector<cv::Point2f>(turned.begin(), turned.end())));
    // Area grows with the square of the scale, hence the root.
    scale = std::min(scale, std::sqrt(kMaxArea / area));
    // Half of the free space on each axis. In the same example x has (624 - 530.4) / 2 = 46.8, so
    // a shift of 0.5 moves the sheet 23.4 pixels.
    const cv::Point2d room((kWidth - 16 - (maxX - minX) * scale) / 2, (kHeight - 16 - (maxY - minY) * scale) / 2);
    // The slant can leave the bounding box off the origin, so its middle is subtracted to centre
    // the box, not the page's own centre.
    const cv::Point2d centre = cv::Point2d(kWidth / 2.0, kHeight / 2.0) -
                               (cv::Point2d(minX + maxX, minY + maxY) / 2) * scale +
                               cv::Point2d(params.shift.x * room.x, params.shift.y * room.y);

    // Shrink the page first so that the warp samples it without aliasing.
    const double shrink = std::min(1.0, scale * 1.5);
    cv::Mat small;
    cv::resize(page, small, cv::Size(), shrink, shrink, cv::INTER_AREA);
    std::array<cv::Point2f, 4> source = {cv::Point2f(0, 0), cv::Point2f(static_cast<float>(small.cols), 0),
                                         cv::Point2f(static_cast<float>(small.cols), static_cast<float>(small.rows)),
                                         cv::Point2f(0, static_cast<float>(small.rows))};
    // The order follows the page, not the frame: entry 0 remains the page's top-left corner
    // however far it is turned. It must match the order of `source`.
    for (std::size_t i = 0; i < 4; ++i) photo.corners[i] = cv::Point2f(centre + turned[i] * scale);
    const cv::Mat transform = cv::getPerspectiveTransform(source.data(), photo.corners.data());

    cv::Mat frame(kHeight, kWidth, CV_8UC4);
    cv::RNG rng(seed);
    // A table with a little texture of its own.
    cv::Mat texture(kHeight / 8, kWidth / 8, CV_8UC1);
    rng.fill(texture, cv::RNG::NORMAL, params.background, 6);
    cv::resize(texture, texture, frame.size(), 0, 0, cv::INTER_CUBIC);
    cv::cvtColor(texture, frame, cv::COLOR_GRAY2RGBA);
    // The transparent border leaves pixels outside the page as they are, so the table has to be in
    // the frame beforehand.
    cv::warpPerspective(small, frame, transform, frame.size(), cv::INTER_LINEAR, cv::BORDER_TRANSPARENT);

    cv::Mat wide;
    frame.convertTo(wide, CV_32FC4);
    const cv::Point2d light = Turn({1, 0}, params.gradientAngle * CV_PI / 180.0);
    cv::Mat gain(frame.size(), CV_32FC1);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const double t = ((x - kWidth / 2.0) * light.x + (y - kHeight / 2.0) * light.y) / kWidth + 0.5;
            // With gradient 0.25 the gain runs from 1 down to 0.75. The clamp matters for slanting
            // light, where `t` leaves 0 to 1 near the frame's corners.
            gain.at<float>(y, x) = static_cast<float>(1.0 - params.gradient * std::clamp(t, 0.0, 1.0));
        }
    }
    std::vector<cv::Mat> channels;
    cv::split(wide, channels);
    cv::Mat noise(frame.size(), CV_32FC1);
    rng.fill(noise, cv::RNG::NORMAL, 0, params.noise);
    // The three colours get the same noise, which keeps it grey, and alpha is left alone.
    for (int c = 0; c < 3; ++c)
        channels[static_cast<std::size_t>(c)] = channels[static_cast<std::size_t>(c)].mul(gain) + noise;
    cv::merge(channels, wide);
    if (params.blurSigma > 0) cv::GaussianBlur(wide, wide, cv::Size(), params.blurSigma);
    wide.convertTo(frame, CV_8UC4);

    if (params.jpegQuality > 0) {
        cv::Mat bgr;
        // OpenCV's JPEG coder works in BGR without alpha; the conversion back sets alpha to 255.
        cv::cvtColor(frame, bgr, cv::COLOR_RGBA2BGR);
        std::vector<uchar> bytes;
        cv::imencode(".jpg", bgr, bytes, {cv::IMWRITE_JPEG_QUALITY, params.jpegQuality});
        cv::cvtColor(cv::imdecode(bytes, cv::IMREAD_COLOR), frame, cv::COLOR_BGR2RGBA);
    }
    photo.rgba = frame;
    return photo;
}

}  // namespace quembry::OpticReads::Print
