#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"

namespace Pleko::Extensions::Pooling {

// Loads the template object kept under a resource path; null when there is none. The loader owns
// the templates it hands out.
using TemplateLoader = std::function<Engine::GameObject*(const std::string& resourcePath)>;

}  // namespace Pleko::Extensions::Pooling
