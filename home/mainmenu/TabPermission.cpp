/*
 * Turns a permission into a yes or no, either from a switch in the settings or as a fixed answer:
 * None is always shown, BenzerSoruSay and DISABLE never are.
 */
#include "home/mainmenu/TabPermission.h"

namespace quembry::AppMenu::AppLessonMenu {

bool IsMenuShown(TabPermission permission, const AppConfigs::GlobalSettings& s) {
    // There is no default case, so a compiler that checks enum switches can warn when a new value
    // is added without a case here.
    switch (permission) {
        case TabPermission::None: return true;
        case TabPermission::OlcmeDeneme: return s.OlcmeDeneme;
        case TabPermission::OgrenciHazirTest: return s.OgretmenHazirTest;
        case TabPermission::OgrenciKisiselTest: return s.OgrenciKisiselTest;
        case TabPermission::OgrenciKisiselDeneme: return s.OgrenciKisiselDeneme;
        case TabPermission::OgretmenHazirTest: return s.OgretmenHazirTest;
        case TabPermission::OgretmenOgrenciKisiselTest: return s.OgretmenOgrenciKisiselTest;
        case TabPermission::IdareKurumsalDeneme: return s.IdareKurumsalDeneme;
        case TabPermission::RaporKazanim: return s.RaporKazanim;
        case TabPermission::KonuAnlatimGoster: return s.KonuAnlatimGoster;
        case TabPermission::BenzerSoruSay: return false;
        case TabPermission::SozlesmeOnay: return s.SozlesmeOnay;
        case TabPermission::OdevSekmeGoster: return s.OdevSekmeGoster;
        case TabPermission::IcerikSekmeGoster: return s.IcerikSekmeGoster;
        case TabPermission::SanalSinifSekmeGoster: return s.SanalSinifSekmeGoster;
        case TabPermission::KilavuzGoster: return s.KilavuzGoster;
        case TabPermission::DISABLE: return false;
    }
    // Reached only by a value outside the enumerators, such as 17 cast to the type; it counts as
    // hidden.
    return false;
}

}  // namespace quembry::AppMenu::AppLessonMenu
