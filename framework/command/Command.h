#pragma once

#include "engine/core/Handle.h"
#include "framework/command/ICommand.h"
#include "framework/core/GameManager.h"
#include "framework/observer/DispatchManager.h"

namespace Pleko::Command {

// Base of the application's commands. A command is made for one dispatch and then dropped.
class Command : public ICommand {
public:
    Command() : _gameManager(Core::GameManager::Instance()) {}

    Core::GameManager* gameManager() const { return _gameManager.Get(); }
    Observer::DispatchManager* Dispatcher() const { return Observer::DispatchManager::Instance(); }

    void Execute(const Observer::ObserverParam&) override {}

private:
    Engine::Handle<Core::GameManager> _gameManager;
};

}  // namespace Pleko::Command
