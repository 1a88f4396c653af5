#include "framework/core/GameManager.h"

#include "engine/io/Application.h"
#include "engine/io/Paths.h"

namespace Pleko::Core {

// A second context of a registered type is not held: the first stays registered.
void GameManager::AddContext(IContext& controller) { _contexts.emplace(typeid(controller), &controller); }

void GameManager::RemoveContext(IContext& controller) {
    auto it = _contexts.find(typeid(controller));
    // Only the registered context leaves: a second one of the same type was never held.
    if (it != _contexts.end() && it->second == &controller) _contexts.erase(it);
}

void GameManager::InitServiceManager() {
    if (!setServiceActions) return;
    Engine::Handle<GameManager> self(this);
    setServiceActions([self] { if (self) self->CallServiceAction(); },
                      [self] { if (self) self->CompleteServiceAction(); });
}

void GameManager::CallServiceAction() {
    if (showLoadingAnimation) showLoadingAnimation();
}

void GameManager::CompleteServiceAction() {
    bool queueEmpty = !isServiceQueueEmpty || isServiceQueueEmpty();
    if (queueEmpty && hideLoadingAnimation) hideLoadingAnimation();
}

std::string GameManager::GetPath(const std::string& folderName) const {
    return Engine::Paths::DataDir().string() + "/" + folderName;
}

std::string GameManager::DeviceId() const { return Engine::Application::DeviceUniqueIdentifier(); }

}  // namespace Pleko::Core
