/*
 * Compares Detect::GaussianThreshold with OpenCV's adaptive Gaussian threshold on the grey picture
 * of a rendered sheet, for several block sizes and offsets. The larger blocks may differ in a few
 * pixels, while the block of 11 must match exactly.
 */
#include "omr/detect/GaussianThreshold.h"
#include "tests/omr/SheetFixtures.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

namespace quembry::OpticReads {
namespace {

cv::Mat PhotographedGray() {
    FmtDto dto = Testing::LoadTemplate("101");
    std::vector<Print::GridCell> cells;
    std::string error;
    Print::CellsOfAnswers(dto, "ABCDEABCDEABCDEABCDE", cells, error);
    const cv::Mat frame = Testing::FrameOf(Print::RenderFmtSheet(dto, "0010400000012300000001012010", cells, 150).rgba, 4);
    cv::Mat gray;
    cv::cvtColor(frame, gray, cv::COLOR_RGBA2GRAY);
    return gray;
}

// The reference: a pixel turns 255 when it is brighter than the Gaussian-weighted mean of its
// block less c, otherwise 0.
cv::Mat OpenCvThreshold(const cv::Mat& gray, int block, double c) {
    cv::Mat out;
    cv::adaptiveThreshold(gray, out, 255, cv::ADAPTIVE_THRESH_GAUSSIAN_C, cv::THRESH_BINARY, block, c);
    return out;
}

TEST(GaussianThresholdTest, AgreesWithOpenCvButForPixelsOnTheThreshold) {
    const cv::Mat gray = PhotographedGray();
    struct Case {
        int block;
        double c;
    };
    for (const Case k : {Case{75, 30}, Case{75, 16}, Case{75, 80}, Case{45, 18}, Case{75, 10.5}}) {
        cv::Mat ours;
        Detect::GaussianThreshold(gray, ours, k.block, k.c);
        const cv::Mat theirs = OpenCvThreshold(gray, k.block, k.c);
        ASSERT_EQ(ours.size(), gray.size());
        ASSERT_EQ(ours.type(), CV_8UC1);
        // Both means are rounded to whole grey levels, so a pixel within a level of the threshold may fall either way.
        EXPECT_LT(cv::countNonZero(ours != theirs), gray.total() / 500) << "block " << k.block << " c " << k.c;
        // The white counts must agree more closely than the single pixels, which catches
        // differences that lean one way: of 100,000 pixels fewer than 200 may differ, but the
        // counts by at most 100.
        EXPECT_NEAR(cv::countNonZero(ours), cv::countNonZero(theirs), gray.total() / 1000.0) << "block " << k.block;
    }
}

TEST(GaussianThresholdTest, SmallBlocksOddSizesAndInPlaceUse) {
    const cv::Mat gray = PhotographedGray();
    cv::Mat ours;
    Detect::GaussianThreshold(gray, ours, 11, 5);
    EXPECT_EQ(cv::countNonZero(ours != OpenCvThreshold(gray, 11, 5)), 0);

    const cv::Mat odd = gray(cv::Rect(3, 5, 301, 177)).clone();
    cv::Mat inPlace = odd.clone();
    // Source and destination are the same Mat, so the untouched copy is needed for the reference.
    Detect::GaussianThreshold(inPlace, inPlace, 75, 30);
    ASSERT_EQ(inPlace.size(), odd.size());
    EXPECT_LT(cv::countNonZero(inPlace != OpenCvThreshold(odd, 75, 30)), odd.total() / 500);

    const cv::Mat one(1, 1, CV_8UC1, cv::Scalar(90));
    Detect::GaussianThreshold(one, ours, 75, 30);
    // The mean around a single pixel is its own 90, and 90 is above 90 - 30 = 60, so it turns
    // white.
    EXPECT_EQ(ours.at<std::uint8_t>(0, 0), 255);
}

}  // namespace
}  // namespace quembry::OpticReads
