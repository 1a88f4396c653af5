#pragma once

#include "framework/bind/Binder.h"
#include "framework/observer/ObserverParam.h"

namespace Pleko::Command {

class CommandBinder : public Bind::Binder {
public:
    // Runs a new instance of each command bound to param.Key, in binding order; a single-run
    // binding runs only on the first call.
    void ExecuteCommand(const Observer::ObserverParam& param);
};

}  // namespace Pleko::Command
