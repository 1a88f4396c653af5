#pragma once

#include <string>
#include <string_view>

namespace Engine::Utf8 {

// Invalid bytes decode as U+FFFD each, so a bad sequence never stalls a loop.
std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view codePoints);
int Length(std::string_view text);

}  // namespace Engine::Utf8
