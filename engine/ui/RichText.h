#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Models.h"

namespace Engine {

// A piece of text drawn with one colour and weight.
struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
    bool operator==(const TextRun&) const = default;
};

// Splits markup into runs: <color=NAME|#RRGGBB|#RRGGBBAA>...</color> and <b>...</b>, nested.
// Tags that are not understood, and unbalanced closing tags, stay in the text as written.
std::vector<TextRun> SplitRichText(std::string_view text, Color baseColor, bool baseBold = false);
// The text without its markup.
std::string StripRichText(std::string_view text);
// "#RRGGBB", "#RRGGBBAA" or a colour name (red, green, blue, white, black, yellow, ...).
std::optional<Color> ParseColor(std::string_view text);

}  // namespace Engine
