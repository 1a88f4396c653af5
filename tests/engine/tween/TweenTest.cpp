/*
 * Drives tweens with chosen frame times and checks the values, callbacks and active count they
 * leave behind. The tests start tweens on a shared node, advance the runtime with Tick and read
 * the node's transform or image. Time passes through Tick alone, so the expected values can be
 * worked out from the ticks run so far.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

class TweenTest : public ::testing::Test {
protected:
    // The members are initialised in the order of their declaration: node needs runtime, and rect
    // needs node.
    TweenTest() : node(runtime.CreateObject("Content")), rect(node.AddComponent<RectTransform>()) {
        rect.sizeDelta = {600, 400};
    }
    void Run(int frames, double seconds) {
        for (int i = 0; i < frames; ++i) runtime.Tick(seconds);
    }

    Runtime runtime;
    GameObject& node;
    RectTransform& rect;
};

TEST_F(TweenTest, SlidesOneAxisWithBackOutAndSnapsToWholeUnits) {
    rect.anchoredPosition = {15, -400};
    bool done = false;
    DOAnchorPosY(rect, -20, 0.5, true)->SetEase(Ease::OutBack)->OnComplete([&] { done = true; });
    // Started between frames: it moves from the next frame on.
    std::vector<float> ys;
    // Ten ticks of 0.05 s make up the whole 0.5 s, so the last sample is the resting value.
    for (int i = 0; i < 10; ++i) {
        runtime.Tick(0.05);
        ys.push_back(rect.anchoredPosition.y);
        // Snapping holds on the way too, not just at the target.
        EXPECT_EQ(ys.back(), std::round(ys.back()));
        EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 15);
    }
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(ys.back(), -20);
    // Back-out passes the target and comes back.
    EXPECT_GT(*std::max_element(ys.begin(), ys.end()), -20);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, IsKilledWhenItsNodeIsDestroyed) {
    bool done = false;
    auto t = DOScale(rect, 2, 1)->OnComplete([&] { done = true; });
    Run(2, 0.25);
    EXPECT_GT(rect.localScale.x, 1);
    Destroy(&node);
    // Another 2.5 s would finish the 1 s tween if it were still alive. The node is gone by now, so
    // rect is not read again.
    Run(10, 0.25);
    EXPECT_FALSE(done);
    EXPECT_FALSE(t->IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, DelayedCallOnUnscaledTimeRunsWhilePaused) {
    // timeScale is shared by the whole program, so it is set back to 1 before the end, or it could
    // leave later tests paused.
    Time::timeScale = 0;
    int realTime = 0, gameTime = 0;
    DelayedCall(3, [&] { ++realTime; }, true);
    DelayedCall(3, [&] { ++gameTime; });
    Run(2, 1);
    EXPECT_EQ(realTime, 0);
    Run(1, 1);
    EXPECT_EQ(realTime, 1);
    // Five more seconds show that the call fires once and does not repeat. The game-time call has
    // counted none of the eight seconds so far.
    Run(5, 1);
    EXPECT_EQ(realTime, 1);
    EXPECT_EQ(gameTime, 0);
    Time::timeScale = 1;
    Run(3, 1);
    EXPECT_EQ(gameTime, 1);
}

TEST_F(TweenTest, KillStopsOrCompletesAndKillByTarget) {
    int completions = 0;
    auto a = DOAnchorPosX(rect, 100, 1)->SetEase(Ease::Linear)->OnComplete([&] { ++completions; });
    Run(1, 0.5);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 50);
    // Without a second thought for the end value: the position stays at the 50 reached half way,
    // and OnComplete is not called.
    a->Kill();
    Run(2, 0.5);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 50);
    EXPECT_EQ(completions, 0);

    auto b = DOAnchorPosX(rect, 0, 1)->OnComplete([&] { ++completions; });
    // With true, the tween jumps to its end value and reports completion at once, without a tick.
    // The count is 1, as the tween killed above is no longer there.
    EXPECT_EQ(Tweens::Kill(node, true), 1);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 0);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(b->IsActive());
}

TEST_F(TweenTest, PunchShakesAndComesBackToRest) {
    rect.anchoredPosition = {0, 0};
    // The shake of a field with a wrong value: 20 units along x, 0.3 s, 10 swings, 3 times.
    DOPunchAnchorPos(rect, {20, 0}, 0.3, 10, 1)->SetLoops(3);
    float lowest = 0, highest = 0;
    // 60 frames make 1 s, a little more than the 3 * 0.3 = 0.9 s of the loops, so the punch is
    // over when the checks below run.
    for (int i = 0; i < 60; ++i) {
        runtime.Tick(1.0 / 60);
        lowest = std::min(lowest, rect.anchoredPosition.x);
        highest = std::max(highest, rect.anchoredPosition.x);
        EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 0);
    }
    // Frames sample the swing at steps of 1/60 s and can miss the exact peak, hence the margin of
    // 1.
    EXPECT_NEAR(highest, 20, 1);
    EXPECT_LT(lowest, -5);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);

    DOPunchScale(rect, {0.2f, 0.2f, 0}, 0.5);
    Run(40, 1.0 / 60);
    EXPECT_EQ(rect.localScale, (Vector3{1, 1, 1}));
}

TEST_F(TweenTest, SequenceRunsItsPartsInOrder) {
    auto& image = node.AddComponent<Image>();
    std::vector<std::string> log;
    auto s = DOSequence();
    s->Append(Make::AnchorPosY(rect, 100, 1))
        ->Join(Make::Fade(image, 0, 1))
        ->AppendCallback([&] { log.push_back("middle"); })
        ->AppendInterval(0.5)
        ->Append(Make::Scale(rect, {2, 2, 1}, 0.5));
    s->OnComplete([&] { log.push_back("end"); });
    // The joined fade runs alongside the move and adds nothing: 1 + 0.5 + 0.5 = 2, with the
    // callback taking no time.
    EXPECT_DOUBLE_EQ(s->Duration(), 2);
    // Stops exactly at the end of the first second: the callback has run, but the pause and the
    // scaling still lie ahead.
    Run(2, 0.5);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 100);
    EXPECT_FLOAT_EQ(image.color.a, 0);
    EXPECT_EQ(log, std::vector<std::string>{"middle"});
    EXPECT_EQ(rect.localScale, (Vector3{1, 1, 1}));
    Run(2, 0.5);
    EXPECT_EQ(rect.localScale, (Vector3{2, 2, 1}));
    EXPECT_EQ(log, (std::vector<std::string>{"middle", "end"}));
}

TEST_F(TweenTest, ATweenStartedDuringAFrameWaitsForTheNext) {
    struct Starter : Component {
        RectTransform* target = nullptr;
        void Start() override { DOAnchorPosX(*target, 10, 1)->SetEase(Ease::Linear); }
    };
    rect.anchoredPosition = {0, 0};
    // target has to be set before the first Tick, because Start reads it there.
    node.AddComponent<Starter>().target = &rect;
    runtime.Tick(0.5);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 0);
    // The tween sat out the frame it was started in, so this is its first 0.5 s: half of the way
    // to 10.
    runtime.Tick(0.5);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 5);
}

}  // namespace
}  // namespace Engine
