/*
 * Assembles the start scene: it clears the managers of an earlier run, passes command-line choices
 * to static fields, loads the menu template and then creates the manager objects and the
 * application context. The context receives callbacks and command types to run later, so building
 * the scene does not itself connect the services. If the menu template fails to load, the scene
 * holds just a message and none of the managers are created.
 */
#include "app/StartScene.h"

#include "app/AppComponents.h"
#include "app/ReaderWiring.h"
#include "app/RunAppCMD.h"
#include "app/ServiceWiring.h"
#include "config/ConfigManager.h"
#include "config/localization/LanguageManager.h"
#include "engine/io/Paths.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TemplateLoader.h"
#include "forms/store/FmtFileManager.h"
#include "forms/store/GetFmtListCMD.h"
#include "framework/core/AppContext.h"
#include "framework/core/GameManager.h"
#include "framework/core/SingletonState.h"
#include "framework/menus/MenuManager.h"
#include "framework/observer/DispatchManager.h"
#include "framework/utils/AppLogger.h"
#include "services/WebServiceManager.h"

namespace quembry {

namespace {

using Pleko::Extensions::MenuSystem::MenuManager;

// Shown instead of the screens when the menu manager's own template does not load.
void ShowFault(Engine::Runtime& runtime, const std::string& message) {
    // Builds the note from code alone, since this path is taken when a template could not be
    // loaded.
    Engine::GameObject& note = runtime.CreateObject("Fault");
    note.AddComponent<Engine::RectTransform>().StretchToParent();
    auto& label = note.AddComponent<Engine::Label>();
    label.text = "The screens could not be loaded:\n" + message;
    label.fontSize = 22;
    label.alignment = Engine::TextAnchor::MiddleCenter;
    label.color = Engine::Color{0.2f, 0.2f, 0.25f, 1};
}

}  // namespace

StartScene BuildStartScene(Engine::Runtime& runtime, const AppOptions& options) {
    StartScene scene;
    // A scene starts with no managers, even after an earlier run in the same process.
    Pleko::Core::ResetSingletons();
    // The plain scene comes first and is therefore searched last, after the menu and popup roots
    // added below.
    scene.pathRoots = {&runtime.Scene()};
    RegisterAppComponents(Engine::ComponentRegistry::Shared());
    // Static fields, filled before the manager objects are created, so the values are in place
    // whenever those objects start.
    AppConfigs::ConfigManager::commandLineDomain = options.domain;
    AppServices::WebServiceManager::commandLineTemplateService = options.templateService;

    // The start order is fixed by the components' script order, not by creation order.
    Engine::TemplateResult menus = Engine::TemplateLoader(Engine::Paths::ResourcesDir()).Load("Scene/MenuManager");
    if (!menus.ok()) {
        Pleko::Utils::AppLogger::Error("StartScene", menus.Message());
        ShowFault(runtime, menus.Message());
        // The scene returned here has no back-key handler and only the runtime's own scene as a
        // path root.
        return scene;
    }
    // Adopt takes over the loaded tree, which leaves menus.root moved from; use the returned
    // reference from here on.
    Engine::GameObject& manager = runtime.Scene().Adopt(std::move(menus.root));
    auto* menuManager = manager.GetComponent<MenuManager>();
    // Menus before popups: the order decides which root wins when both contain the same path.
    scene.pathRoots.emplace_back(menuManager->menuRoot.Get());
    scene.pathRoots.emplace_back(menuManager->popupRoot.Get());
    scene.onEscape = [] { return MenuManager::HandleBack(); };

    runtime.CreateObject("GameManager").AddComponent<Pleko::Core::GameManager>();
    runtime.CreateObject("WebServiceManager").AddComponent<AppServices::WebServiceManager>();
    runtime.CreateObject("DispatchManager").AddComponent<Pleko::Observer::DispatchManager>();
    AddFormReaders(runtime, options.camera);
    auto& context = runtime.CreateObject("AppContext").AddComponent<AppContext>();
    // These callbacks are stored here, not called. The settings come first in the list and
    // ConnectServices last, after the config and language managers have been asked for. Without a
    // config manager the form store is left without settings from here.
    context.requiredManagers = {
        [] {
            auto* config = AppConfigs::ConfigManager::Instance();
            if (config) OpticReads::FmtFileManager::UseSettings(config->Settings());
        },
        [] { Localizations::LanguageManager::Instance(); },
        [] { ConnectServices(); },
    };
    context.startCommands = {Pleko::Bind::CommandType::Of<Commands::RunAppCMD>(),
                             Pleko::Bind::CommandType::Of<Commands::GetFmtListCMD>()};
    return scene;
}

}  // namespace quembry
