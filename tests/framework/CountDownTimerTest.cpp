/*
 * Follows a CountDownTimer through the messages it dispatches, as a timed screen would hear them.
 * The fixture registers a Screen for both timer keys, creates the timer and lets one empty frame
 * start it. Each test then moves time with Tick and compares the recorded keys and times left.
 */
#include "framework/utils/CountDownTimer.h"

#include <chrono>
#include <vector>

#include "FrameworkFixture.h"
#include "engine/core/Time.h"

using namespace std::chrono_literals;
using Pleko::Observer::Callback;
using Pleko::Observer::DispatchManager;
using Pleko::Observer::IObserver;
using Pleko::Observer::ObserverParam;
using Pleko::Utils::CountDownEvent;
using Pleko::Utils::CountDownTimer;
using Pleko::Utils::FormatTimer;

namespace {

// What a timed screen sees: every dispatch of the timer's two keys, with the time left.
struct Screen : IObserver {
    struct Heard {
        CountDownEvent key;
        std::chrono::milliseconds left;
        bool operator==(const Heard&) const = default;
    };
    std::vector<Pleko::Observer::DispatchKey> keys;
    std::vector<Heard> heard;
    std::vector<Pleko::Observer::DispatchKey>& DispatchKeys() override { return keys; }
    void OnHandlerObserver(const ObserverParam& p, const Callback& cb) override { cb(p); }
    // DataAs gives a null pointer for another type, so the dereference relies on the timer sending
    // milliseconds.
    void OnUpdate(const ObserverParam& p) { heard.push_back({CountDownEvent::Update, *p.DataAs<std::chrono::milliseconds>()}); }
    void OnComplete(const ObserverParam& p) {
        heard.push_back({CountDownEvent::Complete, *p.DataAs<std::chrono::milliseconds>()});
    }
    int Completions() const {
        int n = 0;
        for (auto& h : heard) n += h.key == CountDownEvent::Complete;
        return n;
    }
};

class CountDownTimerTest : public FrameworkFixture {
protected:
    CountDownTimerTest() {
        auto* dispatcher = DispatchManager::Instance();
        // Listeners go in before the timer exists, and whatever it sends while starting is cleared
        // below, so each test begins with an empty record.
        dispatcher->AddListener(screen, CountDownEvent::Update, Callback::Of<&Screen::OnUpdate>(&screen));
        dispatcher->AddListener(screen, CountDownEvent::Complete, Callback::Of<&Screen::OnComplete>(&screen));
        timer = &rt().CreateObject("Timer").AddComponent<CountDownTimer>();
        rt().Tick(0);  // the timer has started, as on a screen that is open
        screen.heard.clear();
    }
    // The dispatcher is shared and holds the screen's address, so the screen must be taken out
    // before it is destroyed.
    ~CountDownTimerTest() override { DispatchManager::Instance()->RemoveAllListeners(screen); }

    Screen screen;
    CountDownTimer* timer = nullptr;
};

TEST_F(CountDownTimerTest, StartTellsTheFullTimeAtOnce) {
    EXPECT_FALSE(timer->IsPlaying());
    timer->StartTimer(90);
    ASSERT_EQ(screen.heard.size(), 1u);
    EXPECT_EQ(screen.heard[0], (Screen::Heard{CountDownEvent::Update, 90s}));
    EXPECT_EQ(FormatTimer(screen.heard[0].left), "00 : 01 : 30");
    EXPECT_TRUE(timer->IsPlaying());
}

// Each frame sends an update even when no scaled time has passed, which is why 9750 ms appears
// twice: 10 - 0.25 = 9.75, then a frame at scale 0, then 9.75 - 0.5 = 9.25.
TEST_F(CountDownTimerTest, EachFrameTellsTheTimeLeftOnScaledTime) {
    timer->StartTimer(10);
    rt().Tick(0.25);
    Engine::Time::timeScale = 0;
    rt().Tick(5);
    // timeScale is global, so this also restores it for whatever runs next.
    Engine::Time::timeScale = 1;
    rt().Tick(0.5);
    std::vector<Screen::Heard> expected = {
        {CountDownEvent::Update, 10s}, {CountDownEvent::Update, 9750ms},
        {CountDownEvent::Update, 9750ms}, {CountDownEvent::Update, 9250ms}};
    EXPECT_EQ(screen.heard, expected);
}

// The test for the end is below zero, not at zero. The second tick goes to about -0.016 s, yet the
// message reports 0 ms, and the third tick adds no second completion.
TEST_F(CountDownTimerTest, RunsOutOnTheFirstFrameBelowZeroAndCompletesOnce) {
    timer->StartTimer(1);
    rt().Tick(1);  // exactly 0 left still counts as running
    EXPECT_TRUE(timer->IsPlaying());
    EXPECT_EQ(screen.heard.back(), (Screen::Heard{CountDownEvent::Update, 0ms}));
    rt().Tick(0.016);
    rt().Tick(0.016);
    EXPECT_FALSE(timer->IsPlaying());
    EXPECT_EQ(screen.heard.back(), (Screen::Heard{CountDownEvent::Complete, 0ms}));
    EXPECT_EQ(screen.Completions(), 1);
}

// The first frame already falls below zero, so it sends the completion in place of an update.
TEST_F(CountDownTimerTest, AZeroSecondTimerCompletesOnTheFirstFrame) {
    timer->StartTimer(0);
    rt().Tick(0.016);
    std::vector<Screen::Heard> expected = {{CountDownEvent::Update, 0ms}, {CountDownEvent::Complete, 0ms}};
    EXPECT_EQ(screen.heard, expected);
}

TEST_F(CountDownTimerTest, PausePlayAndStop) {
    timer->StartTimer(60);
    rt().Tick(10);
    timer->Pause();
    EXPECT_EQ(screen.heard.back(), (Screen::Heard{CountDownEvent::Update, 50s}));
    rt().Tick(10);
    // The three messages are the start at 60 s, the frame at 50 s and one sent by Pause itself,
    // also at 50 s.
    EXPECT_EQ(screen.heard.size(), 3u);  // nothing while paused
    std::size_t before = screen.heard.size();
    timer->Play();
    EXPECT_EQ(screen.heard.size(), before);  // resuming says nothing
    rt().Tick(5);
    EXPECT_EQ(screen.heard.back(), (Screen::Heard{CountDownEvent::Update, 45s}));
    // Stop goes back to the full time and tells it: 45 s left becomes 60 s again, in the message
    // and in LeftTime.
    timer->Stop();
    EXPECT_FALSE(timer->IsPlaying());
    EXPECT_EQ(screen.heard.back(), (Screen::Heard{CountDownEvent::Update, 60s}));
    EXPECT_DOUBLE_EQ(timer->LeftTime(), 60);
}

}  // namespace
