/*
 * Hides its object when all three exam switches are off, which is also the case without a session.
 */
#include "home/mainmenu/PrepMenuButtonPermission.h"

#include "home/mainmenu/ProgramSettings.h"

namespace quembry::AppMenu::AppMainMenu {

void PrepMenuButtonPermission::OnRegister() {
    const AppConfigs::GlobalSettings s = CurrentProgramSettings();
    if (!s.OlcmeDeneme && !s.OgrenciKisiselDeneme && !s.IdareKurumsalDeneme) gameObject().SetActive(false);
}

}  // namespace quembry::AppMenu::AppMainMenu
