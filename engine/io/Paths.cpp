/*
 * Answers where the data and resource folders are: each has an override that gives way to a
 * default while it is empty. Paths are worked out on every call, so a changed override or
 * environment takes effect at once.
 */
#include "engine/io/Paths.h"

#include <cstdlib>
#include <sys/stat.h>

#ifndef QUEMBRY_DEFAULT_RESOURCES_DIR
#define QUEMBRY_DEFAULT_RESOURCES_DIR "resources"
#endif

namespace Engine {

namespace {

std::filesystem::path& DataDirOverride() {
    static std::filesystem::path dir;
    return dir;
}

std::filesystem::path& ResourcesDirOverride() {
    static std::filesystem::path dir;
    return dir;
}

}  // namespace

std::filesystem::path Paths::DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (xdg && xdg[0] == '/') return std::filesystem::path(xdg) / "quembry";
    const char* home = std::getenv("HOME");
    // Without a usable HOME the temporary folder stands in, giving for instance
    // /tmp/.local/share/quembry.
    std::filesystem::path base = (home && home[0]) ? std::filesystem::path(home) : std::filesystem::temp_directory_path();
    return base / ".local" / "share" / "quembry";
}

std::filesystem::path Paths::DataDir() {
    const auto& dir = DataDirOverride();
    return dir.empty() ? DefaultDataDir() : dir;
}

void Paths::SetDataDir(const std::filesystem::path& dir) { DataDirOverride() = dir; }

bool Paths::EnsureDataDir() {
    const auto dir = DataDir();
    std::error_code ec;
    // A folder that already exists keeps its permissions; only one created below is narrowed to
    // its owner.
    if (std::filesystem::is_directory(dir, ec)) return true;
    // create_directories also returns false without an error when the folder is already there, for
    // instance because another process has just made it, so a second look decides.
    if (!std::filesystem::create_directories(dir, ec)) return std::filesystem::is_directory(dir, ec);
    ::chmod(dir.c_str(), 0700);
    return true;
}

std::filesystem::path Paths::ResourcesDir() {
    const auto& dir = ResourcesDirOverride();
    return dir.empty() ? std::filesystem::path(QUEMBRY_DEFAULT_RESOURCES_DIR) : dir;
}

void Paths::SetResourcesDir(const std::filesystem::path& dir) { ResourcesDirOverride() = dir; }

}  // namespace Engine
