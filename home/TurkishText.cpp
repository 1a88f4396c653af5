#include "home/TurkishText.h"

#include "engine/ui/Utf8.h"

namespace quembry::Home {

namespace {

char32_t Lower(char32_t c) {
    if (c == U'I') return U'ı';
    if (c == U'İ') return U'i';
    if (c >= U'A' && c <= U'Z') return c + 32;
    if ((c >= 0xC0 && c <= 0xDE) && c != 0xD7) return c + 32;
    // Latin Extended-A pairs capital and small letters on even and odd code points, with the
    // stretch from Ĺ to Ň and from Ź to Ž shifted by one.
    if (c >= 0x100 && c <= 0x137) return c | 1;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 1) ? c + 1 : c;
    if (c >= 0x14A && c <= 0x177) return c | 1;
    if (c == 0x178) return 0xFF;
    return c;
}

}  // namespace

std::string ToLowerTurkish(std::string_view text) {
    std::u32string points = Engine::Utf8::Decode(text);
    for (char32_t& c : points) c = Lower(c);
    return Engine::Utf8::Encode(points);
}

}  // namespace quembry::Home
