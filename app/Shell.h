#pragma once

#include <string>

#include "app/AppOptions.h"

namespace quembry {

struct RunResult {
    int exitCode = 0;
    // Why the run ended badly; empty otherwise.
    std::string message;
};

// Opens the window (or the offscreen display), builds the start scene and runs the frame
// loop until the application quits or the script ends. The loop follows the wall clock at
// up to 60 frames a second and sleeps while the picture does not change; a headless
// scripted run advances exactly 1/60 s a frame instead, so it plays the same every time.
RunResult RunShell(const AppOptions& options);

}  // namespace quembry
