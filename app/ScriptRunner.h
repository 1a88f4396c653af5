#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Models.h"

namespace quembry {

// One step of a script: a JSON object with one key.
struct ScriptStep {
    enum class Kind { Tap, TapAt, Type, WaitFrames, WaitSeconds, WaitShown, WaitHidden, AssertShown, AssertHidden, AssertText, Screenshot, Quit };

    Kind kind = Kind::Quit;
    std::string path;
    std::string text;      // typed text, expected text, or screenshot name
    bool contains = false;  // assertText: "contains" instead of "equals"
    Engine::Vector2 point;
    int frames = 0;
    double seconds = 0;  // wait, or the time-out of waitShown and waitHidden
    std::string source;  // the step as written, for messages
};

// Runs the steps of a script against the running scene, a frame at a time: taps, typing,
// waits, checks and screenshots. A failing step stops the run with a message naming the
// step and what was found.
class ScriptRunner {
public:
    // What the runner acts on.
    struct Context {
        Engine::EventSystem* events = nullptr;
        // The root under which a path resolves (its first name is a child of it); null when
        // no root has it.
        std::function<Engine::GameObject*(std::string_view path)> rootOf;
        // Draws the current state and writes it as a PNG; the problem, empty when fine.
        std::function<std::string(const std::filesystem::path& file)> screenshot;
        std::filesystem::path screenshotDir;
    };
    enum class Outcome { Running, Finished, Failed };

    // Reads a script file; null with `error` set when it is not a list of valid steps.
    static std::optional<ScriptRunner> Load(const std::filesystem::path& file, std::string& error);
    static std::optional<ScriptRunner> Parse(std::string_view json, std::string& error);

    // Runs the steps that can run now. `elapsed` is the time of the frame that ran since the
    // last call. Action steps (tap, type) take a frame each, so the screen can answer.
    Outcome Advance(Context& context, double elapsed);
    // Why the run failed.
    const std::string& Message() const { return _message; }

private:
    enum class Step { Done, Wait, Fail };
    explicit ScriptRunner(std::vector<ScriptStep> steps) : _steps(std::move(steps)) {}
    Step Run(Context& context, const ScriptStep& step, double elapsed, bool& endFrame);
    Step Fail(std::string found);
    Engine::GameObject* Find(Context& context, const std::string& path) const;
    static std::string Describe(const Engine::GameObject* node, const std::string& path);
    static std::optional<std::string> TextOf(const Engine::GameObject& node);

    std::vector<ScriptStep> _steps;
    std::size_t _next = 0;
    bool _started = false;  // the current step has begun waiting
    double _waited = 0;
    int _framesLeft = 0;
    std::string _message;
};

}  // namespace quembry
