/*
 * Checks tabPermission against the session's switches, so the session must be set before the
 * object is created.
 */
#include "home/mainmenu/MenuPermission.h"

#include "home/mainmenu/ProgramSettings.h"

namespace quembry::AppMenu::AppMainMenu {

void MenuPermission::OnRegister() {
    if (!AppLessonMenu::IsMenuShown(tabPermission, CurrentProgramSettings())) gameObject().SetActive(false);
}

}  // namespace quembry::AppMenu::AppMainMenu
