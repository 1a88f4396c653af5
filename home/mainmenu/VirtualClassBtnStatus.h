#pragma once

#include "framework/views/View.h"

namespace quembry::AppMenu::AppMainMenu {

// On the virtual class button: hides it, once when it is created, for a private user. It only ever
// hides, so it agrees with a permission component on the same button.
class VirtualClassBtnStatus : public Pleko::Views::View {
public:
    void OnRegister() override;
};

}  // namespace quembry::AppMenu::AppMainMenu
