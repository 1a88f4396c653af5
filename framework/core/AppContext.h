#pragma once

#include <functional>
#include <vector>

#include "framework/bind/CommandType.h"
#include "framework/core/Context.h"

namespace quembry {

// The application's context: wires the service client to the loading animation, binds the start
// key to the start commands as a single-run binding and dispatches it.
class AppContext : public Pleko::Core::Context {
public:
    // The commands bound to AppCMDKey::RunApp, run in this order on the first dispatch only.
    std::vector<Pleko::Bind::CommandType> startCommands;
    // Reads the managers the start commands rely on (configuration, service client), so that
    // they exist, created if the scene lacks them, before the commands run.
    std::vector<std::function<void()>> requiredManagers;

    void OnRegister() override;
};

}  // namespace quembry
