#pragma once

#include "config/GlobalSettings.h"

namespace quembry::AppMenu::AppLessonMenu {

// The programme switch a button or a tab depends on.
enum class TabPermission {
    None = 0,
    OlcmeDeneme = 1,
    OgrenciHazirTest = 2,
    OgrenciKisiselTest = 3,
    OgrenciKisiselDeneme = 4,
    OgretmenHazirTest = 5,
    OgretmenOgrenciKisiselTest = 6,
    IdareKurumsalDeneme = 7,
    RaporKazanim = 8,
    KonuAnlatimGoster = 9,
    BenzerSoruSay = 10,
    SozlesmeOnay = 11,
    OdevSekmeGoster = 12,
    IcerikSekmeGoster = 13,
    SanalSinifSekmeGoster = 14,
    KilavuzGoster = 15,
    DISABLE = 16,
};

// Whether a main-menu button marked `permission` is shown under the programme's switches. A button
// marked OgrenciHazirTest follows the teacher-test switch OgretmenHazirTest.
bool IsMenuShown(TabPermission permission, const AppConfigs::GlobalSettings& settings);

}  // namespace quembry::AppMenu::AppLessonMenu
