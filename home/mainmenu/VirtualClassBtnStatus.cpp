/*
 * Hides its object when the session record marks a private user; without a session record the
 * object is left as it is.
 */
#include "home/mainmenu/VirtualClassBtnStatus.h"

#include "framework/core/GameManager.h"
#include "services/records/UserDataModel.h"

namespace quembry::AppMenu::AppMainMenu {

void VirtualClassBtnStatus::OnRegister() {
    auto* game = Pleko::Core::GameManager::Instance();
    const bool privateUser = game && game->ClientDetail && game->ClientDetail->privateUser;
    if (privateUser) gameObject().SetActive(false);
}

}  // namespace quembry::AppMenu::AppMainMenu
