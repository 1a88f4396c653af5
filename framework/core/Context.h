#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "framework/command/CommandBinder.h"
#include "framework/core/GameManager.h"
#include "framework/core/IContext.h"
#include "framework/core/ScriptOrder.h"
#include "framework/observer/DispatchManager.h"

namespace Pleko::Core {

// An application context: registered with GameManager from its start to its destruction, where it
// binds the application's commands (OnRegister) and lets them go (OnRemove).
class Context : public Engine::Component, public IContext {
public:
    int ExecutionOrder() const override { return ScriptOrders::Context.Order; }

    GameManager* gameManager() const { return _gameManager.Get(); }
    Observer::DispatchManager* Dispatcher() const { return Observer::DispatchManager::Instance(); }
    // Null once the dispatcher is gone.
    Command::CommandBinder* CommandMap() const;

    virtual void OnRegister() {}
    virtual void OnRemove() {}

    void Start() override;
    void OnDestroy() override;

private:
    Engine::Handle<GameManager> _gameManager;
};

}  // namespace Pleko::Core
