#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

// A value between minValue and maxValue, set by dragging along the node's rectangle.
// The optional fill and handle nodes follow the value: the fill's anchors span the part
// below it, the handle is anchored at it.
class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    UIEvent<float> onValueChanged;
    // The seek bar of a player wants to know when it is grabbed and released.
    UIEvent<> onPointerDown;
    UIEvent<> onPointerUp;

    float value() const { return _value; }
    // Clamps (and rounds with wholeNumbers); notifies when the value changed.
    void SetValue(float value, bool notify = true);
    void SetValueWithoutNotify(float value) { SetValue(value, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized, bool notify = true);
    // Sets the value from a canvas point over the slider's rectangle.
    void SetValueFromCanvasPoint(Vector2 canvasPoint);
    // Places the fill and the handle for the current value.
    void UpdateVisuals();

private:
    float _value = 0;
};

}  // namespace Engine
