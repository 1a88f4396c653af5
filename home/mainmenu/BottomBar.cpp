/*
 * Answers the bar's buttons by opening a menu or, for the reports, a web address. The programme
 * switches are read at the click, so the optic button follows the session of that moment.
 */
#include "home/mainmenu/BottomBar.h"

#include "engine/io/Application.h"
#include "framework/menus/MenuManager.h"
#include "home/mainmenu/OpticReadParam.h"
#include "home/mainmenu/ProgramSettings.h"
#include "services/WebServiceManager.h"

namespace quembry::AppMenu::AppMainMenu {

using Pleko::Extensions::MenuSystem::MenuManager;
using Pleko::Extensions::MenuSystem::MenuMode;

void BottomBar::OnClick_MainMenu() { MenuManager::OpenMenu("MainMenu", MenuMode::Single); }

void BottomBar::OnCLick_ReadOpticForms() {
    // With this switch on a selection popup comes first; otherwise the reader opens directly with
    // the classic system.
    if (CurrentProgramSettings().useTarselOptics) {
        MenuManager::OpenMenu("SelectOpticTypePopup", MenuMode::Additive);
        return;
    }
    MenuManager::OpenMenu("OpticFormReaderMenu", MenuMode::Additive,
                          OpticReads::OpticReadParam{OpticReads::OpticSystem::Fmt_Classic});
}

void BottomBar::OnClick_ReportsBtn() {
    auto* service = AppServices::WebServiceManager::Instance();
    // Both ids start at -1, and the main menu sets them back to -1 at each showing.
    if (service) Engine::Application::OpenURL(service->LoginReports(LessonId, SubeId));
}

void BottomBar::RegisterHandlers(Engine::HandlerTable& handlers) {
    handlers.Add("OnClick_MainMenu", [this] { OnClick_MainMenu(); });
    handlers.Add("OnCLick_ReadOpticForms", [this] { OnCLick_ReadOpticForms(); });
    handlers.Add("OnClick_ReportsBtn", [this] { OnClick_ReportsBtn(); });
}

}  // namespace quembry::AppMenu::AppMainMenu
