#include "app/StartScene.h"

#include "engine/io/Paths.h"
#include "engine/io/Resources.h"
#include "framework/menus/MenuManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TemplateLoader.h"
#include "framework/utils/AppLogger.h"

namespace quembry {

namespace {

Engine::GameObject& StretchedChild(Engine::GameObject& parent, std::string name) {
    Engine::GameObject& child = parent.AddChild(std::move(name));
    child.AddComponent<Engine::RectTransform>().StretchToParent();
    return child;
}

}  // namespace

StartScene BuildStartScene(Engine::Runtime& runtime, const AppOptions&) {
    StartScene scene;
    Engine::GameObject& canvas = runtime.CreateObject("Canvas");
    canvas.AddComponent<Engine::RectTransform>().StretchToParent();
    Engine::GameObject& menuRoot = StretchedChild(canvas, "MenuRoot");
    Engine::GameObject& popupRoot = StretchedChild(canvas, "PopupRoot");
    scene.pathRoots = {&menuRoot, &popupRoot};
    scene.onEscape = [] { return Pleko::Extensions::MenuSystem::MenuManager::HandleBack(); };

    Engine::TemplateLoader loader(Engine::Paths::ResourcesDir());
    Engine::TemplateResult login = loader.Load("Menus/LoginMenu");
    if (login.ok()) {
        (login.info.isPopup ? popupRoot : menuRoot).Adopt(std::move(login.root));
        return scene;
    }
    // A login screen that exists but does not load says why, rather than looking absent.
    bool exists = Engine::Resources::Find("Menus/LoginMenu").has_value();
    Pleko::Utils::AppLogger::Warning("StartScene", login.Message());
    Engine::GameObject& note = StretchedChild(menuRoot, "NoScreens");
    auto& label = note.AddComponent<Engine::Label>();
    label.text = exists ? "The login screen could not be loaded:\n" + login.Message()
                        : "The application has no screens yet.";
    label.fontSize = exists ? 22 : 28;
    label.alignment = Engine::TextAnchor::MiddleCenter;
    label.color = Engine::Color{0.2f, 0.2f, 0.25f, 1};
    return scene;
}

}  // namespace quembry
