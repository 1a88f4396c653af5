/*
 * Lines up a node's active children in a column or a row. PreferredSize and SetLayout go over the
 * same child list, so the size measured by the first matches what the second places, as long as no
 * child is resized in between. Both read each child's current rectangle, so nested children must
 * be sized before their parent is laid out. SetLayout overwrites the children's anchors, sizeDelta
 * and anchoredPosition but leaves their pivots alone.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {
std::vector<RectTransform*> LaidOutChildren(const GameObject& node) {
    std::vector<RectTransform*> out;
    for (auto& child : node.Children())
        if (child->ActiveSelf() && !child->IsDestroying())
            if (auto* rt = RectTransform::Of(*child)) out.push_back(rt);
    return out;
}
}  // namespace

void LayoutGroup::Awake() {
    if (Runtime* runtime = Runtime::Current()) runtime->Service<LayoutRebuilder>();
}

Vector2 LayoutGroup::PreferredSize() const {
    auto children = LaidOutChildren(gameObject());
    float along = 0, across = 0;
    for (RectTransform* c : children) {
        Rect r = c->rect();
        along += IsVertical() ? r.height : r.width;
        across = std::max(across, IsVertical() ? r.width : r.height);
    }
    // n children have n - 1 gaps. The empty check also keeps the unsigned size() - 1 from wrapping
    // around.
    if (!children.empty()) along += spacing * static_cast<float>(children.size() - 1);
    if (IsVertical()) return {across + padding.left + padding.right, along + padding.top + padding.bottom};
    return {along + padding.left + padding.right, across + padding.top + padding.bottom};
}

void LayoutGroup::SetLayout() {
    auto* own = RectTransform::Of(gameObject());
    if (!own) return;
    Rect inner = own->rect();
    float cursor = IsVertical() ? padding.top : padding.left;
    for (RectTransform* c : LaidOutChildren(gameObject())) {
        Rect r = c->rect();
        float w = r.width, h = r.height;
        if (IsVertical() && childControlWidth) w = inner.width - padding.left - padding.right;
        if (!IsVertical() && childControlHeight) h = inner.height - padding.top - padding.bottom;
        // Children hang from the top-left corner so their place does not depend on our size.
        c->anchorMin = c->anchorMax = {0, 1};
        // Both anchors are the same point, so sizeDelta is the child's whole size.
        c->sizeDelta = {w, h};
        if (IsVertical()) {
            // anchoredPosition places the pivot, hence the pivot terms. With cursor 10, h 40 and
            // pivot.y 0.5, y is -(10 + 20) = -30 and the child covers 10 to 50 below the top edge;
            // spacing 5 puts the next one at 55.
            c->anchoredPosition = {padding.left + c->pivot.x * w, -(cursor + (1 - c->pivot.y) * h)};
            cursor += h + spacing;
        } else {
            c->anchoredPosition = {cursor + c->pivot.x * w, -(padding.top + (1 - c->pivot.y) * h)};
            cursor += w + spacing;
        }
    }
}

}  // namespace Engine
