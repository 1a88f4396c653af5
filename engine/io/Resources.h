#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Text resources of the read-only resource folder, named by their path without extension
// ("Data/Languages/TR" finds Data/Languages/TR.json, else Data/Languages/TR.txt).
class Resources {
public:
    // The file's text, or nothing when no such resource exists. Logs nothing: the caller decides what a missing
    // resource means.
    static std::optional<std::string> LoadText(std::string_view name);
    // The file a name resolves to, or nothing.
    static std::optional<std::filesystem::path> Find(std::string_view name);
};

}  // namespace Engine
