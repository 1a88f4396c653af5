/*
 * Converts between calendar fields, a continuous count of local seconds and text. To add a span, a
 * caller goes through ToLocalSeconds, adds, and comes back with FromLocalSeconds, which yields
 * normalised fields. No time zone is applied in either direction; only Now consults the system's
 * zone.
 */
#include "framework/utils/DateTime.h"

#include <cstdio>
#include <ctime>

namespace Pleko::Utils {

using namespace std::chrono;

DateTime DateTime::Now() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

bool DateTime::IsValidDate(int y, int m, int d) {
    // Non-positive values are refused before the casts to unsigned; ok() then settles month
    // lengths and leap years, so 29 February passes for 2024 and fails for 2023.
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
    return year_month_day{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(m)},
                          std::chrono::day{static_cast<unsigned>(d)}}
        .ok();
}

local_seconds DateTime::ToLocalSeconds() const {
    const local_days days{std::chrono::year{year} / static_cast<unsigned>(month) / static_cast<unsigned>(day)};
    return days + hours{hour} + minutes{minute} + seconds{second};
}

DateTime DateTime::FromLocalSeconds(local_seconds t) {
    // floor, unlike a truncating cast, keeps the time of day non-negative before 1970: -1 s
    // becomes 31 December 1969, 23:59:59.
    const auto days = floor<std::chrono::days>(t);
    const year_month_day ymd{days};
    const hh_mm_ss hms{t - days};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day())), static_cast<int>(hms.hours().count()),
            static_cast<int>(hms.minutes().count()), static_cast<int>(hms.seconds().count())};
}

std::string DateTime::ToString(std::string_view format) const {
    struct Token { std::string_view text; int value; int width; };
    const Token tokens[] = {{"yyyy", year, 4}, {"MM", month, 2}, {"dd", day, 2},
                            {"HH", hour, 2},   {"mm", minute, 2}, {"ss", second, 2}};
    std::string out;
    for (std::size_t i = 0; i < format.size();) {
        bool matched = false;
        for (const auto& t : tokens) {
            // Matching is case-sensitive, which keeps MM (month) apart from mm (minute); "dd.MM"
            // on 5 March gives "05.03".
            if (format.substr(i, t.text.size()) == t.text) {
                char buf[16];
                std::snprintf(buf, sizeof buf, "%0*d", t.width, t.value);
                out += buf;
                i += t.text.size();
                matched = true;
                break;
            }
        }
        if (!matched) out += format[i++];
    }
    return out;
}

}  // namespace Pleko::Utils
