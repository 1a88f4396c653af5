#pragma once

#include "engine/ui/ComponentRegistry.h"

namespace quembry::Home {

// Registers the login and main menu screens and their components with the template registry.
void RegisterHomeComponents(Engine::ComponentRegistry& registry);

}  // namespace quembry::Home
