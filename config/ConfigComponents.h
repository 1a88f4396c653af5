#pragma once

#include "engine/ui/ComponentRegistry.h"

namespace quembry::AppConfigs {

// Registers the theme, colour-state and localization components with the template registry.
void RegisterConfigComponents(Engine::ComponentRegistry& registry);

}  // namespace quembry::AppConfigs
