/*
 * Lets the binder create and run commands without knowing their classes.
 */
#pragma once

#include "framework/observer/ObserverParam.h"

namespace Pleko::Command {

class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void Execute(const Observer::ObserverParam& notify) = 0;
};

}  // namespace Pleko::Command
