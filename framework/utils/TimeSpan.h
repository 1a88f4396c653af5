#pragma once

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

namespace Pleko::Utils {

// A span of time in whole milliseconds, as the count-down reports it.
using TimeSpan = std::chrono::milliseconds;

// Seconds to a span, rounded to whole milliseconds.
inline TimeSpan TimeSpanFromSeconds(double seconds) { return TimeSpan{std::llround(seconds * 1000.0)}; }

// The components of a span, as a clock shows them: hours within the day, minutes within the hour, seconds within
// the minute. They carry the sign of the span.
inline int HoursComponent(TimeSpan t) { return static_cast<int>(std::chrono::duration_cast<std::chrono::hours>(t).count() % 24); }
inline int MinutesComponent(TimeSpan t) { return static_cast<int>(std::chrono::duration_cast<std::chrono::minutes>(t).count() % 60); }
inline int SecondsComponent(TimeSpan t) { return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(t).count() % 60); }

// "HH : MM : SS" from the components (whole days are not shown).
inline std::string FormatTimer(TimeSpan t) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02d : %02d : %02d", HoursComponent(t), MinutesComponent(t), SecondsComponent(t));
    return buf;
}

}  // namespace Pleko::Utils
