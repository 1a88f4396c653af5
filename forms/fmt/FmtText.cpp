/*
 * Cuts template lines into pieces: FindTag isolates a slash-delimited tag, AfterEquals takes its
 * value, and SplitText with ReadNumber breaks that value into numbers.
 */
#include "forms/fmt/FmtText.h"

#include "forms/qr/QrUtils.h"

namespace quembry::OpticReads {

// n separators give n + 1 pieces, empty ones included, so the result is never empty: "a,,b" gives
// "a", "", "b".
std::vector<std::string> SplitText(const std::string& text, char separator) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const auto at = text.find(separator, start);
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

std::optional<FmtTag> FindTag(const std::string& line, std::size_t from) {
    const auto open = line.find('/', from);
    if (open == std::string::npos || open + 2 > line.size()) return std::nullopt;
    // Starting two past the opening slash forces at least one character into the tag. In
    // "/A=1//B=2/" the first tag is "A=1" with end 5, where the next search finds the second tag's
    // opening slash.
    const auto close = line.find('/', open + 2);
    if (close == std::string::npos) return std::nullopt;
    return FmtTag{line.substr(open + 1, close - open - 1), close + 1};
}

std::string AfterEquals(const std::string& text) {
    const auto at = text.find('=');
    if (at == std::string::npos) return "";
    const auto next = text.find('=', at + 1);
    // A second "=" ends the value, so "A=1=T" gives "1".
    return text.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
}

std::int32_t ReadNumber(const std::string& text) { return QRCOde::QrUtils::GetInt(text).value_or(0); }

std::u32string TrimSpaces(const std::u32string& text) {
    auto isSpace = [](char32_t c) { return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == U'\v' || c == U'\f'; };
    std::size_t b = 0;
    std::size_t e = text.size();
    while (b < e && isSpace(text[b])) ++b;
    while (e > b && isSpace(text[e - 1])) --e;
    return text.substr(b, e - b);
}

}  // namespace quembry::OpticReads
