#pragma once

#include "config/GlobalSettings.h"

namespace quembry::AppMenu::AppMainMenu {

// The programme's switches of the current session; all off without one.
AppConfigs::GlobalSettings CurrentProgramSettings();

}  // namespace quembry::AppMenu::AppMainMenu
