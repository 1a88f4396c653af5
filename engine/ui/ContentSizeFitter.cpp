/*
 * Sizes a node to what its layout group prefers, on the axes whose fit mode asks for it, and
 * leaves the node alone when it has no rectangle or group.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void ContentSizeFitter::SetLayout() {
    auto* own = RectTransform::Of(gameObject());
    auto* group = gameObject().GetComponent<LayoutGroup>();
    if (!own || !group) return;
    Vector2 preferred = group->PreferredSize();
    if (horizontalFit == FitMode::PreferredSize) own->SetSizeWithCurrentAnchors(0, preferred.x);
    if (verticalFit == FitMode::PreferredSize) own->SetSizeWithCurrentAnchors(1, preferred.y);
}

}  // namespace Engine
