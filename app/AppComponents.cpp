/*
 * Hands the caller's registry to the menu, config and home modules in turn and keeps no state of
 * its own.
 */
#include "app/AppComponents.h"

#include "config/ConfigComponents.h"
#include "framework/menus/MenuManager.h"
#include "home/HomeComponents.h"

namespace quembry {

void RegisterAppComponents(Engine::ComponentRegistry& registry) {
    Pleko::Extensions::MenuSystem::RegisterMenuComponents(registry);
    AppConfigs::RegisterConfigComponents(registry);
    Home::RegisterHomeComponents(registry);
}

}  // namespace quembry
