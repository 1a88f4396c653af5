#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

// A one-line (or multi-line) text entry. The text is UTF-8; the caret and the character
// limit count code points, so a Turkish "ş" is one character.
class InputField : public Selectable {
public:
    enum class ContentType { Standard, Password, IntegerNumber, DecimalNumber };

    std::string placeholder;
    std::string placeholderWordKey;
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;  // 0: no limit
    bool multiLine = false;
    int fontSize = 28;
    Color textColor = Color::Black();
    Color placeholderColor{0.5f, 0.5f, 0.5f, 1};
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return _text; }
    // Sets the text as given (callers may put anything); notifies when it changed.
    void SetText(std::string text, bool notify = true);
    void SetTextWithoutNotify(std::string text) { SetText(std::move(text), false); }

    bool isFocused() const { return _focused; }
    int caretPosition() const { return _caret; }
    void SetCaretPosition(int position);

    // Typing: inserts what the content type and the limit accept at the caret.
    void Insert(std::string_view utf8);
    // Removes the code point before the caret.
    void Backspace();
    // What the renderer shows: the text, or one '*' per character for a password.
    std::string DisplayText() const;
    bool ShowsPlaceholder() const { return _text.empty(); }

private:
    friend class EventSystem;
    void Focus();
    void EndEdit();
    bool Accepts(char32_t c, const std::u32string& before) const;

    std::string _text;
    int _caret = 0;
    bool _focused = false;
};

}  // namespace Engine
