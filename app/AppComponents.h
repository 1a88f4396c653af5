#pragma once

#include "engine/ui/ComponentRegistry.h"

namespace quembry {

// Registers every component type the application's templates may name.
void RegisterAppComponents(Engine::ComponentRegistry& registry);

}  // namespace quembry
