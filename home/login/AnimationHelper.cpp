/*
 * Plays the shake as a looping punch tween on the object's RectTransform, once its running tweens
 * are ended; an object without a RectTransform is left alone.
 */
#include "home/login/AnimationHelper.h"

#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace quembry::AppMenu::Login {

void AnimationHelper::NotValidateValueAnim(Engine::GameObject& go) {
    auto* rect = go.GetComponent<Engine::RectTransform>();
    if (!rect) return;
    Engine::Tweens::Kill(go, true);
    Engine::DOPunchAnchorPos(*rect, {20, 0}, 0.3, 10, 1)->SetLoops(3);
}

}  // namespace quembry::AppMenu::Login
