#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace Engine {

namespace {
// Calls visit for each enabled group from `object` upwards, stopping after a group that
// ignores its parents, or when visit returns false.
template <class F>
void ForEachGroup(const GameObject& object, F visit) {
    for (const GameObject* o = &object; o; o = o->Parent()) {
        auto* group = o->GetComponent<CanvasGroup>();
        if (!group || !group->Enabled()) continue;
        if (!visit(*group) || group->ignoreParentGroups) return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        alpha *= g.alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        allowed = g.interactable;
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        allowed = g.blocksRaycasts;
        return allowed;
    });
    return allowed;
}

}  // namespace Engine
