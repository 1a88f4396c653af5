#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Models.h"

namespace Engine {

// Placement of a UI node inside its parent's rectangle. Its own values use the layout
// convention: anchor (0, 0) is the parent's bottom-left corner, y grows upwards, so a
// negative anchoredPosition.y moves the node down. Canvas results (CanvasRect, LocalToCanvas)
// are in canvas coordinates (top-left origin, y down; see Canvas). A node whose ancestors
// carry no RectTransform is placed in the whole canvas.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};
    Vector3 localScale{1, 1, 1};
    float localRotation = 0;  // degrees about z, counter-clockwise

    // The node's own rectangle relative to its pivot, y up: (x, y) is its bottom-left corner.
    Rect rect() const;
    // Local point (relative to the pivot, y up) to canvas coordinates.
    Affine2D LocalToCanvas() const;
    // The parent's local space (where anchoredPosition lives) to canvas coordinates.
    Affine2D ParentToCanvas() const;
    // The axis-aligned bounds of the node on the canvas.
    Rect CanvasRect() const;
    bool ContainsCanvasPoint(Vector2 canvasPoint) const;

    // Stretches the node over its parent (anchors 0..1, no offsets).
    void StretchToParent();
    // Sets the size along one axis (0 = horizontal, 1 = vertical) whatever the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    static RectTransform* Of(const GameObject& object);

private:
    Rect ParentRect() const;
    const RectTransform* ParentTransform() const;
};

}  // namespace Engine
