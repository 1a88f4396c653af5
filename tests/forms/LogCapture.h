/*
 * Collects log lines by installing itself as the logger's sink. The sink is shared by the whole
 * program, so only one capture should be alive at a time: a second one would take over the lines,
 * and its end would switch logging off for both.
 */
#pragma once

#include "framework/utils/AppLogger.h"

#include <string>
#include <vector>

// Turns the application's logger on for one test and keeps the lines it writes.
class LogCapture {
public:
    struct Line {
        Pleko::Utils::LogLevel level;
        std::string text;
    };

    LogCapture() {
        // The sink keeps this pointer, which is why copying is deleted and the destructor has to
        // remove the sink.
        Pleko::Utils::AppLogger::SetSink(
            [this](Pleko::Utils::LogLevel level, const std::string& text) { lines.push_back({level, text}); });
        Pleko::Utils::AppLogger::SetEnabled(true);
    }
    ~LogCapture() {
        Pleko::Utils::AppLogger::SetEnabled(false);
        Pleko::Utils::AppLogger::SetSink(nullptr);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Has(Pleko::Utils::LogLevel level, const std::string& text) const {
        for (const auto& l : lines) {
            if (l.level == level && l.text.find(text) != std::string::npos) return true;
        }
        return false;
    }
    int Count(Pleko::Utils::LogLevel level, const std::string& text) const {
        int n = 0;
        // The comparison binds tighter than +=, so each matching line adds 1 and any other adds 0.
        for (const auto& l : lines) n += l.level == level && l.text.find(text) != std::string::npos;
        return n;
    }

    std::vector<Line> lines;
};
