/*
 * Keeps the chosen index of a dropdown within its options and computes where the items of the open
 * list lie. Hit testing uses the same rectangles as drawing, so both agree.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Dropdown::SetValue(int index, bool notify) {
    // With three options, 7 becomes 2 and -1 becomes 0. The comparison that follows sees the
    // clamped index, so choosing the current option again notifies nobody.
    index = options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    if (index == _value) return;
    _value = index;
    if (notify) onValueChanged.Invoke(_value);
}

void Dropdown::ClearOptions() {
    options.clear();
    _value = 0;
    expanded = false;
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts) options.push_back({t, {}});
}

const std::string& Dropdown::CaptionText() const {
    static const std::string empty;
    if (_value < 0 || _value >= static_cast<int>(options.size())) return empty;
    return options[static_cast<std::size_t>(_value)].text;
}

Rect Dropdown::ItemCanvasRect(int index) const {
    auto* rt = RectTransform::Of(gameObject());
    if (!rt) return {};
    Rect own = rt->CanvasRect();
    float h = itemHeight > 0 ? itemHeight : own.height;
    // With the widget's bottom edge at 140 and h 40, item 0 starts at 140 and item 2 at 220.
    return {own.x, own.yMax() + index * h, own.width, h};
}

int Dropdown::ItemAt(Vector2 canvasPoint) const {
    if (!expanded) return -1;
    for (int i = 0; i < static_cast<int>(options.size()); ++i)
        if (ItemCanvasRect(i).Contains(canvasPoint)) return i;
    return -1;
}

}  // namespace Engine
