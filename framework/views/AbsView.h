#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "framework/core/GameManager.h"
#include "framework/observer/DispatchManager.h"
#include "framework/observer/IObserver.h"

namespace Pleko::Views {

// A component of a screen that takes part in the dispatcher's observer protocol. Its lifecycle
// steps are the engine's: created (Awake), shown (OnEnable), hidden (OnDisable), destroyed (OnDestroy).
class AbsView : public Engine::Component, public Observer::IObserver {
public:
    std::vector<Observer::DispatchKey> dispatchKeys;
    // Set on the template: drop the view's listeners whenever it is hidden or destroyed.
    bool autoRemoveDispatches = false;

    Core::GameManager* gameManager() const { return Core::GameManager::Instance(); }
    Observer::DispatchManager* Dispatcher() const { return Observer::DispatchManager::Instance(); }

    std::vector<Observer::DispatchKey>& DispatchKeys() override { return dispatchKeys; }
    void OnHandlerObserver(const Observer::ObserverParam& param, const Observer::Callback& callBack) override {
        callBack(param);
    }
};

}  // namespace Pleko::Views
