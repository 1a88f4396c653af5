/*
 * Draws synthetic photographs of an answer sheet and checks how CropOpticFmtArea finds the sheet,
 * orders its corners, straightens it and locates its row marks. DrawFrame turns a scene into the
 * picture, the QR points and the true corners; the crop gets the first two together with the
 * layout, and its corners are compared with the true ones. The crop also fills a working list
 * owned by the caller, and the failure tests pin down what stays in it. Failures are told apart by
 * text inside the result's reason, so rewording a reason can break a test.
 */
#include "omr/detect/CropOpticFmtArea.h"
#include "tests/omr/SyntheticSheet.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace quembry::Detect {
namespace {

using Testing::DrawFrame;
using Testing::Scene;
using Testing::SheetOf;

struct SceneCase {
    std::string name;
    Scene scene;
    RefType refType = RefType::D;
};

// Blur and noise are fixed, so scenes made here differ only in rotation, keystone and scale. No
// call passes a seed, so they share seed 1 as well.
Scene Make(double rotation, double keystone, double scale, int seed = 1) {
    Scene scene;
    scene.rotationDegrees = rotation;
    scene.keystone = keystone;
    scene.scale = scale;
    scene.blurSigma = 1;
    scene.noise = 5;
    scene.seed = seed;
    return scene;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SceneCase; without it a failing case would be printed as raw bytes.
void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.name; }

class CropScenes : public ::testing::TestWithParam<SceneCase> {};

// The working image (the straightened sheet flipped vertically) must show the sheet upright: the
// dots down the marker edge one per row, the QR code in the upper right.
TEST_P(CropScenes, SheetIsFoundOrderedAndStraightenedUpright) {
    const SheetLayout layout = SheetOf(GetParam().refType);
    const Testing::Frame frame = DrawFrame(layout, GetParam().scene);
    std::vector<cv::RotatedRect> working;
    const CropResult result = CropOpticFmtArea(frame.rgba, frame.qrPoints, layout, working);
    ASSERT_TRUE(result.isValid()) << result.reason;

    // Places 0..3 are the sheet's bottom-left, top-left, bottom-right and top-right corners.
    const std::array<cv::Point2f, 4> expected = {frame.corners[3], frame.corners[0], frame.corners[2],
                                                 frame.corners[1]};
    // DrawFrame numbers the corners clockwise from the top-left, so place 0, the bottom-left, is
    // its corner 3. Up to five pixels of error are allowed.
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_LT(cv::norm(result.corners[k] - expected[k]), 5.0) << "place " << k << " at " << result.corners[k];
    }
    EXPECT_EQ(result.showMat.size(), cv::Size(480, 640));
    EXPECT_DOUBLE_EQ(result.measures.unitSize, 40.0);

    ASSERT_EQ(result.rowDotPoints.size(), 16u);
    // Row marks are measured inside the marker strip, which starts 5 pixels in from the sheet's
    // edge and is two units (80 pixels) wide. On the right its left side is therefore at 480 - 80
    // - 5 = 395. Adding the offset turns strip coordinates into sheet coordinates.
    const double stripX = layout.refType == RefType::D ? 5 : 480 - 80 - 5;
    for (std::size_t r = 0; r < result.rowDotPoints.size(); ++r) {
        const cv::Point2f centre = result.rowDotPoints[r].center;
        EXPECT_NEAR(centre.y + 5, (r + 0.5) * 40, 4.0) << "row " << r;
        EXPECT_NEAR(centre.x + stripX, layout.refType == RefType::D ? 40 : 440, 4.0) << "row " << r;
    }

    cv::Mat upright;
    cv::flip(result.showMat, upright, 0);
    // Takes sheet units of 40 pixels and reads the first channel: (6.5, 1.5) is column 260, row
    // 60. Mat::at wants the row first.
    const auto level = [&](double unitX, double unitY) {
        return upright.at<cv::Vec4b>(cvRound(unitY * 40), cvRound(unitX * 40))[0];
    };
    EXPECT_LT(level(6.5, 1.5), 100) << "the QR code's top-left finder";
    // Column 5.5 mirrors 6.5 across the 12-unit width, so a picture flipped sideways would have
    // the dark finder here.
    EXPECT_GT(level(12 - 6.5, 1.5), 180) << "not mirrored left to right";
    EXPECT_GT(level(6.5, 16 - 1.5), 180) << "not upside down";
}

// GoogleTest builds the test names from these strings, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Scenes, CropScenes,
                         ::testing::Values(SceneCase{"Straight", Make(0, 0, 1)},
                                           SceneCase{"TurnedAndTilted", Make(25, 0.15, 0.9)},
                                           SceneCase{"UpsideDown", Make(180, 0.1, 1)},
                                           SceneCase{"Sideways", Make(-90, 0.1, 1)},
                                           SceneCase{"SmallAndSlanted", Make(10, 0.2, 0.8)},
                                           SceneCase{"MarksOnTheRight", Make(0, 0.1, 1), RefType::T},
                                           SceneCase{"MarksOnTheRightTurned", Make(200, 0.1, 1), RefType::T}),
                         [](const auto& info) { return info.param.name; });

TEST(CropOpticFmtArea, OneDotTooManyRejectsTheFrameAndEmptiesTheWorkingList) {
    const SheetLayout layout = SheetOf();
    Scene scene = Make(0, 0, 1);
    SheetLayout fewerRows = layout;
    fewerRows.rows = 15;  // the sheet shows 16
    const Testing::Frame frame = DrawFrame(layout, scene);
    std::vector<cv::RotatedRect> working;
    const CropResult result = CropOpticFmtArea(frame.rgba, frame.qrPoints, fewerRows, working);
    EXPECT_FALSE(result.isValid());
    EXPECT_NE(result.reason.find("15 row marks"), std::string::npos) << result.reason;
    EXPECT_TRUE(working.empty());
    EXPECT_TRUE(result.rowDotPoints.empty());
}

TEST(CropOpticFmtArea, OneDotTooFewRejectsTheFrameButKeepsTheWorkingList) {
    const SheetLayout layout = SheetOf();
    Scene scene = Make(0, 0, 1);
    scene.missingDots = 1;
    const Testing::Frame frame = DrawFrame(layout, scene);
    std::vector<cv::RotatedRect> working;
    const CropResult result = CropOpticFmtArea(frame.rgba, frame.qrPoints, layout, working);
    EXPECT_FALSE(result.isValid());
    // Sixteen rows less the missing mark. Unlike a surplus mark, a shortage leaves what was found
    // in the list.
    ASSERT_EQ(working.size(), 15u);
    // The top row has no dot: the search ran on the upright working image, not on the warped one.
    EXPECT_NEAR(working.front().center.y + 5, 1.5 * 40, 4.0);
    EXPECT_NEAR(working.back().center.y + 5, 15.5 * 40, 4.0);
}

TEST(CropOpticFmtArea, BadInputIsRefusedWithAReason) {
    const SheetLayout layout = SheetOf();
    const Testing::Frame frame = DrawFrame(layout, Make(0, 0, 1));
    SheetLayout noDimensions = layout;
    noDimensions.dimensionsY = 0;
    SheetLayout absurd = layout;
    // With isVertical off the width is held at 480 and the height follows: 480 * 100000 / 12 is
    // 4,000,000 pixels.
    absurd.isVertical = false;
    absurd.dimensionsY = 100000;
    SheetLayout badOrder = layout;
    // Ranks run from 0 to 3, so 4 names no corner.
    badOrder.cornerOrder = {0, 1, 2, 4};
    struct Case {
        std::string name;
        cv::Mat frame;
        std::vector<cv::Point2f> qrPoints;
        SheetLayout layout;
        std::string reason;
    };
    // Each entry spoils one input and leaves the rest usable, so the reason shows which check
    // answered.
    const std::vector<Case> cases = {
        {"empty frame", cv::Mat(), frame.qrPoints, layout, "not an RGBA picture"},
        {"three channels", cv::Mat(480, 640, CV_8UC3, cv::Scalar::all(200)), frame.qrPoints, layout, "not an RGBA"},
        {"no dimensions", frame.rgba, frame.qrPoints, noDimensions, "no dimensions"},
        {"huge sheet", frame.rgba, frame.qrPoints, absurd, "no usable sheet size"},
        {"corner rank 4", frame.rgba, frame.qrPoints, badOrder, "corner order"},
        {"no QR position", frame.rgba, {}, layout, "no QR code position"},
        {"blank frame", cv::Mat(480, 640, CV_8UC4, cv::Scalar::all(180)), frame.qrPoints, layout, "no sheet outline"},
    };
    for (const Case& c : cases) {
        std::vector<cv::RotatedRect> working;
        const CropResult result = CropOpticFmtArea(c.frame, c.qrPoints, c.layout, working);
        EXPECT_FALSE(result.isValid()) << c.name;
        EXPECT_NE(result.reason.find(c.reason), std::string::npos) << c.name << ": " << result.reason;
    }
}

TEST(CropOpticFmtArea, SheetBelowTheSmallestAreaIsNotTaken) {
    const SheetLayout layout = SheetOf();
    // 0.18 of 384 high is about 69 x 52 pixels, some 3,600 square pixels.
    const Testing::Frame frame = DrawFrame(layout, Make(0, 0, 0.18));
    std::vector<cv::RotatedRect> working;
    const CropResult result = CropOpticFmtArea(frame.rgba, frame.qrPoints, layout, working);
    EXPECT_FALSE(result.isValid());
    EXPECT_NE(result.reason.find("no sheet outline"), std::string::npos) << result.reason;
}

}  // namespace
}  // namespace quembry::Detect
