#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace Engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// A text. Rich-text markup (<color=...>, <b>) stays in `text` as given; the renderer splits
// it with SplitRichText. A label built from a template may carry a word key instead of a
// text; the localization layer fills `text` from it.
class Label : public Graphic {
public:
    std::string text;
    std::string wordKey;
    int fontSize = 28;
    TextAnchor alignment = TextAnchor::MiddleLeft;
    bool wrap = true;
    bool bold = false;
    bool richText = true;
};

}  // namespace Engine
