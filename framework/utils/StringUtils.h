#pragma once

#include "framework/utils/DateTime.h"

#include <string>
#include <string_view>

namespace Pleko::Utils {

class StringUtils {
public:
    // The characters of `s` in reverse order; a multi-byte UTF-8 character stays whole.
    static std::string ReverseString(std::string_view s);

    // Parses `dateStr` exactly with `format` (tokens dd, MM, yyyy, HH, mm, ss, each with exactly that many digits;
    // every other format character must appear as it is; no blanks are skipped). An empty text gives the empty
    // date; a text that does not parse, or names no real date or time (31 February, hour 24), gives the current
    // local time; isValid is true only for a parsed text.
    static DateTime GetDateTime(std::string_view dateStr, std::string_view format, bool& isValid);
};

}  // namespace Pleko::Utils
