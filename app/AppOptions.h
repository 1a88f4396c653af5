#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quembry {

// What the command line asked for.
struct AppOptions {
    std::filesystem::path dataDir;  // empty: the default data folder
    std::string domain;             // empty: the configured institution address
    std::string templateService;    // empty: the configured template service
    std::string camera;             // a device number, a device file, or a picture/video file or folder
    bool headless = false;
    std::filesystem::path script;
    std::filesystem::path screenshotDir;  // empty: the current folder
    int width = 450;
    int height = 800;
    bool log = false;
};

// The outcome of reading the command line: options, a request for the usage text, or an error.
struct ParsedOptions {
    std::optional<AppOptions> options;
    bool help = false;
    std::string error;
};

ParsedOptions ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace quembry
