#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

// A scroll view: moves `content` inside `viewport` (the node itself when unset), clamped
// so the content never leaves a gap. Normalized positions: vertical 1 is the top, 0 the
// bottom; horizontal 0 is the left, 1 the right.
class ScrollRect : public Component {
public:
    Handle<RectTransform> content;
    Handle<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    float scrollSensitivity = 40;  // canvas units per wheel step
    UIEvent<Vector2> onValueChanged;

    // A finger or mouse drag of `canvasDelta` (canvas coordinates, y down).
    void Drag(Vector2 canvasDelta);
    // A wheel turn; positive steps scroll towards the top (or the left).
    void Wheel(float steps);

    Vector2 normalizedPosition() const;
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetNormalizedPosition(Vector2 position);
    void SetVerticalNormalizedPosition(float y);
    void SetHorizontalNormalizedPosition(float x);

private:
    RectTransform* View() const;
    // Moves the content by a canvas delta within the allowed range.
    void MoveContent(Vector2 canvasDelta);
};

}  // namespace Engine
