#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Label.h"
#include "framework/views/View.h"

namespace quembry::AppMenu::AppMainMenu {

// The student's name, "name surname", refreshed whenever it becomes visible.
class UserTitle : public Pleko::Views::View {
public:
    Engine::Handle<Engine::Label> userNameTxt;

    void OnEnable() override;
};

}  // namespace quembry::AppMenu::AppMainMenu
