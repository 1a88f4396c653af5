/*
 * Sets up the process-wide framework state around a test and takes it down again, resetting the
 * singletons at both ends so that nothing carries over. The log sink is installed before the
 * runtime is built, so lines logged during its construction are collected too. Derived
 * constructors can already use rt().
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "framework/core/SingletonState.h"
#include "framework/utils/AppLogger.h"

// A fresh runtime with clean singleton state, and the log lines written during the test.
class FrameworkFixture : public ::testing::Test {
protected:
    FrameworkFixture() {
        Pleko::Core::ResetSingletons();
        Pleko::Utils::AppLogger::SetEnabled(true);
        Pleko::Utils::AppLogger::SetSink(
            [this](Pleko::Utils::LogLevel level, const std::string& line) { logs.push_back({level, line}); });
        runtime = std::make_unique<Engine::Runtime>();
    }
    // The runtime goes first, while the sink can still record what it logs. The sink captures
    // this, so it must be cleared before the fixture is gone.
    ~FrameworkFixture() override {
        runtime.reset();
        Pleko::Utils::AppLogger::SetSink({});
        Pleko::Utils::AppLogger::SetEnabled(false);
        Pleko::Core::ResetSingletons();
    }

    struct Line {
        Pleko::Utils::LogLevel level;
        std::string text;
        bool operator==(const Line&) const = default;
    };

    bool Logged(Pleko::Utils::LogLevel level, const std::string& text) const {
        return std::find(logs.begin(), logs.end(), Line{level, text}) != logs.end();
    }
    int CountLogged(const std::string& text) const {
        return static_cast<int>(std::count_if(logs.begin(), logs.end(), [&](auto& l) { return l.text == text; }));
    }

    Engine::Runtime& rt() { return *runtime; }

    std::vector<Line> logs;
    std::unique_ptr<Engine::Runtime> runtime;
};
