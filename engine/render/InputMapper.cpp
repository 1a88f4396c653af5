/*
 * Translates SDL events into calls on the event system, with pointer positions converted to canvas
 * units first. A left press is held back until it proves to be a tap or a drag: movement past the
 * threshold starts the drag, and the release ends it or, without one, sends the tap.
 */
#include "engine/render/InputMapper.h"

#include <cmath>

namespace Engine {

bool InputMapper::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT) return false;
            _pressed = true;
            _dragging = false;
            _pressPoint = _pointer = _toCanvas(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            return true;
        case SDL_MOUSEMOTION: {
            // Tracked even with no button down, because the wheel acts at the last pointer
            // position.
            _pointer = _toCanvas(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            if (!_pressed) return false;
            Vector2 moved = _pointer - _pressPoint;
            // From a press at (100, 100), moving to (105, 105) is about 7 units and still a tap;
            // (109, 108) is about 12.04 and starts a drag. Once started, it stays a drag even if
            // the pointer returns.
            if (!_dragging && std::hypot(moved.x, moved.y) >= dragThreshold) {
                _dragging = true;
                // The drag begins where the button went down, and the DragTo below then catches up
                // with the pointer, so the distance spent on the threshold is not lost.
                _events->BeginDrag(_pressPoint);
            }
            if (_dragging) _events->DragTo(_pointer);
            return true;
        }
        case SDL_MOUSEBUTTONUP: {
            if (event.button.button != SDL_BUTTON_LEFT || !_pressed) return false;
            Vector2 point = _toCanvas(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            _pressed = false;
            if (_dragging) _events->EndDrag(point);
            else _events->TapAt(point);
            _dragging = false;
            return true;
        }
        case SDL_MOUSEWHEEL: {
            // Prefers the fractional amount of finer wheels and falls back to whole steps when it
            // is zero.
            float steps = event.wheel.preciseY != 0 ? event.wheel.preciseY : static_cast<float>(event.wheel.y);
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
            if (steps == 0) return false;
            if (SDL_GetModState() & KMOD_CTRL) {
                // One step up reports a spread from 200 to 220, one step down from 200 to 180;
                // each event starts again from 200.
                if (onPinch) onPinch(pinchSpread, pinchSpread + steps * pinchStep);
            } else {
                _events->Wheel(_pointer, steps);
            }
            return true;
        }
        case SDL_TEXTINPUT:
            _events->Type(event.text.text);
            return true;
        case SDL_KEYDOWN:
            return Key(event.key);
        default:
            return false;
    }
}

bool InputMapper::Key(const SDL_KeyboardEvent& key) {
    bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
    switch (key.keysym.sym) {
        case SDLK_ESCAPE:
            if (onEscape) onEscape();
            return true;
        case SDLK_BACKSPACE:
            _events->Backspace();
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            _events->Submit();
            return true;
        case SDLK_v:
            // A plain v is not handled here, as its letter arrives as a text input event.
            if (!ctrl || !SDL_HasClipboardText()) return false;
            if (char* text = SDL_GetClipboardText()) {
                _events->Type(text);
                // SDL hands the clipboard text over to the caller, who must free it with SDL_free.
                SDL_free(text);
            }
            return true;
        default:
            return false;
    }
}

}  // namespace Engine
