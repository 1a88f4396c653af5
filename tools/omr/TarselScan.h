#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quembry::Tools::Omr {

// `quembry-omr scan --family tarsel`: one JSON line per picture with the layout, the identifier, the
// student number and the answers read by the rule of the marked sheet against `key`; with `out`, the
// marked and the evaluated sheet of each picture. Returns the exit code.
int ScanTarsel(const std::vector<std::string>& images, const std::optional<std::string>& key,
               const std::optional<std::filesystem::path>& out);

}  // namespace quembry::Tools::Omr
