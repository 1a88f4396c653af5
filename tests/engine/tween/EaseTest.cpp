/*
 * Checks the easing curves where their values are known: at both ends, at the midpoint and, for
 * the back curves, at the extremes outside 0 to 1.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/tween/Ease.h"

namespace Engine {
namespace {

// The end point test loops over this table, so a new curve is covered there once it is added here.
const Ease all[] = {Ease::Linear,  Ease::InQuad,    Ease::OutQuad, Ease::InOutQuad, Ease::InCubic,
                    Ease::OutCubic, Ease::InOutCubic, Ease::InSine, Ease::OutSine,   Ease::InOutSine,
                    Ease::InBack,  Ease::OutBack,   Ease::InOutBack};

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease e : all) {
        EXPECT_DOUBLE_EQ(Evaluate(e, 0), 0) << static_cast<int>(e);
        // Just short of the end the curve must already be close to 1, which catches a jump that an
        // exact value at 1 would hide.
        EXPECT_NEAR(Evaluate(e, 1 - 1e-9), 1, 1e-6) << static_cast<int>(e);
        EXPECT_DOUBLE_EQ(Evaluate(e, 1), 1) << static_cast<int>(e);
    }
}

TEST(Ease, KnownMidpoints) {
    EXPECT_DOUBLE_EQ(Evaluate(Ease::Linear, 0.3), 0.3);
    EXPECT_DOUBLE_EQ(Evaluate(Ease::InQuad, 0.5), 0.25);
    EXPECT_DOUBLE_EQ(Evaluate(Ease::OutQuad, 0.5), 0.75);
    EXPECT_DOUBLE_EQ(Evaluate(Ease::InOutQuad, 0.5), 0.5);
    // 1 - (1 - 0.5)^3 = 0.875.
    EXPECT_DOUBLE_EQ(Evaluate(Ease::OutCubic, 0.5), 0.875);
    EXPECT_NEAR(Evaluate(Ease::InOutBack, 0.5), 0.5, 1e-12);
}

TEST(Ease, BackCurvesOvershoot) {
    double highest = 0, lowest = 0, inOutLow = 0, inOutHigh = 0;
    for (int i = 0; i <= 1000; ++i) {
        double t = i / 1000.0;
        highest = std::max(highest, Evaluate(Ease::OutBack, t));
        lowest = std::min(lowest, Evaluate(Ease::InBack, t));
        inOutLow = std::min(inOutLow, Evaluate(Ease::InOutBack, t));
        inOutHigh = std::max(inOutHigh, Evaluate(Ease::InOutBack, t));
    }
    // Penner's constant 1.70158 overshoots by about 10 %.
    EXPECT_NEAR(highest, 1.1, 0.001);
    EXPECT_NEAR(lowest, -0.1, 0.001);
    // Scaled into half the range, the overshoot has to stay nearly as large on both sides.
    EXPECT_LT(inOutLow, -0.09);
    EXPECT_GT(inOutHigh, 1.09);
}

}  // namespace
}  // namespace Engine
