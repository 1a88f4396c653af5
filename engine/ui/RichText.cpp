/*
 * Parses markup into styled runs in one pass from left to right. SplitRichText gathers characters
 * in a buffer and keeps a stack of open tags; the buffer is flushed with the current style just
 * before the stack changes. ParseColor decides whether a colour tag is understood, and
 * StripRichText joins the texts of the same parse, so both agree on what counts as markup.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace Engine {

namespace {

std::optional<int> Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// An open tag and the style inside it.
struct Open {
    // Tells which closing tag matches this entry. The other two fields hold the complete style,
    // inherited parts included, so reading the top of the stack is enough.
    bool isBoldTag;
    bool bold;
    Color color;
};

}  // namespace

std::optional<Color> ParseColor(std::string_view text) {
    // The length check keeps a lone quote from being taken as both the opening and the closing
    // one.
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front())
        text = text.substr(1, text.size() - 2);
    if (!text.empty() && text[0] == '#') {
        if (text.size() != 7 && text.size() != 9) return std::nullopt;
        float channels[4] = {1, 1, 1, 1};
        // i steps over digit pairs, so i / 2 is the channel: "#ff8000" fills channels 0 to 2 with
        // 1, about 0.502 and 0, and alpha keeps its default 1.
        for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
            auto hi = Hex(text[i + 1]), lo = Hex(text[i + 2]);
            if (!hi || !lo) return std::nullopt;
            channels[i / 2] = static_cast<float>(*hi * 16 + *lo) / 255.0f;
        }
        return Color{channels[0], channels[1], channels[2], channels[3]};
    }
    static const std::pair<const char*, const char*> names[] = {
        {"black", "#000000"},  {"white", "#ffffff"},   {"red", "#ff0000"},    {"green", "#008000"},
        {"lime", "#00ff00"},   {"blue", "#0000ff"},    {"yellow", "#ffff00"}, {"orange", "#ffa500"},
        {"grey", "#808080"},   {"gray", "#808080"},    {"cyan", "#00ffff"},   {"aqua", "#00ffff"},
        {"magenta", "#ff00ff"}, {"fuchsia", "#ff00ff"}, {"purple", "#800080"}, {"brown", "#a52a2a"},
        {"navy", "#000080"},   {"maroon", "#800000"},  {"olive", "#808000"},  {"teal", "#008080"},
        {"silver", "#c0c0c0"}, {"darkblue", "#0000a0"}, {"lightblue", "#add8e6"},
    };
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // The table's values start with '#', so the nested call takes the hex branch and goes no
    // deeper.
    for (auto& [name, hex] : names)
        if (lower == name) return ParseColor(hex);
    return std::nullopt;
}

std::vector<TextRun> SplitRichText(std::string_view text, Color baseColor, bool baseBold) {
    std::vector<TextRun> runs;
    std::vector<Open> stack;
    std::string pending;
    auto style = [&]() -> Open { return stack.empty() ? Open{false, baseBold, baseColor} : stack.back(); };
    auto flush = [&] {
        if (pending.empty()) return;
        Open s = style();
        // Neighbours of equal style are merged: "a<b></b>b" gives the single run "ab".
        if (!runs.empty() && runs.back().color == s.color && runs.back().bold == s.bold)
            runs.back().text += pending;
        else
            runs.push_back({pending, s.color, s.bold});
        pending.clear();
    };
    // Closing a tag drops the latest open tag of its kind and everything opened after it.
    auto close = [&](bool isBold) {
        for (std::size_t i = stack.size(); i-- > 0;)
            if (stack[i].isBoldTag == isBold) {
                // Must come before the resize, because flush takes its style from the top of the
                // stack. In "<b><color=red>x</b>y" the closing tag drops both entries, so y gets
                // the base style, and a later "</color>" finds no match and stays as text.
                flush();
                stack.resize(i);
                return true;
            }
        return false;
    };
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = text[i] == '<' ? text.find('>', i) : std::string_view::npos;
        if (end == std::string_view::npos) {
            pending += text[i++];
            continue;
        }
        std::string_view tag = text.substr(i + 1, end - i - 1);
        bool handled = false;
        if (tag == "b") {
            flush();
            // Only the weight changes; the colour is taken over from the enclosing style.
            stack.push_back({true, true, style().color});
            handled = true;
        } else if (tag.starts_with("color=")) {
            if (auto c = ParseColor(tag.substr(6))) {
                flush();
                stack.push_back({false, style().bold, *c});
                handled = true;
            }
        } else if (tag == "/b") {
            handled = close(true);
        } else if (tag == "/color") {
            handled = close(false);
        }
        // When a tag is not understood, only its '<' is copied and scanning goes on right after
        // it, so in "<x <b>" the inner "<b>" is still recognised.
        if (handled)
            i = end + 1;
        else
            pending += text[i++];
    }
    // Writes out the text after the last tag; tags left open simply apply up to the end.
    flush();
    return runs;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    for (auto& run : SplitRichText(text, Color::White())) out += run.text;
    return out;
}

}  // namespace Engine
