/*
 * Hands out a copy of the session record's switches, so a copy already taken does not follow later
 * session changes.
 */
#include "home/mainmenu/ProgramSettings.h"

#include "framework/core/GameManager.h"
#include "services/records/UserDataModel.h"

namespace quembry::AppMenu::AppMainMenu {

AppConfigs::GlobalSettings CurrentProgramSettings() {
    auto* game = Pleko::Core::GameManager::Instance();
    if (!game || !game->ClientDetail) return {};
    return game->ClientDetail->programAyar;
}

}  // namespace quembry::AppMenu::AppMainMenu
