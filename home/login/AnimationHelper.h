#pragma once

#include "engine/core/GameObject.h"

namespace quembry::AppMenu::Login {

class AnimationHelper {
public:
    // Shakes the object sideways (a punch of 20 units, 0.3 s, 10 vibrations, elasticity 1, three
    // times) to point at a field that needs a value. A shake still running is ended first, so
    // repeated taps never move the field away from its place.
    static void NotValidateValueAnim(Engine::GameObject& go);
};

}  // namespace quembry::AppMenu::Login
