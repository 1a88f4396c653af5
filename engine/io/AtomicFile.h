#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace Engine {

// Replaces the whole content of `path` with `data`: the bytes go to a temporary file beside it, which is flushed to
// disk and renamed over the target, so a reader sees either the old or the new content, never a mix or a half.
// `mode` is the permission of the new file (0600 for secrets). On failure `error` (when given) says why and the
// target is left as it was.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view data, mode_t mode = 0644,
                         std::string* error = nullptr);

// The whole content of a file, or nothing when it cannot be opened.
bool ReadWholeFile(const std::filesystem::path& path, std::string& out);

}  // namespace Engine
