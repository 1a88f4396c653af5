/*
 * Checks that seconds become whole milliseconds and that the timer text drops full days, so 25 h 1
 * min 1 s shows as 01 : 01 : 01.
 */
#include "framework/utils/TimeSpan.h"

#include <gtest/gtest.h>

using namespace Pleko::Utils;

namespace {

TEST(TimeSpanTest, TimerTextShowsHoursMinutesSecondsWithoutDays) {
    struct Case { double seconds; const char* text; };
    const Case cases[] = {
        {90, "00 : 01 : 30"},
        {0, "00 : 00 : 00"},
        {59.9996, "00 : 01 : 00"},  // rounded to whole milliseconds first
        {59.9994, "00 : 00 : 59"},
        {3600 * 25 + 61, "01 : 01 : 01"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatTimer(TimeSpanFromSeconds(c.seconds)), c.text) << c.seconds;
    // 1234.5 ms is expected to round up.
    EXPECT_EQ(TimeSpanFromSeconds(1.2345).count(), 1235);
}

}  // namespace
