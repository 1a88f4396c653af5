/*
 * Rotates the node by elapsed time, so its speed does not depend on the frame rate.
 */
#include "framework/menus/LoadingAnimation.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace Pleko::Extensions::MenuSystem {

void LoadingAnimation::Update() {
    auto* rect = gameObject().GetComponent<Engine::RectTransform>();
    if (!rect) return;
    float angle = rect->localRotation - degreesPerSecond * static_cast<float>(Engine::Time::unscaledDeltaTime);
    // Keeping the angle within one turn preserves float precision: at 270 degrees per second, a
    // 0.1 s frame takes -350 to -377, stored as -17.
    rect->localRotation = std::fmod(angle, 360.0f);
}

void LoadingAnimation::Configure(LoadingAnimation& anim, Engine::TemplateProperties& p) {
    p.Read("degreesPerSecond", anim.degreesPerSecond);
}

}  // namespace Pleko::Extensions::MenuSystem
