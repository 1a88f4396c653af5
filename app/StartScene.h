#pragma once

#include <functional>
#include <vector>

#include "app/AppOptions.h"
#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"

namespace quembry {

// What the shell needs to know of the scene it runs.
struct StartScene {
    // Where script paths start: "LoginMenu/Panel/LoginBtn" names a child "LoginMenu" of one
    // of these roots. Later roots lie on top and are searched first (popups over menus).
    std::vector<Engine::Handle<Engine::GameObject>> pathRoots;
    // The back key: closes the top popup or menu the way its close button does; true when
    // something was closed.
    std::function<bool()> onEscape;
    // A two-finger pinch on screens that zoom (finger distance before and now, canvas units).
    std::function<void(float before, float now)> onPinch;
};

// Builds the objects of the start scene in `runtime`.
StartScene BuildStartScene(Engine::Runtime& runtime, const AppOptions& options);

}  // namespace quembry
