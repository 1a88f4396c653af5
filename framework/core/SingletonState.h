#pragma once

namespace Pleko::Core {

// Every singleton type registers how to clear its static state; each test starts a new runtime and
// calls ResetSingletons() first so that no instance or quitting flag leaks from the previous one.
void RegisterSingletonReset(void (*reset)());
void ResetSingletons();

}  // namespace Pleko::Core
