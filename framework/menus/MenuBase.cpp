/*
 * Takes a menu through showing and hiding, with hooks before and after each change of the active
 * state, and removes it from the dispatcher's lists.
 */
#include "framework/menus/MenuBase.h"

#include "engine/core/GameObject.h"
#include "framework/menus/MenuManager.h"

namespace Pleko::Extensions::MenuSystem {

void MenuBase::Open(const std::any& param) {
    MenuManager::ShowLoading();
    openParam = param;
    // Hiding first lets OnShowBefore fill the menu unseen, even if the object was active.
    gameObject().SetActive(false);
    MenuManager::HideLoading();
    OnShowBefore(param);
    gameObject().SetActive(true);
    // Passes the member, not param, so a value OnShowBefore puts in openParam arrives here.
    OnShowAfter(openParam);
}

void MenuBase::Close(const std::any& param) {
    closeParam = param;
    RemoveDispatches();
    OnHideBefore(param);
    gameObject().SetActive(false);
    OnHideAfter(closeParam);
}

void MenuBase::RemoveDispatches() {
    if (Observer::DispatchManager::IsApplicationQuit() || !autoRemoveDispatches || dispatchKeys.empty()) return;
    RemoveAllDispatches();
}

void MenuBase::RemoveAllDispatches() {
    // Checked first because Instance() would log a warning during quit.
    if (Observer::DispatchManager::IsApplicationQuit()) return;
    if (auto* dispatcher = Observer::DispatchManager::Instance()) dispatcher->RemoveAllListeners(*this);
}

bool MenuBase::IsVisible() const { return gameObject().ActiveInHierarchy(); }

void MenuBase::OnDestroy() {
    // The dispatcher keeps plain pointers: a destroyed menu must never stay listed.
    if (!dispatchKeys.empty()) RemoveAllDispatches();
}

}  // namespace Pleko::Extensions::MenuSystem
