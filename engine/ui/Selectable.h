#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"

namespace Engine {

// Colours a selectable multiplies into its target graphic, by state.
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

// Base of the widgets a user acts on. `targetGraphic` is tinted by state; the renderer
// multiplies the graphic's colour by CurrentTint().
class Selectable : public Component {
public:
    enum class State { Normal, Pressed, Disabled };

    bool interactable = true;
    Handle<Graphic> targetGraphic;
    ColorBlock colors;
    // Set by the EventSystem while a pointer is held on the widget.
    bool pressed = false;

    // Interactable, enabled, active and allowed by every CanvasGroup above it.
    bool IsInteractable() const;
    State CurrentState() const;
    Color CurrentTint() const;

    void Awake() override;
};

}  // namespace Engine
