/*
 * Scrolls by shifting the content's anchoredPosition; no separate scroll offset is kept, and
 * normalized positions are worked out from the two canvas rectangles on demand. Drag, Wheel and
 * SetNormalizedPosition turn their input into a canvas delta for MoveContent, which clamps it,
 * applies it and notifies. Content no larger than the view on an axis does not move along it.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace Engine {

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return RectTransform::Of(gameObject());
}

void ScrollRect::MoveContent(Vector2 delta) {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) return;
    Rect cr = c->CanvasRect(), vr = v->CanvasRect();
    Vector2 applied;
    // The content's top may lie between vr.y - overflow (bottom edges meet) and vr.y (top edges
    // meet). With the view at y 100 and 400 high and content 1000 high, that is -500 to 100, so a
    // delta of -700 from 100 is cut to -600.
    if (float overflow = cr.height - vr.height; overflow > 0 && delta.y != 0)
        applied.y = std::clamp(cr.y + delta.y, vr.y - overflow, vr.y) - cr.y;
    if (float overflow = cr.width - vr.width; overflow > 0 && delta.x != 0)
        applied.x = std::clamp(cr.x + delta.x, vr.x - overflow, vr.x) - cr.x;
    if (applied.x == 0 && applied.y == 0) return;
    // anchoredPosition lives in the parent's space: undo its scale and its upward y.
    Affine2D toCanvas = c->ParentToCanvas();
    // A delta has no position, so only the linear part of the map may act on it.
    toCanvas.tx = toCanvas.ty = 0;
    Vector2 local = toCanvas.Inverse().Apply(applied);
    c->anchoredPosition = c->anchoredPosition + local;
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::Drag(Vector2 canvasDelta) {
    MoveContent({horizontal ? canvasDelta.x : 0, vertical ? canvasDelta.y : 0});
}

// With both axes enabled the wheel moves only the vertical one.
void ScrollRect::Wheel(float steps) {
    float amount = steps * scrollSensitivity;
    if (vertical)
        MoveContent({0, amount});
    else if (horizontal)
        MoveContent({amount, 0});
}

Vector2 ScrollRect::normalizedPosition() const {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) return {0, 1};
    Rect cr = c->CanvasRect(), vr = v->CanvasRect();
    Vector2 n{0, 1};
    if (float overflow = cr.width - vr.width; overflow > 0) n.x = std::clamp((vr.x - cr.x) / overflow, 0.0f, 1.0f);
    // In a view at y 100 with overflow 600, content at y -200 gives 1 - 300 / 600 = 0.5.
    if (float overflow = cr.height - vr.height; overflow > 0)
        n.y = std::clamp(1 - (vr.y - cr.y) / overflow, 0.0f, 1.0f);
    return n;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) return;
    Rect cr = c->CanvasRect(), vr = v->CanvasRect();
    Vector2 delta;
    // Inverts normalizedPosition() to find the wanted edge, then takes the distance to it. The
    // horizontal and vertical flags are not consulted here.
    if (float overflow = cr.width - vr.width; overflow > 0)
        delta.x = (vr.x - std::clamp(position.x, 0.0f, 1.0f) * overflow) - cr.x;
    if (float overflow = cr.height - vr.height; overflow > 0)
        delta.y = (vr.y - (1 - std::clamp(position.y, 0.0f, 1.0f)) * overflow) - cr.y;
    MoveContent(delta);
}

void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }

void ScrollRect::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }

}  // namespace Engine
