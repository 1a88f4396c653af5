/*
 * Derives a widget's state and tint on demand from its flags, its node and the canvas groups, so
 * there is no stored state to refresh when one of them changes.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {

void Selectable::Awake() {
    // A graphic assigned beforehand is kept.
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const {
    return interactable && Enabled() && gameObject().ActiveInHierarchy() && !IsDestroying() &&
           CanvasGroup::AllowsInteraction(gameObject());
}

Selectable::State Selectable::CurrentState() const {
    // Checked first, so a widget disabled while held shows as disabled, not pressed.
    if (!IsInteractable()) return State::Disabled;
    return pressed ? State::Pressed : State::Normal;
}

Color Selectable::CurrentTint() const {
    switch (CurrentState()) {
        case State::Pressed: return colors.pressedColor;
        case State::Disabled: return colors.disabledColor;
        case State::Normal: break;
    }
    return colors.normalColor;
}

}  // namespace Engine
