/*
 * Keeps the reset functions in a function-local static, so a registration during static
 * initialization finds the list built.
 */
#include "framework/core/SingletonState.h"

#include <vector>

namespace Pleko::Core {

namespace {
std::vector<void (*)()>& Resets() {
    static std::vector<void (*)()> resets;
    return resets;
}
}  // namespace

void RegisterSingletonReset(void (*reset)()) { Resets().push_back(reset); }

void ResetSingletons() {
    for (auto reset : Resets()) reset();
}

}  // namespace Pleko::Core
