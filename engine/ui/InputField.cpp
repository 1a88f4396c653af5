/*
 * Edits UTF-8 text by code point: typing and deleting decode the text, change it at the caret and
 * encode it again. SetText bypasses the filter that typing goes through. Changes made by typing
 * notify onValueChanged, and the end of editing notifies onEndEdit.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/ui/Utf8.h"

namespace Engine {

void InputField::SetText(std::string text, bool notify) {
    if (text == _text) return;
    _text = std::move(text);
    // A shorter text pulls the caret back to its end; a longer one leaves it in place.
    _caret = std::min(_caret, Utf8::Length(_text));
    if (notify) onValueChanged.Invoke(_text);
}

void InputField::SetCaretPosition(int position) { _caret = std::clamp(position, 0, Utf8::Length(_text)); }

bool InputField::Accepts(char32_t c, const std::u32string& before) const {
    if (c == '\n' || c == '\r') return multiLine && contentType != ContentType::Password;
    if (c < 0x20 || c == 0x7F) return false;
    bool digit = c >= '0' && c <= '9';
    bool minusAllowed = _caret == 0 && before.find(U'-') == std::u32string::npos;
    switch (contentType) {
        case ContentType::Standard:
        case ContentType::Password: return true;
        case ContentType::IntegerNumber: return digit || (c == '-' && minusAllowed);
        case ContentType::DecimalNumber: {
            // One separator of either kind is allowed: after "1.5" both '.' and ',' are refused.
            bool hasSeparator = before.find_first_of(U".,") != std::u32string::npos;
            return digit || (c == '-' && minusAllowed) || ((c == '.' || c == ',') && !hasSeparator);
        }
    }
    return false;
}

void InputField::Insert(std::string_view utf8) {
    std::u32string current = Utf8::Decode(_text);
    _caret = std::clamp(_caret, 0, static_cast<int>(current.size()));
    for (char32_t c : Utf8::Decode(utf8)) {
        // Checked per character, so with limit 5 and "abcd", typing "xy" adds only the x. Each
        // accepted character notifies separately.
        if (characterLimit > 0 && static_cast<int>(current.size()) >= characterLimit) break;
        if (!Accepts(c, current)) continue;
        current.insert(current.begin() + _caret, c);
        ++_caret;
        _text = Utf8::Encode(current);
        onValueChanged.Invoke(_text);
    }
}

void InputField::Backspace() {
    std::u32string current = Utf8::Decode(_text);
    _caret = std::clamp(_caret, 0, static_cast<int>(current.size()));
    if (_caret == 0) return;
    current.erase(current.begin() + (_caret - 1));
    --_caret;
    _text = Utf8::Encode(current);
    onValueChanged.Invoke(_text);
}

std::string InputField::DisplayText() const {
    if (contentType == ContentType::Password) return std::string(static_cast<std::size_t>(Utf8::Length(_text)), '*');
    return _text;
}

void InputField::Focus() {
    _focused = true;
    _caret = Utf8::Length(_text);
}

void InputField::EndEdit() {
    // This check makes onEndEdit fire once for each time the field had the focus.
    if (!_focused) return;
    _focused = false;
    onEndEdit.Invoke(_text);
}

}  // namespace Engine
