#pragma once

#include "engine/core/Component.h"
#include "engine/ui/HandlerTable.h"

namespace quembry::AppMenu::AppMainMenu {

// The bar at the foot of the main and lesson menus: home, optical form reading, and the web
// report of the open lesson (-1 for none).
class BottomBar : public Engine::Component, public Engine::IHandlerSource {
public:
    int LessonId = -1;
    int SubeId = -1;

    void OnClick_MainMenu();
    void OnCLick_ReadOpticForms();
    void OnClick_ReportsBtn();

    void RegisterHandlers(Engine::HandlerTable& handlers) override;
};

}  // namespace quembry::AppMenu::AppMainMenu
