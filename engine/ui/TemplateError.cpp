/*
 * Formats an error as file, node path if present, then problem.
 */
#include "engine/ui/TemplateError.h"

namespace Engine {

std::string TemplateError::ToString() const {
    std::string out = file + ": ";
    if (!nodePath.empty()) out += nodePath + ": ";
    return out + problem;
}

}  // namespace Engine
