#pragma once

#include <functional>

#include <SDL.h>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Models.h"

namespace Engine {

// Turns SDL's mouse and keyboard events into EventSystem input: a click is a tap, a press
// moved further than a few units is a drag, the wheel scrolls, text entry, backspace, Enter
// and paste go to the focused field. Ctrl + wheel stands for a two-finger pinch and Escape
// for the platform's back key; both are handed to hooks, which do nothing until set.
class InputMapper {
public:
    // Where a window point lies on the canvas.
    using ToCanvas = std::function<Vector2(float windowX, float windowY)>;

    InputMapper(EventSystem& events, ToCanvas toCanvas) : _events(&events), _toCanvas(std::move(toCanvas)) {}

    // Escape: closes the top popup or menu the way its close button does; true when
    // something was closed.
    std::function<bool()> onEscape;
    // A pinch: the distance between two fingers before and now, in canvas units.
    std::function<void(float before, float now)> onPinch;

    // True when the event was input for the screen (the frame must be drawn again).
    bool Handle(const SDL_Event& event);

    // A press must move this far (canvas units) before it counts as a drag.
    static constexpr float dragThreshold = 12;
    // The spread of the pinch fingers and how much a wheel step changes it.
    static constexpr float pinchSpread = 200;
    static constexpr float pinchStep = 20;

private:
    bool Key(const SDL_KeyboardEvent& key);

    EventSystem* _events;
    ToCanvas _toCanvas;
    bool _pressed = false;
    bool _dragging = false;
    Vector2 _pressPoint;
    Vector2 _pointer;
};

}  // namespace Engine
