#include "framework/command/CommandBinder.h"

#include <algorithm>

namespace Pleko::Command {

void CommandBinder::ExecuteCommand(const Observer::ObserverParam& param) {
    if (!param.Key) return;
    auto binding = GetBind(*param.Key);
    if (!binding) return;
    auto& singleRun = binding->SingleRunList();
    auto flag = [&] { return std::find_if(singleRun.begin(), singleRun.end(), [&](auto& e) { return e.first == *param.Key; }); };
    if (auto it = flag(); it != singleRun.end() && it->second) return;
    // A copy: a command may bind or unbind while the list runs.
    auto commands = binding->Binded();
    for (auto& type : commands) type.create()->Execute(param);
    if (auto it = flag(); it != singleRun.end()) it->second = true;
}

}  // namespace Pleko::Command
