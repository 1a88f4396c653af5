/*
 * Maps characters to the numeric cell values used in panels and answer keys, and back, and decodes
 * the UTF-8 text they come from. The table is built once and searched by character or by value.
 * Both decoders share DecodeOne, which moves the index only on success; the strict one gives up at
 * the first bad byte, while the lenient one substitutes and goes on.
 */
#include "forms/fmt/CellData.h"

#include "engine/ui/Utf8.h"

namespace quembry::OpticReads {
namespace {

std::map<char32_t, std::int32_t> BuildTable() {
    std::map<char32_t, std::int32_t> t;
    const std::u32string letters = U"ABCDEFGHIJKLMNOPRSTUVYZÇĞİÖŞÜ";
    // The value is the position plus one, so the order of this string is the table: R directly
    // follows P and gets 17. Inserting a letter would shift the values of all after it.
    for (std::size_t i = 0; i < letters.size(); ++i) t[letters[i]] = static_cast<std::int32_t>(i) + 1;
    t[U' '] = 30;
    for (int d = 0; d < 10; ++d) t[static_cast<char32_t>(U'0' + d)] = 100 + d;
    return t;
}

// Decodes one code point at `i`; none on a malformed sequence.
std::optional<char32_t> DecodeOne(const std::string& s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t cp = 0;
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        return std::nullopt;
    }
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (i + static_cast<std::size_t>(extra) >= s.size()) return std::nullopt;
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (b & 0x3F);
    }
    // The smallest code point for each sequence length. It refuses overlong forms: C0 80 would
    // give 0, below the 0x80 that two bytes must reach.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

}  // namespace

const std::map<char32_t, std::int32_t>& CELLDATARAW() {
    static const std::map<char32_t, std::int32_t> table = BuildTable();
    return table;
}

std::optional<std::int32_t> CellValue(char32_t c) {
    const auto it = CELLDATARAW().find(c);
    if (it == CELLDATARAW().end()) return std::nullopt;
    return it->second;
}

std::optional<char32_t> CellCharacter(std::int32_t value) {
    // These values are not in the table, so they are handled before the search: 113 gives '3'.
    if (value >= 110 && value <= 119) return static_cast<char32_t>(U'0' + (value - 110));
    for (const auto& [c, v] : CELLDATARAW()) {
        if (v == value) return c;
    }
    return std::nullopt;
}

std::optional<std::u32string> DecodeUtf8(const std::string& text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto cp = DecodeOne(text, i);
        if (!cp) return std::nullopt;
        out.push_back(*cp);
    }
    return out;
}

std::u32string DecodeUtf8Lenient(const std::string& text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto cp = DecodeOne(text, i);
        if (cp) {
            out.push_back(*cp);
        } else {
            out.push_back(U'\uFFFD');
            // DecodeOne left the index in place, so the step is made here or the loop would not
            // end. E2 82 41 gives two U+FFFD and then 'A'.
            ++i;
        }
    }
    return out;
}

std::string EncodeUtf8(char32_t c) { return Engine::Utf8::Encode(std::u32string_view(&c, 1)); }

std::string EncodeUtf8(const std::u32string& text) { return Engine::Utf8::Encode(text); }

}  // namespace quembry::OpticReads
