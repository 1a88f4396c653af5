#pragma once

#include "framework/command/Command.h"

namespace Commands {

// The start command: restores the stored session, loads the classic form catalogue and opens
// the login screen with the session (or nothing).
class RunAppCMD : public Pleko::Command::Command {
public:
    void Execute(const Pleko::Observer::ObserverParam& notify) override;
};

}  // namespace Commands
