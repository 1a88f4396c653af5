#pragma once

#include <any>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/TemplateBinding.h"
#include "engine/ui/TemplateProperties.h"
#include "framework/core/ScriptOrder.h"
#include "framework/menus/InfoPopup.h"
#include "framework/menus/MenuBase.h"
#include "framework/menus/NotificationBase.h"
#include "framework/menus/ProcessPanel.h"

namespace Pleko::Extensions::MenuSystem {

// Keeps the live menus, opens them alone or on top, closes them, and owns the screen-wide
// overlays: loading animation, notifications with their dimming background, progress panel.
// Its objects are named on its scene template (see Configure).
class MenuManager : public Engine::Component, public Engine::ITemplateBindable {
public:
    Engine::Handle<InfoPopup> infoBox;
    Engine::Handle<NotificationBase> topNotify;
    Engine::Handle<NotificationBase> notificationPopup;
    Engine::Handle<Engine::GameObject> notifyBG;
    Engine::Handle<ProcessPanel> processMessageUI;
    Engine::Handle<Engine::GameObject> menuRoot;
    Engine::Handle<Engine::GameObject> popupRoot;
    std::vector<Engine::Handle<MenuBase>> activeList;
    std::vector<Engine::Handle<Engine::GameObject>> otherComponents;
    Engine::Handle<MenuBase> starterMenu;
    Engine::Handle<Engine::GameObject> loadingAnim;
    std::string currentMenuName;
    std::string prevMenuName;

    static inline Engine::Handle<MenuManager> instance;

    int ExecutionOrder() const override { return Core::ScriptOrders::MenuManager.Order; }
    void Start() override;
    void OnDestroy() override;

    static void OpenMenu(const std::string& menuName, MenuMode menuMode, const std::any& param = {});
    static void CloseMenu(const std::string& menuName, const std::any& param = {});
    static void CloseAllMenus();
    static void DestroyMenu(MenuBase& menu);

    static void OpenNotify(AppNotificationType notifyType, const std::string& message, double duration);
    static void OpenNotify(AppNotificationType notifyType, const std::string& message, bool autoClose);
    static void OpenNotify(AppNotificationType notifyType, const NotificationArg& arg);
    static void CloseNotify(AppNotificationType notifyType);
    static void ForceCloseNotifys();

    static void SetProcessBar(const std::string& message, float total);
    static void UpdateProcessBar(float process);

    static void ShowLoading();
    static void HideLoading();
    // The back key: the top popup, else the top menu, closes the way its close button does.
    static bool HandleBack();

    static MenuManager* Instance() { return instance.Get(); }
    static InfoPopup* InfoBox();
    static ProcessPanel* ProcessMessageUI();
    static Engine::GameObject* LoadingAnim();
    static std::string CurrentMenuName();
    static std::string PrevMenuName();
    // The live menu of that name, or null.
    static MenuBase* FindMenu(const std::string& menuName);

    void Bind(Engine::TemplateBinding& binding) override;
    static void Configure(MenuManager& manager, Engine::TemplateProperties& p);

private:
    MenuBase* CreateMenu(const std::string& menuName);
    NotificationBase* PanelOf(AppNotificationType notifyType);
    NotificationBase* PrepareNotify(AppNotificationType notifyType);
    void OnCloseNotify(AppNotificationType notifyType);

    std::vector<std::string> _otherComponentPaths;
};

// Registers the menu system's components with the template registry.
void RegisterMenuComponents(Engine::ComponentRegistry& registry);

}  // namespace Pleko::Extensions::MenuSystem
