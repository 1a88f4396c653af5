#pragma once

#include "engine/core/Component.h"

namespace Engine {

// Fades and switches input for a node and everything below it. Groups multiply along the
// way up to the first group with ignoreParentGroups set.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The product of the alphas of the groups over `object`.
    static float EffectiveAlpha(const GameObject& object);
    // False when a group over `object` turns interaction off.
    static bool AllowsInteraction(const GameObject& object);
    // False when a group over `object` lets taps pass through.
    static bool AllowsRaycasts(const GameObject& object);
};

}  // namespace Engine
