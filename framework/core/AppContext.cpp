/*
 * Prepares the managers and binds the start commands before dispatching their key, so the commands
 * find both in place when they run.
 */
#include "framework/core/AppContext.h"

#include "framework/core/AppCMDKey.h"

namespace quembry {

void AppContext::OnRegister() {
    if (auto* game = gameManager()) game->InitServiceManager();
    for (auto& touch : requiredManagers) touch();
    auto* commandMap = CommandMap();
    if (!commandMap) return;
    auto binding = commandMap->Bind(AppCMDKey::RunApp);
    for (auto& command : startCommands) binding->To(command);
    binding->SingleRun();
    Dispatcher()->Dispatch(AppCMDKey::RunApp);
}

}  // namespace quembry
