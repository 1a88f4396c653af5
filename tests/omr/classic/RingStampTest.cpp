#include "omr/classic/RingStamp.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

namespace quembry::OpticReads {
namespace {

// A background with a gradient and a dark square, so blending over different pixels is compared.
cv::Mat Background() {
    cv::Mat rgba(60, 80, CV_8UC4);
    for (int y = 0; y < rgba.rows; ++y)
        for (int x = 0; x < rgba.cols; ++x) rgba.at<cv::Vec4b>(y, x) = cv::Vec4b(200 + x / 2, 120 + y, 90, 255);
    cv::rectangle(rgba, cv::Rect(30, 20, 12, 12), cv::Scalar(20, 20, 20, 255), cv::FILLED);
    return rgba;
}

TEST(RingStampTest, DrawsWhatOpenCvDrawsWithinRoundingAndClipsAtTheEdges) {
    struct Case {
        cv::Point2f centre;
        int radius;
        int thickness;
    };
    for (const Case k : {Case{{35.4f, 26.6f}, 7, 2}, Case{{12, 12}, 6, 3}, Case{{2, 57}, 9, 2}, Case{{79.5f, 1}, 5, 2}}) {
        cv::Mat ours = Background();
        const cv::Scalar colour(255, 255, 0, 255);
        DrawRing(ours, k.centre, k.radius, colour, k.thickness);
        // OpenCV drops pixels of a ring that it clips at the picture's edge, so its ring is drawn
        // on a larger picture and cut back.
        constexpr int kPad = 20;
        cv::Mat padded;
        cv::copyMakeBorder(Background(), padded, kPad, kPad, kPad, kPad, cv::BORDER_REPLICATE);
        cv::circle(padded, k.centre + cv::Point2f(kPad, kPad), k.radius, colour, k.thickness, cv::LINE_AA);
        const cv::Mat theirs = padded(cv::Rect(kPad, kPad, ours.cols, ours.rows));
        cv::Mat diff;
        cv::absdiff(ours, theirs, diff);
        double worst = 0;
        cv::minMaxLoc(diff.reshape(1), nullptr, &worst);
        EXPECT_LE(worst, 3) << "radius " << k.radius << " at " << k.centre;
        EXPECT_GT(cv::countNonZero(cv::Mat(ours != Background()).reshape(1)), 20) << "radius " << k.radius;
    }
}

TEST(RingStampTest, RingsOutsideThePictureChangeNothing) {
    cv::Mat picture = Background();
    DrawRing(picture, {-40, -40}, 7, cv::Scalar(0, 0, 255, 255), 2);
    DrawRing(picture, {500, 30}, 7, cv::Scalar(0, 0, 255, 255), 2);
    EXPECT_EQ(cv::countNonZero(cv::Mat(picture != Background()).reshape(1)), 0);
}

}  // namespace
}  // namespace quembry::OpticReads
