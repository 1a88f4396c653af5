#pragma once

#include <chrono>
#include <compare>
#include <string>
#include <string_view>

namespace Pleko::Utils {

// A local calendar date and time of day, as the service and the screens speak of them. The default value is the
// empty date, 1 January of year 1 at midnight.
struct DateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    static DateTime MinValue() { return {}; }
    static DateTime Now();
    bool IsMinValue() const { return *this == DateTime{}; }

    // Seconds on a continuous local time line, for differences and adding spans.
    std::chrono::local_seconds ToLocalSeconds() const;
    static DateTime FromLocalSeconds(std::chrono::local_seconds t);

    // Writes the date with the tokens yyyy, MM, dd, HH, mm, ss; every other character is copied.
    std::string ToString(std::string_view format) const;

    static bool IsValidDate(int year, int month, int day);

    auto operator<=>(const DateTime&) const = default;
};

}  // namespace Pleko::Utils
