/*
 * Keeps a value within its bounds and mirrors it in the anchors of the fill and handle nodes. A
 * pointer position becomes a fraction along the bar, then passes through SetNormalizedValue to
 * SetValue, which stores it, updates the visuals and notifies. SetValue stops early on an
 * unchanged value, so new bounds or a new direction may need a separate UpdateVisuals call.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Slider::SetValue(float value, bool notify) {
    // minValue may be the larger bound, while std::clamp requires ordered limits.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    value = std::clamp(value, lo, hi);
    if (wholeNumbers) value = std::round(value);
    if (value == _value) return;
    _value = value;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(_value);
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0;
    // Works for swapped bounds too: from 10 to 0, the value 4 gives -6 / -10 = 0.6.
    return std::clamp((_value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized, bool notify) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f), notify);
}

void Slider::UpdateVisuals() {
    float n = NormalizedValue();
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    auto set = [axis](Vector2& v, float value) { (axis == 0 ? v.x : v.y) = value; };
    // Only the anchors along the slider's axis are written. For RightToLeft with n = 0.3 the fill
    // spans 0.7 to 1 and the handle sits at 0.7.
    if (RectTransform* fill = fillRect.Get()) {
        set(fill->anchorMin, reversed ? 1 - n : 0);
        set(fill->anchorMax, reversed ? 1 : n);
    }
    if (RectTransform* handle = handleRect.Get()) {
        set(handle->anchorMin, reversed ? 1 - n : n);
        set(handle->anchorMax, reversed ? 1 - n : n);
    }
}

void Slider::SetValueFromCanvasPoint(Vector2 canvasPoint) {
    auto* rt = RectTransform::Of(gameObject());
    if (!rt) return;
    // Local coordinates, so a bar turned with its screen still follows the finger.
    Vector2 local = rt->LocalToCanvas().Inverse().Apply(canvasPoint);
    // r.x and r.y are the edges relative to the pivot. For a width of 200 and a centred pivot,
    // local.x 50 gives (50 + 100) / 200 = 0.75, or 0.25 from right to left.
    Rect r = rt->rect();
    float along = 0;
    switch (direction) {
        case Direction::LeftToRight: along = r.width > 0 ? (local.x - r.x) / r.width : 0; break;
        case Direction::RightToLeft: along = r.width > 0 ? 1 - (local.x - r.x) / r.width : 0; break;
        case Direction::BottomToTop: along = r.height > 0 ? (local.y - r.y) / r.height : 0; break;
        case Direction::TopToBottom: along = r.height > 0 ? 1 - (local.y - r.y) / r.height : 0; break;
    }
    SetNormalizedValue(along);
}

}  // namespace Engine
