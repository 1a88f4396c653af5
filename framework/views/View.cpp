#include "framework/views/View.h"

namespace Pleko::Views {

void View::RemoveDispatches() {
    if (!autoRemoveDispatches || dispatchKeys.empty()) return;
    RemoveAllDispatches();
}

void View::RemoveAllDispatches() {
    if (Observer::DispatchManager::IsApplicationQuit()) return;
    if (auto* dispatcher = Dispatcher()) dispatcher->RemoveAllListeners(*this);
}

void View::Awake() { OnRegister(); }

void View::OnDisable() {
    RemoveDispatches();
    OnRemove();
}

void View::OnDestroy() {
    RemoveDispatches();
    OnRemove();
    // The dispatcher holds a plain pointer to its observers: a destroyed view must not stay listed,
    // whatever its switch says, or the next dispatch of its keys would call into freed memory.
    if (!dispatchKeys.empty()) RemoveAllDispatches();
}

}  // namespace Pleko::Views
