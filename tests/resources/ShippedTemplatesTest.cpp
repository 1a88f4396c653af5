#include <gtest/gtest.h>

#include <string>

#include "config/ConfigComponents.h"
#include "engine/core/Runtime.h"
#include "engine/ui/TemplateLoader.h"
#include "framework/core/SingletonState.h"
#include "framework/menus/MenuManager.h"
#include "home/HomeComponents.h"

namespace {

// Every screen template the application ships must load: a missing node, an unknown component
// type or property, or a handler no component offers fails here rather than on a phone.
TEST(ShippedTemplates, EveryTemplateLoads) {
    auto& registry = Engine::ComponentRegistry::Shared();
    Pleko::Extensions::MenuSystem::RegisterMenuComponents(registry);
    quembry::AppConfigs::RegisterConfigComponents(registry);
    quembry::Home::RegisterHomeComponents(registry);

    Pleko::Core::ResetSingletons();
    Engine::Runtime runtime;
    Engine::TemplateLoader loader(QUEMBRY_RESOURCES_DIR, registry);
    std::string report;
    for (auto& e : loader.CheckAll({"Scene", "Menus", "Tabs"})) report += e.ToString() + "\n";
    EXPECT_TRUE(report.empty()) << report;
    EXPECT_FALSE(loader.List("Scene").empty());
}

}  // namespace
