#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace quembry::OpticReads {

// The cell-value table: A-P 1-16, R-V 17-21, Y Z 22-23, Ç Ğ İ Ö Ş Ü 24-29, space 30,
// 0-9 100-109. Q, W, X and lower-case letters have no value.
const std::map<char32_t, std::int32_t>& CELLDATARAW();

std::optional<std::int32_t> CellValue(char32_t c);

// The character a cell value stands for. A digit printed right after a 9 in a panel's cell
// characters carries 110 + digit (so that "1234567890" tells its last bubble from the
// first); it reads back as the digit itself, which is what the sheet shows in that bubble.
std::optional<char32_t> CellCharacter(std::int32_t value);

// UTF-8 to code points; none when the bytes are not valid UTF-8.
std::optional<std::u32string> DecodeUtf8(const std::string& text);
// Invalid bytes become U+FFFD, which has no cell value.
std::u32string DecodeUtf8Lenient(const std::string& text);
std::string EncodeUtf8(const std::u32string& text);
std::string EncodeUtf8(char32_t c);

}  // namespace quembry::OpticReads
