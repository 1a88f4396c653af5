/*
 * Tests the script runner without a window or a scene: Parse must refuse malformed steps with a
 * telling error, and Advance must keep running for as long as a wait asks.
 */
#include <string>

#include <gtest/gtest.h>

#include "app/ScriptRunner.h"

namespace quembry {
namespace {

TEST(ScriptRunnerTest, RejectsStepsThatAreNotInTheScriptForm) {
    struct Case {
        const char* script;
        const char* problem;
    };
    // Steps are counted from 1: in the second case the bare 3 is the second element, so the error
    // says step 2 and quotes the 3.
    const Case cases[] = {
        {R"({"tap": "A"})", "a JSON array of steps"},
        {R"([{"tap": "A"}, 3])", "step 2 3: a step must be an object"},
        {R"([{"tap": "A", "type": "x"}])", "step 1"},
        {R"([{"tap": 5}])", "\"tap\" needs a node path"},
        {R"([{"tapAt": [1]}])", "\"tapAt\" needs [x, y]"},
        {R"([{"wait": {"frames": -1}}])", "\"wait\" needs"},
        {R"([{"waitShown": "A", "timeout": "long"}])", "\"timeout\" needs"},
        {R"([{"assertText": {"path": "A"}}])", "\"assertText\" needs"},
        {R"([{"screenshot": "../outside"}])", "plain file name"},
        {R"([{"swipe": "A"}])", "unknown step \"swipe\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ScriptRunner::Parse(c.script, error)) << c.script;
        EXPECT_NE(error.find(c.problem), std::string::npos) << c.script << " -> " << error;
    }
}

TEST(ScriptRunnerTest, WaitsCountFramesAndSimulatedSeconds) {
    std::string error;
    // Seconds add up from the delta passed to Advance, not from a clock, so the result does not
    // depend on the machine's speed.
    auto runner = ScriptRunner::Parse(R"([{"wait": {"frames": 3}}, {"wait": {"seconds": 0.05}}])", error);
    ASSERT_TRUE(runner) << error;
    ScriptRunner::Context context;
    // Counts only the calls that return Running; the seventh call ends the loop uncounted.
    int frames = 0;
    while (runner->Advance(context, 1.0 / 60) == ScriptRunner::Outcome::Running) ++frames;
    // Three frames, then three more of 1/60 s reach 0.05 s.
    EXPECT_EQ(frames, 6);
}

}  // namespace
}  // namespace quembry
