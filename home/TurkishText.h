#pragma once

#include <string>
#include <string_view>

namespace quembry::Home {

// Lower-cases UTF-8 text the way the Turkish culture does: "I" becomes "ı" and "İ" becomes "i";
// other Latin capitals (ASCII, Latin-1, Latin Extended-A) take their small letters.
std::string ToLowerTurkish(std::string_view text);

}  // namespace quembry::Home
