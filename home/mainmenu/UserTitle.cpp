/*
 * Writes the session's name into a label each time the object is enabled. An unset label is looked
 * up on the object itself; without a session the text stays unchanged.
 */
#include "home/mainmenu/UserTitle.h"

#include "framework/core/GameManager.h"
#include "services/records/UserDataModel.h"

namespace quembry::AppMenu::AppMainMenu {

void UserTitle::OnEnable() {
    if (!userNameTxt) userNameTxt = gameObject().GetComponent<Engine::Label>();
    auto* game = Pleko::Core::GameManager::Instance();
    if (!userNameTxt || !game || !game->ClientDetail) return;
    userNameTxt->text = game->ClientDetail->name + " " + game->ClientDetail->surName;
}

}  // namespace quembry::AppMenu::AppMainMenu
