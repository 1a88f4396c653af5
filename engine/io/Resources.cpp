/*
 * Resolves a resource name to a file in the resource folder, trying .json before .txt, and reads
 * its text whole.
 */
#include "engine/io/Resources.h"

#include "engine/io/AtomicFile.h"
#include "engine/io/Paths.h"

namespace Engine {

std::optional<std::filesystem::path> Resources::Find(std::string_view name) {
    const auto base = Paths::ResourcesDir() / std::filesystem::path(name);
    for (const char* ext : {".json", ".txt"}) {
        auto file = base;
        // Appending keeps dots in the name: "v1.2" becomes "v1.2.json", where replacing the
        // extension would give "v1.json".
        file += ext;
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    const auto file = Find(name);
    if (!file) return std::nullopt;
    std::string text;
    if (!ReadWholeFile(*file, text)) return std::nullopt;
    return text;
}

}  // namespace Engine
