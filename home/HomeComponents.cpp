/*
 * Makes the login and main menu components known to the template registry under their text names.
 * RegisterHomeComponents enters each class once; MenuPermission also gets ReadTabPermission, which
 * translates the tabPermission property into an enumerator. The strings form the contract with the
 * templates, so renaming a C++ class can leave them as they are, while changing a string means
 * changing the templates that use it.
 */
#include "home/HomeComponents.h"

#include "home/login/LoginMenu.h"
#include "home/mainmenu/BottomBar.h"
#include "home/mainmenu/LessonListItem.h"
#include "home/mainmenu/MainMenu.h"
#include "home/mainmenu/MenuPermission.h"
#include "home/mainmenu/PrepMenuButtonPermission.h"
#include "home/mainmenu/UserTitle.h"
#include "home/mainmenu/VirtualClassBtnStatus.h"

namespace quembry::Home {

namespace {

using Engine::TemplateProperties;
using AppMenu::AppLessonMenu::TabPermission;

// Property reader for MenuPermission. Each text equals its enumerator's name, and a new
// TabPermission value needs a row here before a template can name it.
void ReadTabPermission(AppMenu::AppMainMenu::MenuPermission& m, TemplateProperties& p) {
    p.ReadEnum("tabPermission", m.tabPermission,
               {{"None", TabPermission::None},
                {"OlcmeDeneme", TabPermission::OlcmeDeneme},
                {"OgrenciHazirTest", TabPermission::OgrenciHazirTest},
                {"OgrenciKisiselTest", TabPermission::OgrenciKisiselTest},
                {"OgrenciKisiselDeneme", TabPermission::OgrenciKisiselDeneme},
                {"OgretmenHazirTest", TabPermission::OgretmenHazirTest},
                {"OgretmenOgrenciKisiselTest", TabPermission::OgretmenOgrenciKisiselTest},
                {"IdareKurumsalDeneme", TabPermission::IdareKurumsalDeneme},
                {"RaporKazanim", TabPermission::RaporKazanim},
                {"KonuAnlatimGoster", TabPermission::KonuAnlatimGoster},
                {"BenzerSoruSay", TabPermission::BenzerSoruSay},
                {"SozlesmeOnay", TabPermission::SozlesmeOnay},
                {"OdevSekmeGoster", TabPermission::OdevSekmeGoster},
                {"IcerikSekmeGoster", TabPermission::IcerikSekmeGoster},
                {"SanalSinifSekmeGoster", TabPermission::SanalSinifSekmeGoster},
                {"KilavuzGoster", TabPermission::KilavuzGoster},
                {"DISABLE", TabPermission::DISABLE}});
}

}  // namespace

// LoginMenu is qualified because it lives outside AppMainMenu, which the using directive opens for
// the other classes.
void RegisterHomeComponents(Engine::ComponentRegistry& registry) {
    using namespace AppMenu::AppMainMenu;
    registry.Register<AppMenu::Login::LoginMenu>("LoginMenu");
    registry.Register<MainMenu>("MainMenu");
    registry.Register<LessonListItem>("LessonListItem");
    registry.Register<UserTitle>("UserTitle");
    registry.Register<VirtualClassBtnStatus>("VirtualClassBtnStatus");
    registry.Register<BottomBar>("BottomBar");
    // The one component here registered with a reader; the others pass only a name.
    registry.Register<MenuPermission>("MenuPermission", &ReadTabPermission);
    registry.Register<PrepMenuButtonPermission>("PrepMenuButtonPermission");
}

}  // namespace quembry::Home
