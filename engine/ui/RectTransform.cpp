/*
 * Turns anchors, pivot, offsets, rotation and scale into rectangles and affine maps. Nothing is
 * cached: the queries climb through the ancestors up to the canvas, so a changed field shows in
 * the next call, at a cost that grows with depth. rect() gives the size with the pivot as origin,
 * LocalToCanvas chains the maps of the parents, and CanvasRect and ContainsCanvasPoint combine the
 * two.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"

namespace Engine {

RectTransform* RectTransform::Of(const GameObject& object) { return object.GetComponent<RectTransform>(); }

const RectTransform* RectTransform::ParentTransform() const {
    // Ancestors without a RectTransform are skipped, so the nearest one that has it acts as the
    // parent.
    for (GameObject* o = gameObject().Parent(); o; o = o->Parent())
        if (auto* rt = Of(*o)) return rt;
    return nullptr;
}

Rect RectTransform::ParentRect() const {
    if (const RectTransform* parent = ParentTransform()) return parent->rect();
    return {0, 0, Canvas::width, Canvas::height};
}

Rect RectTransform::rect() const {
    Rect parent = ParentRect();
    // Anchors 0 to 1 in a parent 720 wide with sizeDelta.x -40 give w = 680; with equal anchors
    // the size is sizeDelta itself.
    float w = (anchorMax.x - anchorMin.x) * parent.width + sizeDelta.x;
    float h = (anchorMax.y - anchorMin.y) * parent.height + sizeDelta.y;
    return {-pivot.x * w, -pivot.y * h, w, h};
}

Affine2D RectTransform::ParentToCanvas() const {
    if (const RectTransform* parent = ParentTransform()) return parent->LocalToCanvas();
    // The canvas itself: y up from the bottom edge, turned into y down from the top.
    return {1, 0, 0, -1, 0, Canvas::height};
}

Affine2D RectTransform::LocalToCanvas() const {
    Rect parent = ParentRect();
    Vector2 minCorner{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
    Vector2 maxCorner{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
    // parent.x and parent.y are relative to the parent's pivot, so this point is already in the
    // space that ParentToCanvas maps from.
    Vector2 pivotAt{minCorner.x + (maxCorner.x - minCorner.x) * pivot.x + anchoredPosition.x,
                    minCorner.y + (maxCorner.y - minCorner.y) * pivot.y + anchoredPosition.y};
    double radians = localRotation * std::numbers::pi / 180.0;
    float cs = static_cast<float>(std::cos(radians)), sn = static_cast<float>(std::sin(radians));
    // Scale acts first, then rotation, then the move to the pivot's place.
    Affine2D local{cs * localScale.x, sn * localScale.x, -sn * localScale.y, cs * localScale.y, pivotAt.x, pivotAt.y};
    return ParentToCanvas() * local;
}

Rect RectTransform::CanvasRect() const {
    Affine2D m = LocalToCanvas();
    Rect r = rect();
    // All four corners are needed, since under rotation or negative scale any of them can be the
    // outermost.
    Vector2 corners[] = {m.Apply({r.x, r.y}), m.Apply({r.xMax(), r.y}), m.Apply({r.x, r.yMax()}),
                         m.Apply({r.xMax(), r.yMax()})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (auto& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool RectTransform::ContainsCanvasPoint(Vector2 canvasPoint) const {
    Affine2D m = LocalToCanvas();
    // For a node scaled to nothing, Inverse() would send every point to (0, 0), the pivot, which
    // usually lies inside rect() and would count as a hit.
    if (std::abs(m.Determinant()) < 1e-12f) return false;
    return rect().Contains(m.Inverse().Apply(canvasPoint));
}

void RectTransform::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Rect parent = ParentRect();
    // Solves the size formula of rect() for sizeDelta: size 300 with anchors 0 to 1 in a parent
    // 720 wide gives -420. The size holds only until the parent's changes, unless the anchors
    // coincide on that axis.
    if (axis == 0)
        sizeDelta.x = size - (anchorMax.x - anchorMin.x) * parent.width;
    else
        sizeDelta.y = size - (anchorMax.y - anchorMin.y) * parent.height;
}

}  // namespace Engine
