#pragma once

#include <filesystem>

namespace Engine {

// The two folders the application works with: the persistent data folder (writable, kept between runs) and the
// read-only resource folder (screen templates, word table, configuration, built-in templates).
class Paths {
public:
    // Defaults to $XDG_DATA_HOME/quembry, or ~/.local/share/quembry when XDG_DATA_HOME is not set.
    static std::filesystem::path DataDir();
    // Set from --data-dir; an empty path restores the default.
    static void SetDataDir(const std::filesystem::path& dir);
    // Creates the data folder (readable by the user alone) when missing; false when that fails.
    static bool EnsureDataDir();

    // Defaults to the resources/ folder of the installation.
    static std::filesystem::path ResourcesDir();
    static void SetResourcesDir(const std::filesystem::path& dir);

    static std::filesystem::path DefaultDataDir();
};

}  // namespace Engine
