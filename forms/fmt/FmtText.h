#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quembry::OpticReads {

// Text helpers of the template grammar.

std::vector<std::string> SplitText(const std::string& text, char separator);

// A tag is the shortest text of at least one character between two slashes, searched from
// `from`; `end` is the index just after its closing slash.
struct FmtTag {
    std::string text;
    std::size_t end = 0;
};
std::optional<FmtTag> FindTag(const std::string& line, std::size_t from);

// The part of a tag after its first "=", or "" without one.
std::string AfterEquals(const std::string& text);

// A decimal 32-bit integer; 0 when the text does not parse.
std::int32_t ReadNumber(const std::string& text);

std::u32string TrimSpaces(const std::u32string& text);

}  // namespace quembry::OpticReads
