#pragma once

#include "framework/views/View.h"

namespace quembry::AppMenu::AppMainMenu {

// Shows the preparation exam button, once when it is created, when the programme has any kind
// of preparation exam.
class PrepMenuButtonPermission : public Pleko::Views::View {
public:
    void OnRegister() override;
};

}  // namespace quembry::AppMenu::AppMainMenu
