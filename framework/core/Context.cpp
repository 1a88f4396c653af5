/*
 * Ties registration to the component's lifetime; the manager is stored at start because Instance()
 * returns null once the application quits.
 */
#include "framework/core/Context.h"

namespace Pleko::Core {

Command::CommandBinder* Context::CommandMap() const {
    auto* dispatcher = Dispatcher();
    return dispatcher ? &dispatcher->CommandMap() : nullptr;
}

void Context::Start() {
    _gameManager = GameManager::Instance();
    if (_gameManager) _gameManager->AddContext(*this);
    OnRegister();
}

void Context::OnDestroy() {
    if (_gameManager) _gameManager->RemoveContext(*this);
    OnRemove();
}

}  // namespace Pleko::Core
