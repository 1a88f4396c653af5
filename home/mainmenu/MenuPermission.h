#pragma once

#include "framework/views/View.h"
#include "home/mainmenu/TabPermission.h"

namespace quembry::AppMenu::AppMainMenu {

// Hides its object, once when it is created, unless the programme allows `tabPermission`. It only
// ever hides, so several such components on one object all have their say.
class MenuPermission : public Pleko::Views::View {
public:
    AppLessonMenu::TabPermission tabPermission = AppLessonMenu::TabPermission::None;

    void OnRegister() override;
};

}  // namespace quembry::AppMenu::AppMainMenu
