/*
 * Passes a press on to onClick only while the button is interactable.
 */
#include "engine/ui/Button.h"

namespace Engine {

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace Engine
