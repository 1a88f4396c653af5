/*
 * Drives coroutines by hand through Runtime::Tick and checks at which tick each one resumes. Every
 * coroutine is started on a component that owns it and writes to a log passed by reference, so the
 * order of log entries shows the order of execution. The tests cover frame and time waits, nested
 * tasks, futures and the two ways of ending a coroutine early.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/async/Coroutines.h"

using namespace Engine;

namespace {

struct Owner : Component {};

class CoroutinesTest : public ::testing::Test {
protected:
    // The runtime must be declared before owner, whose initializer already uses it.
    Runtime rt;
    Owner& owner = rt.CreateObject("owner").AddComponent<Owner>();
    std::vector<std::string> log;
};

// The coroutine keeps a reference, so the log must live as long as the coroutine can still resume.
Task<> Steps(std::vector<std::string>& log) {
    log.push_back("start");
    co_await NextFrame{};
    log.push_back("frame" + std::to_string(Time::frameCount));
    co_await WaitForSeconds{1.0};
    log.push_back("after1s");
}

TEST_F(CoroutinesTest, RunsToFirstSuspensionAtOnceThenFromTheLoop) {
    Coroutines::Start(owner, Steps(log));
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    rt.Tick(0.5);
    EXPECT_EQ(log.back(), "frame1");
    // The one-second wait begins in the first tick. This tick brings it to 0.5 seconds, which is
    // not enough; the next one brings it to 1.0 and resumes the coroutine.
    rt.Tick(0.5);
    EXPECT_EQ(log.size(), 2u);
    rt.Tick(0.5);
    EXPECT_EQ(log.back(), "after1s");
}

Task<> Waits(std::vector<std::string>& log, bool realtime) {
    if (realtime)
        co_await WaitForSecondsRealtime{2};
    else
        co_await WaitForSeconds{2};
    log.push_back("done");
}

TEST_F(CoroutinesTest, ScaledWaitStopsWhilePausedRealtimeDoesNot) {
    Time::timeScale = 0;
    Coroutines::Start(owner, Waits(log, false));
    // A separate log keeps the two waits apart, as both write the same word.
    std::vector<std::string> realtime;
    Coroutines::Start(owner, Waits(realtime, true));
    // Five ticks of one second pass the two-second realtime wait, while scaled time stays at 0.
    for (int i = 0; i < 5; ++i) rt.Tick(1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(realtime.size(), 1u);
}

TEST_F(CoroutinesTest, DestroyingTheOwnerCancels) {
    auto id = Coroutines::Start(owner, Steps(log));
    EXPECT_TRUE(Coroutines::IsRunning(id));
    // The owner's whole object is destroyed, and the coroutine never gets past its first
    // suspension.
    Destroy(&owner.gameObject());
    rt.Tick(0.1);
    rt.Tick(2);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    EXPECT_FALSE(Coroutines::IsRunning(id));
}

Task<int> Twice(int v) {
    co_await NextFrame{};
    co_return v * 2;
}

Task<> Nested(std::vector<std::string>& log) {
    int a = co_await Twice(3);
    int b = co_await Twice(a);
    log.push_back(std::to_string(b));
}

TEST_F(CoroutinesTest, AwaitingTasksReturnsTheirValues) {
    Coroutines::Start(owner, Nested(log));
    // Each Twice suspends for one frame, so two ticks are needed: 3 becomes 6 in the first and 12
    // in the second.
    rt.Tick(0.1);
    EXPECT_TRUE(log.empty());
    rt.Tick(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"12"}));
}

Task<> Receives(Future<std::string> f, std::vector<std::string>& log) {
    log.push_back(co_await f);
}

TEST_F(CoroutinesTest, FutureResumesAfterThePromiseIsSet) {
    Promise<std::string> p;
    Coroutines::Start(owner, Receives(p.GetFuture(), log));
    rt.Tick(0.1);
    EXPECT_TRUE(log.empty());
    // Set itself does not need to resume the waiting coroutine; the tick that follows does.
    p.Set("body");
    rt.Tick(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"body"}));
}

Task<> EndOfFrameStep(std::vector<std::string>& log) {
    co_await EndOfFrame{};
    log.push_back("end");
}

TEST_F(CoroutinesTest, EndOfFrameRunsAfterLateUpdate) {
    struct Late : Component {
        std::vector<std::string>* log;
        void LateUpdate() override { log->push_back("late"); }
    };
    rt.CreateObject("late").AddComponent<Late>().log = &log;
    Coroutines::Start(owner, EndOfFrameStep(log));
    rt.Tick(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"late", "end"}));
}

// The id is taken by pointer because it is not known until Start returns. It is read after the
// first suspension, when the caller has already assigned it.
Task<> StopsItself(Coroutines::Id* id, std::vector<std::string>& log) {
    co_await NextFrame{};
    Coroutines::Stop(*id);
    log.push_back("still runs to its next suspension");
    // The stop takes effect at this suspension, so the second tick adds nothing.
    co_await NextFrame{};
    log.push_back("never");
}

TEST_F(CoroutinesTest, StoppingItselfIsSafe) {
    Coroutines::Id id = 0;
    id = Coroutines::Start(owner, StopsItself(&id, log));
    rt.Tick(0.1);
    rt.Tick(0.1);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_FALSE(Coroutines::IsRunning(id));
}

}  // namespace
