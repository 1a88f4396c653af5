#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/HandlerTable.h"
#include "engine/ui/TemplateBinding.h"
#include "framework/core/GameManager.h"
#include "framework/observer/DispatchManager.h"
#include "framework/observer/IObserver.h"

namespace Pleko::Extensions::MenuSystem {

enum class MenuMode { Single = 0, Additive = 1 };

enum class MenuManagerEvent { ChangeMenu = 0, OpenMenu = 1, CloseMenu = 2 };

// A screen built from a template. Subclasses find their widgets in Bind (once, fallibly) and
// offer the handlers their template names in RegisterHandlers.
class AbsMenu : public Engine::Component,
                public Observer::IObserver,
                public Engine::ITemplateBindable,
                public Engine::IHandlerSource {
public:
    std::string menuName;
    std::string prevMenuName;
    std::vector<Observer::DispatchKey> dispatchKeys;
    bool isPopup = false;
    bool autoRemoveDispatches = false;
    bool destroyOnClose = false;
    std::any openParam;
    std::any closeParam;

    Core::GameManager* gameManager() const { return Core::GameManager::Instance(); }
    Observer::DispatchManager* Dispatcher() const { return Observer::DispatchManager::Instance(); }

    std::vector<Observer::DispatchKey>& DispatchKeys() override { return dispatchKeys; }
    void OnHandlerObserver(const Observer::ObserverParam& e, const Observer::Callback& callBack) override {
        callBack(e);
    }
    virtual void OnShowBefore(const std::any& e) = 0;
    virtual void OnShowAfter(const std::any& e) = 0;
    virtual void OnHideBefore(const std::any& e) = 0;
    virtual void OnHideAfter(const std::any& e) = 0;

    void Bind(Engine::TemplateBinding&) override {}
    void RegisterHandlers(Engine::HandlerTable&) override {}
};

class MenuBase : public AbsMenu {
public:
    int MenuType = 0;
    int PrevMenuType = 0;

    void OnShowBefore(const std::any&) override {}
    void OnShowAfter(const std::any&) override {}
    void OnHideBefore(const std::any&) override {}
    void OnHideAfter(const std::any&) override {}

    void Open(const std::any& param);
    void Close(const std::any& param);
    void RemoveDispatches();
    void RemoveAllDispatches();

    // The back key (Escape on a desktop): true when the menu handled it the way its close
    // button does. Menus without a close button leave it alone.
    virtual bool OnBackPressed() { return false; }

    bool IsVisible() const;
    void OnDestroy() override;
};

}  // namespace Pleko::Extensions::MenuSystem
