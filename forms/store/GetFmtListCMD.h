#pragma once

#include "engine/async/Task.h"
#include "framework/command/Command.h"

namespace quembry::OpticReads {
class FmtFileManager;
}

namespace Commands {

// The start-up refresh of the FMT templates: the built-in copy, the service's list, the comparison with the
// stored list and the downloads. Runs in the background on the template store.
class GetFmtListCMD : public Pleko::Command::Command {
public:
    void Execute(const Pleko::Observer::ObserverParam& notify) override;

    // The refresh itself; it runs on `manager` and ends with it.
    static Engine::Task<> Refresh(quembry::OpticReads::FmtFileManager& manager);
};

}  // namespace Commands
