#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

// A value between minValue and maxValue, set by dragging along the node's rectangle.
class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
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

private:
    float _value = 0;
};

}  // namespace Engine
