/*
 * Reverses UTF-8 text and parses dates by a fixed format. ParseExact walks format and text side by
 * side, with ReadDigits consuming the digits of each token, and gives up at the first mismatch.
 * GetDateTime turns that outcome into a date plus the isValid flag, so callers must read the flag
 * to tell a parsed date from the current time.
 */
#include "framework/utils/StringUtils.h"

#include <optional>

namespace Pleko::Utils {

namespace {

bool IsContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }

// Reads exactly `width` digits of `text` at `pos`.
std::optional<int> ReadDigits(std::string_view text, std::size_t& pos, std::size_t width) {
    // pos never passes text.size(), so the unsigned subtraction cannot wrap.
    if (text.size() - pos < width) return std::nullopt;
    int value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    pos += width;
    return value;
}

std::optional<DateTime> ParseExact(std::string_view text, std::string_view format) {
    struct Field { std::string_view token; int DateTime::*member; };
    static const Field fields[] = {{"yyyy", &DateTime::year}, {"MM", &DateTime::month}, {"dd", &DateTime::day},
                                   {"HH", &DateTime::hour},   {"mm", &DateTime::minute}, {"ss", &DateTime::second}};
    DateTime result;
    std::size_t pos = 0;
    for (std::size_t f = 0; f < format.size();) {
        const Field* field = nullptr;
        for (const auto& candidate : fields) {
            // At most one token can match at a position, so the loop needs no break.
            if (format.substr(f, candidate.token.size()) == candidate.token) field = &candidate;
        }
        if (field) {
            auto value = ReadDigits(text, pos, field->token.size());
            if (!value) return std::nullopt;
            result.*(field->member) = *value;
            f += field->token.size();
        } else {
            if (pos >= text.size() || text[pos] != format[f]) return std::nullopt;
            ++pos;
            ++f;
        }
    }
    if (pos != text.size()) return std::nullopt;
    // Fields the format leaves out keep their defaults: "HH:mm" with "08:30" gives 1 January of
    // year 1, 08:30, which is valid.
    if (!DateTime::IsValidDate(result.year, result.month, result.day)) return std::nullopt;
    // No lower bounds are needed, because ReadDigits accepts no sign.
    if (result.hour > 23 || result.minute > 59 || result.second > 59) return std::nullopt;
    return result;
}

}  // namespace

std::string StringUtils::ReverseString(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    std::size_t end = s.size();
    // For "aé" (bytes 61 C3 A9) end starts at 3, start backs up from A9 to C3, and those two bytes
    // are copied together before the "a".
    while (end > 0) {
        std::size_t start = end - 1;
        while (start > 0 && IsContinuationByte(static_cast<unsigned char>(s[start]))) --start;
        out.append(s.substr(start, end - start));
        end = start;
    }
    return out;
}

DateTime StringUtils::GetDateTime(std::string_view dateStr, std::string_view format, bool& isValid) {
    isValid = false;
    if (dateStr.empty()) return DateTime::MinValue();
    auto parsed = ParseExact(dateStr, format);
    // A failed parse is told by the empty date, so a text naming the empty date itself counts as unparsed too.
    if (!parsed || parsed->IsMinValue()) return DateTime::Now();
    isValid = true;
    return *parsed;
}

}  // namespace Pleko::Utils
