/*
 * Checks the geometry behind cropping with small hand-made numbers: the output size and the
 * measures taken from its width, the strip that holds the row marks, the ranking of the sheet's
 * corners by distance from the QR code, and the perspective cut. The functions are called
 * directly, without a drawn sheet, so a failure here points at one calculation.
 */
#include "omr/detect/CropOpticFmtArea.h"
#include "omr/detect/CutForm.h"
#include "omr/detect/FindDataDots.h"
#include "omr/detect/GetSortedPoints.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <string>
#include <vector>

namespace quembry::Detect {
namespace {

TEST(SheetSize, OutputSizeAndMeasuresFollowTheTemplate) {
    struct Case {
        float x, y;
        bool isVertical;
        double width, height, unitSize;
        int radius;
    };
    // A vertical sheet is 640 high and its width follows, 640 * 21 / 30 = 448; otherwise the width
    // is 480 and the height follows, 480 * 21 / 30 = 336. The radius fits half a unit less one
    // with the fraction dropped: 448 / 21 / 2 - 1 = 9.67 gives 9.
    const std::vector<Case> cases = {
        {21, 30, true, 448, 640, 448.0 / 21, 9},
        {12, 16, true, 480, 640, 40, 19},
        {30, 21, false, 480, 336, 16, 7},
        {12, 12, false, 480, 480, 40, 19},
    };
    for (const Case& c : cases) {
        SheetLayout layout;
        layout.dimensionsX = c.x;
        layout.dimensionsY = c.y;
        layout.isVertical = c.isVertical;
        const cv::Size2d size = OutputSize(layout);
        EXPECT_NEAR(size.width, c.width, 1e-3) << c.x << "x" << c.y;
        EXPECT_NEAR(size.height, c.height, 1e-3) << c.x << "x" << c.y;
        const SheetMeasures m = MeasuresFor(cvRound(size.width), layout);
        EXPECT_NEAR(m.unitSize, c.unitSize, 1e-4);
        EXPECT_EQ(m.radius, c.radius);
        EXPECT_NEAR(m.leftRectWidth, 2 * c.unitSize, 1e-4);
        EXPECT_NEAR(m.dotRectHeight, 0.5 * c.unitSize, 1e-4);
        EXPECT_NEAR(m.refPointOffset.x, 2.6 * c.unitSize, 1e-4);
        EXPECT_EQ(m.refPointOffset.y, 0);
    }
}

TEST(MarkerStrip, LiesFivePixelsInFromTheMarkerEdge) {
    SheetLayout layout;
    SheetMeasures measures;
    measures.leftRectWidth = 42.67;
    layout.refType = RefType::D;
    // The strip's width drops its fraction, 42.67 to 42, and its height is 640 less 5 at both
    // ends.
    EXPECT_EQ(MarkerStrip({448, 640}, layout, measures), cv::Rect(5, 5, 42, 630));
    layout.refType = RefType::T;
    // The left side comes from the unrounded width: 448 - 42.67 - 5 = 400.33, cut to 400.
    EXPECT_EQ(MarkerStrip({448, 640}, layout, measures), cv::Rect(400, 5, 42, 630));
    measures.leftRectWidth = 500;
    // The strip would start at 448 - 500 - 5 = -57; clipping it at 0 leaves the right side at 443.
    EXPECT_EQ(MarkerStrip({448, 640}, layout, measures), cv::Rect(0, 5, 443, 630)) << "clipped to the sheet";
}

TEST(GetSortedPoints, RanksCornersByDistanceToTheFirstQrPoint) {
    const std::vector<cv::Point2f> corners = {{100, 0}, {0, 0}, {0, 100}, {100, 100}};
    const std::vector<cv::Point2f> qr = {{90, 80}, {0, 0}, {0, 0}};
    // Distances: (100,100) 22, (100,0) 81, (0,100) 92, (0,0) 120.
    struct Case {
        std::vector<int> order;
        std::vector<cv::Point2f> expected;
    };
    // order[k] is the distance rank of the corner put in place k, so {3, 1, 2, 0} starts with the
    // farthest, (0, 0). A repeated rank is accepted and repeats its corner.
    const std::vector<Case> cases = {
        {{0, 1, 2, 3}, {{100, 100}, {100, 0}, {0, 100}, {0, 0}}},
        {{3, 1, 2, 0}, {{0, 0}, {100, 0}, {0, 100}, {100, 100}}},
        {{2, 2, 2, 2}, {{0, 100}, {0, 100}, {0, 100}, {0, 100}}},
    };
    for (const Case& c : cases) {
        const auto sorted = GetSortedPoints(corners, qr, c.order);
        ASSERT_TRUE(sorted.has_value());
        for (std::size_t k = 0; k < 4; ++k) {
            EXPECT_EQ((*sorted)[k], c.expected[k]) << "place " << k;
        }
    }
}

TEST(GetSortedPoints, EqualDistancesKeepTheInputOrder) {
    // Each corner is 10 away from the QR point, so the result depends on ties being kept in input
    // order.
    const std::vector<cv::Point2f> corners = {{0, 10}, {10, 0}, {0, -10}, {-10, 0}};
    const auto sorted = GetSortedPoints(corners, {{0, 0}}, {0, 1, 2, 3});
    ASSERT_TRUE(sorted.has_value());
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ((*sorted)[k], corners[k]);
    }
}

TEST(GetSortedPoints, NothingWithoutAQrPointOrWithARankThatDoesNotExist) {
    const std::vector<cv::Point2f> corners = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // In turn: no QR point, a rank above 3, a negative rank, three ranks, and three corners.
    EXPECT_FALSE(GetSortedPoints(corners, {}, {0, 1, 2, 3}));
    EXPECT_FALSE(GetSortedPoints(corners, {{0, 0}}, {0, 1, 2, 4}));
    EXPECT_FALSE(GetSortedPoints(corners, {{0, 0}}, {0, -1, 2, 3}));
    EXPECT_FALSE(GetSortedPoints(corners, {{0, 0}}, {0, 1, 2}));
    EXPECT_FALSE(GetSortedPoints({{0, 0}, {1, 0}, {1, 1}}, {{0, 0}}, {0, 1, 2, 3}));
}

// A picture with a different colour in each quarter shows where the straightening put its corners.
TEST(CutForm, PlacesPointsZeroToThreeAtTopLeftBottomLeftTopRightBottomRight) {
    cv::Mat src(40, 60, CV_8UC4);
    src(cv::Rect(0, 0, 30, 20)).setTo(cv::Scalar(10, 0, 0, 255));
    src(cv::Rect(30, 0, 30, 20)).setTo(cv::Scalar(20, 0, 0, 255));
    src(cv::Rect(0, 20, 30, 20)).setTo(cv::Scalar(30, 0, 0, 255));
    src(cv::Rect(30, 20, 30, 20)).setTo(cv::Scalar(40, 0, 0, 255));
    const auto at = [](const cv::Mat& m, int x, int y) { return m.at<cv::Vec4b>(y, x)[0]; };

    // Point 0 goes to the top-left. When it is the sheet's bottom-left corner, as in the crop's
    // corner order, the cut comes out flipped vertically.
    const cv::Mat same = CutForm(src, {cv::Point2f(0, 0), cv::Point2f(0, 40), cv::Point2f(60, 0), cv::Point2f(60, 40)});
    ASSERT_EQ(same.size(), src.size());
    EXPECT_EQ(at(same, 5, 5), 10);
    EXPECT_EQ(at(same, 55, 35), 40);

    // The top-right corner to the top-left: mirrored left to right.
    const cv::Mat mirrored =
        CutForm(src, {cv::Point2f(60, 0), cv::Point2f(60, 40), cv::Point2f(0, 0), cv::Point2f(0, 40)});
    EXPECT_EQ(at(mirrored, 5, 5), 20);
    EXPECT_EQ(at(mirrored, 55, 35), 30);

    // The top-left quarter only, blown up to the whole picture.
    const cv::Mat quarter =
        CutForm(src, {cv::Point2f(0, 0), cv::Point2f(0, 20), cv::Point2f(30, 0), cv::Point2f(30, 20)});
    EXPECT_EQ(at(quarter, 5, 5), 10);
    // (50, 30) in the enlarged picture comes from about (25, 15) in the source, still inside the
    // first quarter.
    EXPECT_EQ(at(quarter, 50, 30), 10);
}

}  // namespace
}  // namespace quembry::Detect
