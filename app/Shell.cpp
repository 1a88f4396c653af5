/*
 * Prepares the data folder, an optional script and the display, then builds the scene and drives
 * it until something asks to quit, handing an exit code and message back to the caller. Each pass
 * of the loop polls input, ticks the runtime, lets the script take its steps and draws, and only
 * then decides whether to present and how long to sleep. The runtime, scene, renderer and input
 * objects live in an inner block, so they are gone before the display they draw on. Setup failures
 * return before the loop starts, with 2 for a script that does not load and 1 for the rest.
 */
#include "app/Shell.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <SDL.h>

#include "app/ScriptRunner.h"
#include "app/StartScene.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/io/Application.h"
#include "engine/io/Paths.h"
#include "engine/render/Display.h"
#include "engine/render/InputMapper.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutRebuilder.h"
#include "framework/utils/AppLogger.h"

namespace quembry {

namespace {

constexpr double kScriptFrame = 1.0 / 60;
// While nothing changes the loop still wakes this often, for timers and network answers.
constexpr int kIdleWakeMs = 100;

// Seconds on SDL's performance counter. The starting point is arbitrary, so only differences
// between two calls mean anything.
double Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Seconds per frame for the screen the window is on. A negative index, a failed query or a rate of
// 0 counts as 60, and the clamp keeps the result between 1/60 and 1/24: a 144 Hz screen gives
// 1/60, a 50 Hz one 0.02.
double FrameTime(SDL_Window* window) {
    SDL_DisplayMode mode;
    int index = SDL_GetWindowDisplayIndex(window);
    int rate = index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0 ? mode.refresh_rate : 0;
    return 1.0 / std::clamp(rate > 0 ? rate : 60, 24, 60);
}

// Walks the roots from last to first and takes the first one that is still alive and really
// contains the path, so a popup without that child does not hide a menu that has it. Null when no
// root has it.
Engine::GameObject* RootOf(const StartScene& scene, std::string_view path) {
    for (auto it = scene.pathRoots.rbegin(); it != scene.pathRoots.rend(); ++it)
        if (Engine::GameObject* root = it->Get(); root && root->Find(path)) return root;
    return nullptr;
}

}  // namespace

RunResult RunShell(const AppOptions& options) {
    Pleko::Utils::AppLogger::SetEnabled(options.log);
    if (!options.dataDir.empty()) Engine::Paths::SetDataDir(options.dataDir);
    if (!Engine::Paths::EnsureDataDir())
        return {1, "cannot create the data folder " + Engine::Paths::DataDir().string()};
    std::error_code ec;
    // create_directories also returns false when the folder already exists, so only a set error
    // code counts as a failure.
    if (!options.screenshotDir.empty() && !std::filesystem::create_directories(options.screenshotDir, ec) && ec)
        return {1, "cannot create the screenshot folder " + options.screenshotDir.string() + ": " + ec.message()};

    // Loaded before the display opens, so a script that cannot be used ends the run without a
    // window appearing.
    std::optional<ScriptRunner> script;
    if (!options.script.empty()) {
        std::string error;
        script = ScriptRunner::Load(options.script, error);
        if (!script) return {2, error};
    }

    std::string error;
    auto display = Engine::Display::Open({options.headless, options.width, options.height, "quembry"}, error);
    if (!display) return {1, error};

    Engine::Time::Reset();
    Engine::Application::ResetQuit();
    RunResult result;
    {
        Engine::Runtime runtime;
        // The hook holds a reference to the local runtime, which ties its use to this block.
        Engine::Application::SetQuitHook([&runtime] { runtime.Quit(); });
        StartScene scene = BuildStartScene(runtime, options);
        Engine::Renderer renderer(display->Sdl(), {.resourcesDir = Engine::Paths::ResourcesDir()});
        if (!renderer.Error().empty()) return {1, renderer.Error()};

        Engine::EventSystem events(runtime.Scene());
        Engine::InputMapper input(events, [&](float x, float y) { return display->WindowToCanvas(x, y); });
        input.onEscape = scene.onEscape;
        input.onPinch = scene.onPinch;

        ScriptRunner::Context context;
        context.events = &events;
        context.rootOf = [&scene](std::string_view path) { return RootOf(scene, path); };
        context.screenshotDir = options.screenshotDir.empty() ? std::filesystem::path(".") : options.screenshotDir;
        // A step may have changed the scene since the last layout, so the layout is rebuilt and a
        // whole frame drawn before the pixels are read back. Nothing is presented here. An empty
        // string means success.
        context.screenshot = [&](const std::filesystem::path& file) -> std::string {
            Engine::LayoutRebuilder::Rebuild(runtime.Scene());
            display->BeginFrame();
            renderer.Draw(runtime.Scene());
            std::vector<std::uint8_t> pixels;
            if (!display->ReadCanvas(pixels) ||
                !Engine::WritePng(file.string(), static_cast<int>(Engine::Canvas::width),
                                  static_cast<int>(Engine::Canvas::height), pixels))
                return "cannot write " + file.string();
            return {};
        };

        // Both conditions are needed: a script in a visible window follows the wall clock like a
        // normal run.
        bool fixedStep = options.headless && script;
        double frameTime = FrameTime(display->Window());
        double last = Now(), elapsed = 0;
        std::uint64_t shownSignature = 0;
        bool firstFrame = true;
        while (!runtime.QuitRequested()) {
            bool changed = firstFrame;
            SDL_Event event;
            // Handle stands left of the || so that it still runs when an earlier event has already
            // set changed; the other way round, later events would be dropped.
            while (SDL_PollEvent(&event)) {
                if (event.type == SDL_QUIT) runtime.Quit();
                else if (event.type == SDL_WINDOWEVENT) changed = true;
                else changed = input.Handle(event) || changed;
            }
            if (runtime.QuitRequested()) break;
            double now = Now();
            // A long stall, such as a dragged window or a suspended machine, counts as at most a
            // quarter of a second: a gap of 3 s advances the scene by 0.25 s.
            elapsed = fixedStep ? kScriptFrame : std::clamp(now - last, 0.0, 0.25);
            last = now;
            runtime.Tick(elapsed);
            // Steps see the scene after a frame: the first screens open while it starts.
            if (script) {
                ScriptRunner::Outcome outcome = script->Advance(context, elapsed);
                if (outcome == ScriptRunner::Outcome::Failed) {
                    result = {1, script->Message()};
                    break;
                }
                // Leaves result at its default, which is exit code 0 and no message.
                if (outcome == ScriptRunner::Outcome::Finished) break;
            }

            display->BeginFrame();
            renderer.Draw(runtime.Scene());
            // The signature is compared after drawing and catches changes that no event announced,
            // such as a timer or a network answer altering the scene.
            changed = changed || renderer.Signature() != shownSignature;
            shownSignature = renderer.Signature();
            firstFrame = false;
            // Without a screen there is nothing to present or wait for, so these frames run back
            // to back.
            if (options.headless) continue;
            if (changed) display->Present();
            if (changed) {
                // Input arriving meanwhile waits for the next frame, so a moving mouse cannot
                // push the loop past the frame rate.
                double rest = frameTime - (Now() - now);
                // With 1/60 s a frame and 5 ms of work, 11.67 ms remain and the cast cuts that to
                // a delay of 11 ms. A frame that overran does not wait.
                if (rest > 0) SDL_Delay(static_cast<Uint32>(rest * 1000));
            } else {
                // With a null event SDL leaves whatever arrived in the queue, so the poll at the
                // top of the next pass still receives it.
                SDL_WaitEventTimeout(nullptr, kIdleWakeMs);
            }
        }
        Engine::Application::SetQuitHook({});
        // Runs while the scene, renderer and input objects still exist; they are destroyed at the
        // end of the block, before the runtime itself.
        runtime.Shutdown();
    }
    return result;
}

}  // namespace quembry
