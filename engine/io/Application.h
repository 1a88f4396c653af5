#pragma once

#include <functional>
#include <string>

namespace Engine {

// What the application knows about itself and the few things it asks of the desktop.
class Application {
public:
    // The version text of the build ("0.1.0").
    static std::string Version();

    // A random identifier made on first use and kept in the data folder (device_id), the same on every later run.
    static std::string DeviceUniqueIdentifier();

    // Opens an http or https address in the browser (xdg-open, started without a shell). Other schemes and
    // addresses with control characters are refused, since the address may come from outside. False when the
    // address is refused or the browser could not be started.
    static bool OpenURL(const std::string& url);
    // Tests capture the address instead of starting a browser; an empty hook restores xdg-open.
    static void SetOpenURLHook(std::function<void(const std::string&)> hook);

    // Asks the application to end; the frame loop reads IsQuitRequested() or is told through the quit hook.
    static void Quit();
    static bool IsQuitRequested();
    static void SetQuitHook(std::function<void()> hook);
    // Clears the request (a new run in tests).
    static void ResetQuit();
};

}  // namespace Engine
