#pragma once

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

    void OnRegister() override;
};

}  // namespace quembry
