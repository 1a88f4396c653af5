/*
 * Opens and closes menus by name, building each from its template when first needed and keeping it
 * hidden in activeList for reuse unless it is marked destroyOnClose. The static entry points reach
 * the manager through Instance() and do nothing without one. Opening and closing are announced on
 * the dispatcher before the menu itself changes, so a listener can still act on it, or even
 * destroy it, which is why handles are held across those calls. The same object also drives the
 * loading animation, the notification panels and the progress panel.
 */
#include "framework/menus/MenuManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/io/Paths.h"
#include "engine/ui/TemplateLoader.h"
#include "framework/menus/LoadingAnimation.h"
#include "framework/menus/PopupBase.h"
#include "framework/utils/AppLogger.h"

namespace Pleko::Extensions::MenuSystem {

using Utils::AppLogger;

void MenuManager::Start() {
    instance = this;
    for (auto& menu : activeList)
        if (menu) menu->gameObject().SetActive(false);
    for (auto* root : {menuRoot.Get(), popupRoot.Get()})
        if (root)
            for (auto& child : root->Children()) child->SetActive(false);
    for (auto& other : otherComponents)
        if (other) other->SetActive(false);
    // The callbacks capture nothing and look the manager up at each call, so they can outlive this
    // object without holding a dangling pointer.
    if (auto* gm = Core::GameManager::Instance()) {
        gm->showLoadingAnimation = [] { ShowLoading(); };
        gm->hideLoadingAnimation = [] { HideLoading(); };
    }
}

void MenuManager::OnDestroy() {
    // A second manager that goes away must not clear the pointer to the one in use.
    if (instance.Get() == this) instance = nullptr;
}

void MenuManager::ShowLoading() {
    if (auto* m = Instance(); m && m->loadingAnim) m->loadingAnim->SetActive(true);
}

void MenuManager::HideLoading() {
    if (auto* m = Instance(); m && m->loadingAnim) m->loadingAnim->SetActive(false);
}

MenuBase* MenuManager::FindMenu(const std::string& menuName) {
    auto* m = Instance();
    if (!m) return nullptr;
    // Handles of menus destroyed elsewhere can still be listed, so each is tested before use;
    // DestroyMenu sweeps the dead ones out.
    for (auto& menu : m->activeList)
        if (menu && menu->menuName == menuName) return menu.Get();
    return nullptr;
}

MenuBase* MenuManager::CreateMenu(const std::string& menuName) {
    std::string name = "Menus/" + menuName;
    auto file = Engine::Paths::ResourcesDir() / (name + ".json");
    // With an error code, a failed file check counts as a missing file instead of throwing.
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return nullptr;  // a menu without a screen is ignored
    Engine::TemplateResult loaded = Engine::TemplateLoader(Engine::Paths::ResourcesDir()).Load(name);
    if (!loaded.ok()) {
        AppLogger::Error("MenuManager", loaded.Message());
        return nullptr;
    }
    auto* menu = loaded.root->GetComponent<MenuBase>();
    if (!menu) {
        AppLogger::Error("MenuManager", name + ": the template names no menu class");
        return nullptr;
    }
    menu->isPopup = loaded.info.isPopup;
    menu->autoRemoveDispatches = loaded.info.autoRemoveDispatches;
    menu->destroyOnClose = loaded.info.destroyOnClose;
    // Popups fall back to menuRoot when no popupRoot is set.
    Engine::GameObject* parent = menu->isPopup && popupRoot ? popupRoot.Get() : menuRoot.Get();
    if (!parent) {
        AppLogger::Error("MenuManager", "no root to place " + menuName + " under");
        return nullptr;
    }
    // Hidden before it joins the tree, so the menu stays unseen until Open has run its first hook,
    // and OpenMenu is free to show it.
    loaded.root->SetActive(false);
    parent->Adopt(std::move(loaded.root));
    if (!menu->isPopup) {
        menu->menuName = menuName;
        menu->prevMenuName = prevMenuName;
    } else if (menu->menuName.empty()) {
        menu->menuName = menuName;
    }
    activeList.emplace_back(menu);
    return menu;
}

void MenuManager::OpenMenu(const std::string& menuName, MenuMode menuMode, const std::any& param) {
    auto* m = Instance();
    if (!m) return;
    ShowLoading();
    // This must precede the lookup, because closing may destroy the very menu asked for. In Single
    // mode a target that was visible is therefore closed and shown anew; in Additive mode it is
    // left as it is.
    if (menuMode == MenuMode::Single) CloseAllMenus();
    MenuBase* menu = FindMenu(menuName);
    if (!menu) {
        menu = m->CreateMenu(menuName);
        if (!menu) {
            HideLoading();
            return;
        }
    } else if (menu->IsVisible()) {
        HideLoading();
        return;
    }
    // Popups leave both names alone. Going from MainMenu to ExamMenu makes MainMenu the previous
    // name and ExamMenu the current one, even if a popup was opened in between.
    if (!menu->isPopup) {
        m->prevMenuName = m->currentMenuName;
        m->currentMenuName = menuName;
    }
    // A listener may destroy the menu during the dispatch; the handle then turns null, while the
    // plain pointer would dangle.
    Engine::Handle<MenuBase> opened(menu);
    if (auto* d = Observer::DispatchManager::Instance()) d->Dispatch(MenuManagerEvent::OpenMenu, menu);
    if (!opened) return;
    ShowLoading();
    menu->Open(param);
    // HandleBack searches from the last child, so this order makes the newest menu the first to
    // get the back key.
    if (opened) menu->gameObject().SetAsLastSibling();
}

void MenuManager::CloseMenu(const std::string& menuName, const std::any& param) {
    auto* m = Instance();
    if (!m) return;
    // An empty name means the current menu, which OpenMenu sets only for menus that are not
    // popups.
    MenuBase* menu = FindMenu(menuName.empty() ? m->currentMenuName : menuName);
    if (!menu) return;
    Engine::Handle<MenuBase> closing(menu);
    if (auto* d = Observer::DispatchManager::Instance()) d->Dispatch(MenuManagerEvent::CloseMenu, menu);
    // A listener may already have closed or destroyed the menu, and the hide hooks must not run a
    // second time.
    if (closing && closing->IsVisible()) {
        closing->Close(param);
        DestroyMenu(*closing);
    }
}

void MenuManager::DestroyMenu(MenuBase& menu) {
    auto* m = Instance();
    if (!m || !menu.destroyOnClose) return;
    // The entry leaves the list before the object is destroyed, so FindMenu cannot hand out a menu
    // that is about to go.
    std::erase_if(m->activeList, [&](auto& h) { return h.Get() == &menu || !h; });
    Engine::Destroy(&menu.gameObject());
}

void MenuManager::CloseAllMenus() {
    auto* m = Instance();
    if (!m) return;
    // Iterates over a copy because DestroyMenu erases from activeList, which would invalidate the
    // loop's iterators.
    auto copy = m->activeList;
    for (auto& menu : copy)
        if (menu && menu->IsVisible()) {
            menu->Close(std::any());
            if (menu) DestroyMenu(*menu);
        }
}

// Offers the back key to one menu only: the last visible child, with popupRoot searched before
// menuRoot. If that menu returns false, the ones beneath it are not asked.
bool MenuManager::HandleBack() {
    auto* m = Instance();
    if (!m) return false;
    for (auto* root : {m->popupRoot.Get(), m->menuRoot.Get()}) {
        if (!root) continue;
        for (int i = root->ChildCount() - 1; i >= 0; --i) {
            auto* menu = root->Child(i)->GetComponent<MenuBase>();
            if (menu && menu->IsVisible()) return menu->OnBackPressed();
        }
    }
    return false;
}

// Any type other than TopAlign uses the popup panel.
NotificationBase* MenuManager::PanelOf(AppNotificationType notifyType) {
    return notifyType == AppNotificationType::TopAlign ? topNotify.Get() : notificationPopup.Get();
}

NotificationBase* MenuManager::PrepareNotify(AppNotificationType notifyType) {
    if (notifyBG) notifyBG->SetActive(notifyType == AppNotificationType::Popup);
    NotificationBase* panel = PanelOf(notifyType);
    // Set again for each opening, because OnCloseNotify clears it.
    if (panel) panel->OnClose = [this](AppNotificationType t) { OnCloseNotify(t); };
    return panel;
}

void MenuManager::OnCloseNotify(AppNotificationType notifyType) {
    if (notifyBG) notifyBG->SetActive(false);
    if (auto* panel = PanelOf(notifyType)) panel->OnClose = nullptr;
}

// A whole number converts equally well to this double and to the bool of the next overload, so a
// duration is written 3.0, not 3.
void MenuManager::OpenNotify(AppNotificationType notifyType, const std::string& message, double duration) {
    if (auto* m = Instance())
        if (auto* panel = m->PrepareNotify(notifyType)) panel->Open(message, duration);
}

void MenuManager::OpenNotify(AppNotificationType notifyType, const std::string& message, bool autoClose) {
    if (auto* m = Instance())
        if (auto* panel = m->PrepareNotify(notifyType)) panel->Open(message, autoClose);
}

void MenuManager::OpenNotify(AppNotificationType notifyType, const NotificationArg& arg) {
    if (auto* m = Instance())
        if (auto* panel = m->PrepareNotify(notifyType)) panel->Open(arg);
}

void MenuManager::CloseNotify(AppNotificationType notifyType) {
    auto* m = Instance();
    if (!m) return;
    if (m->notifyBG) m->notifyBG->SetActive(false);
    if (auto* panel = m->PanelOf(notifyType)) panel->Close();
}

void MenuManager::ForceCloseNotifys() {
    auto* m = Instance();
    if (!m) return;
    if (m->notifyBG) m->notifyBG->SetActive(false);
    // Unlike CloseNotify, this leaves inactive panels alone, so their Close does not run.
    for (auto* panel : {m->topNotify.Get(), m->notificationPopup.Get()})
        if (panel && panel->gameObject().ActiveSelf()) panel->Close();
}

void MenuManager::SetProcessBar(const std::string& message, float total) {
    auto* m = Instance();
    if (!m || !m->processMessageUI) return;
    m->processMessageUI->gameObject().SetActive(true);
    m->processMessageUI->SetProcess(message, total);
    // The panel is reused, so progress left from an earlier task is reset.
    m->processMessageUI->UpdateProcess(0);
}

void MenuManager::UpdateProcessBar(float process) {
    if (auto* m = Instance(); m && m->processMessageUI) m->processMessageUI->UpdateProcess(process);
}

// Without a manager these getters return null or an empty string, so callers must check the
// pointers.
InfoPopup* MenuManager::InfoBox() { return Instance() ? Instance()->infoBox.Get() : nullptr; }
ProcessPanel* MenuManager::ProcessMessageUI() { return Instance() ? Instance()->processMessageUI.Get() : nullptr; }
Engine::GameObject* MenuManager::LoadingAnim() { return Instance() ? Instance()->loadingAnim.Get() : nullptr; }
std::string MenuManager::CurrentMenuName() { return Instance() ? Instance()->currentMenuName : std::string(); }
std::string MenuManager::PrevMenuName() { return Instance() ? Instance()->prevMenuName : std::string(); }

// Resolves the paths that Configure has read, so it must run after it; a path that yields no node
// is skipped.
void MenuManager::Bind(Engine::TemplateBinding& binding) {
    for (auto& path : _otherComponentPaths)
        if (auto* node = binding.Node(path)) otherComponents.emplace_back(node);
}

void MenuManager::Configure(MenuManager& manager, Engine::TemplateProperties& p) {
    p.Reference("infoBox", manager.infoBox);
    p.Reference("topNotify", manager.topNotify);
    p.Reference("notificationPopup", manager.notificationPopup);
    p.Reference("notifyBG", manager.notifyBG);
    p.Reference("processMessageUI", manager.processMessageUI);
    p.Reference("menuRoot", manager.menuRoot);
    p.Reference("popupRoot", manager.popupRoot);
    p.Reference("loadingAnim", manager.loadingAnim);
    p.Read("otherComponents", manager._otherComponentPaths);
}

void RegisterMenuComponents(Engine::ComponentRegistry& registry) {
    registry.Register<MenuManager>("MenuManager", &MenuManager::Configure);
    registry.Register<NotificationBase>("NotificationBase", &NotificationBase::Configure);
    // The lambda is needed because a pointer to a function taking NotificationBase& does not
    // convert to one taking ToolTipComp&.
    registry.Register<ToolTipComp>("ToolTipComp", [](ToolTipComp& t, Engine::TemplateProperties& p) {
        NotificationBase::Configure(t, p);
    });
    registry.Register<ProcessPanel>("ProcessPanel", &ProcessPanel::Configure);
    registry.Register<LoadingAnimation>("LoadingAnimation", &LoadingAnimation::Configure);
    registry.Register<InfoPopup>("InfoPopup");
}

}  // namespace Pleko::Extensions::MenuSystem
