/*
 * Checks text reversal, exact date parsing, and date formatting and arithmetic. The parsing cases
 * sit in one table of text, format and expected outcome, which a single test walks through. Empty
 * text has a test of its own because it yields the minimum date, while other unparsable text
 * yields the current time.
 */
#include "framework/utils/StringUtils.h"

#include <gtest/gtest.h>

using Pleko::Utils::DateTime;
using Pleko::Utils::StringUtils;

namespace {

TEST(StringUtilsTest, ReverseStringKeepsMultiByteCharactersWhole) {
    EXPECT_EQ(StringUtils::ReverseString("0012345"), "5432100");
    EXPECT_EQ(StringUtils::ReverseString(""), "");
    // The middle letter takes two bytes in UTF-8, so reversing byte by byte would break it.
    EXPECT_EQ(StringUtils::ReverseString("aĞb"), "bĞa");
}

struct DateCase {
    const char* text;
    const char* format;
    bool valid;
    DateTime expected;  // checked only for valid cases
};

constexpr const char* kLong = "dd.MM.yyyy HH:mm";
constexpr const char* kShort = "dd.MM.yyyy";

const DateCase kDateCases[] = {
    {"05.03.2024 09:30", kLong, true, {2024, 3, 5, 9, 30, 0}},
    {"31.12.2023 23:59", kLong, true, {2023, 12, 31, 23, 59, 0}},
    {"29.02.2024 00:00", kLong, true, {2024, 2, 29, 0, 0, 0}},
    {"17.06.2025", kShort, true, {2025, 6, 17, 0, 0, 0}},
    {"31.02.2024 10:00", kLong, false, {}},   // no such day
    {"29.02.2023 10:00", kLong, false, {}},   // not a leap year
    {"31.04.2024", kShort, false, {}},
    {"00.01.2024", kShort, false, {}},
    {"01.13.2024", kShort, false, {}},
    {"01.01.2024 24:00", kLong, false, {}},
    {"01.01.2024 12:60", kLong, false, {}},
    {"5.03.2024 09:30", kLong, false, {}},    // two digits required
    {"05.03.24 09:30", kLong, false, {}},
    {"05/03/2024 09:30", kLong, false, {}},   // separators are exact
    {"05.03.2024", kLong, false, {}},         // time missing
    {"05.03.2024 09:30", kShort, false, {}},  // trailing text
    {" 05.03.2024", kShort, false, {}},       // no blanks skipped
    {"05.03.2024 ", kShort, false, {}},
    {"ab.cd.efgh", kShort, false, {}},
    {"01.01.0001", kShort, false, {}},        // the empty date itself reads as unparsed
};

TEST(StringUtilsTest, GetDateTimeParsesExactly) {
    for (const auto& c : kDateCases) {
        // Starts as the opposite of the expected result, so a call that leaves the flag untouched
        // fails the case.
        bool isValid = !c.valid;
        // The two clock readings bracket the call, because the fallback to the current time cannot
        // be compared with a fixed value.
        const auto before = DateTime::Now();
        const auto got = StringUtils::GetDateTime(c.text, c.format, isValid);
        const auto after = DateTime::Now();
        EXPECT_EQ(isValid, c.valid) << c.text << " / " << c.format;
        if (c.valid) {
            EXPECT_EQ(got, c.expected) << c.text;
        } else {
            // An unparsable text gives the current time.
            EXPECT_TRUE(before <= got && got <= after) << c.text << " gave " << got.ToString("dd.MM.yyyy HH:mm:ss");
        }
    }
}

TEST(StringUtilsTest, GetDateTimeOfEmptyTextIsTheEmptyDate) {
    // Starts true, so the check below proves that the call itself cleared it.
    bool isValid = true;
    EXPECT_TRUE(StringUtils::GetDateTime("", kLong, isValid).IsMinValue());
    EXPECT_FALSE(isValid);
}

TEST(DateTimeTest, FormatsAndCountsSeconds) {
    const DateTime d{2024, 3, 5, 9, 7, 4};
    EXPECT_EQ(d.ToString("dd/MM/yyyy"), "05/03/2024");
    EXPECT_EQ(d.ToString("dd.MM.yyyy HH:mm:ss"), "05.03.2024 09:07:04");
    // From 5 March, 26 days lead to 31 March and the 27th to 1 April. The time of day must stay
    // 09:07:04, even where summer time begins in between.
    const DateTime next = DateTime::FromLocalSeconds(d.ToLocalSeconds() + std::chrono::hours(24 * 27));
    EXPECT_EQ(next, (DateTime{2024, 4, 1, 9, 7, 4}));
    EXPECT_LT(d, next);
}

}  // namespace
