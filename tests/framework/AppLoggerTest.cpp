/*
 * Checks the text AppLogger builds for a line and that nothing reaches the sink until logging is
 * switched on.
 */
#include "framework/utils/AppLogger.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

using Pleko::Utils::AppLogger;
using Pleko::Utils::LogLevel;

namespace quembry::AppMenu::Login {
// The virtual destructor makes the type polymorphic, so its dynamic type is available at run time.
// The tag expected from a pointer to it is the bare class name without namespaces.
struct LoginMenu {
    virtual ~LoginMenu() = default;
};
}  // namespace quembry::AppMenu::Login

namespace {

class AppLoggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppLogger::SetSink([this](LogLevel level, const std::string& line) { lines.push_back({level, line}); });
    }
    // The sink and the switch are static and outlast the test. The sink holds this fixture's
    // address, so it must be cleared before the fixture goes, and logging must be off for the next
    // test.
    void TearDown() override {
        AppLogger::SetSink({});
        AppLogger::SetEnabled(false);
    }
    std::vector<std::pair<LogLevel, std::string>> lines;
};

TEST_F(AppLoggerTest, LineIsTagThenEachArgument) {
    const char* missing = nullptr;
    std::optional<int> none;
    EXPECT_EQ(AppLogger::GetLog("Fmt", "loaded", 3, true, missing, none, 1.5), "[Fmt] loaded 3 True null null 1.5");
    EXPECT_EQ(AppLogger::GetLog("Tag"), "[Tag]");
    const quembry::AppMenu::Login::LoginMenu menu;
    EXPECT_EQ(AppLogger::GetLog(&menu, "open"), "[LoginMenu] open");
}

// Lines logged while switched off are dropped, not kept for later: five calls leave three lines.
TEST_F(AppLoggerTest, WritesNothingUntilSwitchedOn) {
    AppLogger::Info("A", 1);
    AppLogger::Error("A", 2);
    EXPECT_TRUE(lines.empty());
    AppLogger::SetEnabled(true);
    AppLogger::Info("A", 1);
    AppLogger::Warning("B", 2);
    AppLogger::Error("C", 3);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], (std::pair<LogLevel, std::string>{LogLevel::Info, "[A] 1"}));
    EXPECT_EQ(lines[1], (std::pair<LogLevel, std::string>{LogLevel::Warning, "[B] 2"}));
    EXPECT_EQ(lines[2], (std::pair<LogLevel, std::string>{LogLevel::Error, "[C] 3"}));
}

}  // namespace
