/*
 * Prepares the application's data and opens its first screen. Execute checks the session and loads
 * the catalogue before it opens the login menu, so both are settled by then; without a GameManager
 * it does nothing. The OpticalSheets set here are what the classic reader's form lookup searches.
 */
#include "app/RunAppCMD.h"

#include <any>
#include <memory>

#include "engine/io/Resources.h"
#include "forms/catalog/OpticalFormCatalog.h"
#include "framework/core/GameManager.h"
#include "framework/menus/AppMenus.h"
#include "framework/menus/MenuManager.h"
#include "framework/utils/AppLogger.h"
#include "home/login/UserSession.h"

namespace Commands {

namespace {

void LoadOpticalSheetsDTO(Pleko::Core::GameManager& game) {
    auto text = Engine::Resources::LoadText("Data/opticalforms");
    if (!text) {
        Pleko::Utils::AppLogger::Warning("RunAppCMD", "the classic form catalogue Data/opticalforms is missing");
        return;
    }
    // A missing or malformed catalogue is only logged: OpticalSheets keeps its former value and
    // the start goes on.
    if (auto forms = quembry::OpticReads::OpticalFormCatalog::ParseOpticalForms(*text))
        game.OpticalSheets = std::make_shared<quembry::OpticReads::OpticalForms>(std::move(*forms));
    else
        Pleko::Utils::AppLogger::Error("RunAppCMD", "the classic form catalogue Data/opticalforms is malformed");
}

}  // namespace

void RunAppCMD::Execute(const Pleko::Observer::ObserverParam&) {
    auto* game = gameManager();
    if (!game) return;
    std::any param;
    // When the check fails, param stays empty and the menu opens without a session.
    if (quembry::AppMenu::Login::IsValidateUserData(*game)) param = game->ClientDetail;
    LoadOpticalSheetsDTO(*game);
    Pleko::Extensions::MenuSystem::MenuManager::OpenMenu(
        quembry::AppMenu::ToString(quembry::AppMenu::AppMenus::LoginMenu),
        Pleko::Extensions::MenuSystem::MenuMode::Single, param);
}

}  // namespace Commands
