/*
 * Reads a JSON script into a list of steps and plays it against the scene. Load and Parse check
 * the whole script before a runner exists, so a mistake in the last step is reported before the
 * first one acts. The caller then calls Advance once per frame: it runs steps until one has to
 * wait, uses up the frame, fails or ends the script. The position and the wait counters live in
 * the runner between calls, and Fail leaves the message that explains a stop.
 */
#include "app/ScriptRunner.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"

namespace quembry {

namespace {

using nlohmann::json;
using Kind = ScriptStep::Kind;

// In seconds; used by waitShown and waitHidden steps that give no timeout.
constexpr double kDefaultTimeout = 10;

// Reads one step; the problem, empty when fine.
std::string ReadStep(const json& item, ScriptStep& step) {
    // The test for an empty object must come first, since the next line reads the first key.
    if (!item.is_object() || item.empty()) return "a step must be an object with one key";
    std::string key = item.begin().key();
    // The JSON library keeps object keys sorted, so in {"timeout": 5, "waitShown": "A"} the first
    // key is "timeout". These two tests find the real command wherever it stands.
    if (item.contains("waitShown")) key = "waitShown";
    if (item.contains("waitHidden")) key = "waitHidden";
    bool waits = key == "waitShown" || key == "waitHidden";
    // Two keys are allowed only for a wait with a timeout. A step with both waitShown and
    // waitHidden is refused here because its second key is not "timeout".
    if (item.size() != 1 && !(waits && item.size() == 2 && item.contains("timeout")))
        return "a step must have one key";
    const json& v = item.at(key);
    auto text = [&](std::string& out) {
        if (!v.is_string()) return false;
        out = v.get<std::string>();
        return true;
    };
    if (key == "tap") {
        step.kind = Kind::Tap;
        if (!text(step.path)) return "\"tap\" needs a node path";
    } else if (key == "tapAt") {
        step.kind = Kind::TapAt;
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            return "\"tapAt\" needs [x, y] in canvas coordinates";
        step.point = {v[0].get<float>(), v[1].get<float>()};
    } else if (key == "type") {
        step.kind = Kind::Type;
        if (!text(step.text)) return "\"type\" needs a text";
    } else if (key == "wait") {
        // Zero is allowed and makes the step finish at once. A negative or fractional frame count
        // falls through to the error.
        if (v.is_object() && v.size() == 1 && v.contains("frames") && v["frames"].is_number_integer() &&
            v["frames"].get<int>() >= 0) {
            step.kind = Kind::WaitFrames;
            step.frames = v["frames"].get<int>();
        } else if (v.is_object() && v.size() == 1 && v.contains("seconds") && v["seconds"].is_number() &&
                   v["seconds"].get<double>() >= 0) {
            step.kind = Kind::WaitSeconds;
            step.seconds = v["seconds"].get<double>();
        } else {
            return "\"wait\" needs {\"frames\": N} or {\"seconds\": S}";
        }
    } else if (waits) {
        step.kind = key == "waitShown" ? Kind::WaitShown : Kind::WaitHidden;
        if (!text(step.path)) return "\"" + key + "\" needs a node path";
        step.seconds = kDefaultTimeout;
        if (item.contains("timeout")) {
            if (!item["timeout"].is_number() || item["timeout"].get<double>() < 0)
                return "\"timeout\" needs a number of seconds";
            step.seconds = item["timeout"].get<double>();
        }
    } else if (key == "assertShown" || key == "assertHidden") {
        step.kind = key == "assertShown" ? Kind::AssertShown : Kind::AssertHidden;
        if (!text(step.path)) return "\"" + key + "\" needs a node path";
    } else if (key == "assertText") {
        step.kind = Kind::AssertText;
        // With exactly two keys, one of them "path", only one of "equals" and "contains" can be
        // there, so the choice made below is never ambiguous.
        if (!v.is_object() || !v.contains("path") || !v["path"].is_string() || v.size() != 2 ||
            !((v.contains("equals") && v["equals"].is_string()) || (v.contains("contains") && v["contains"].is_string())))
            return "\"assertText\" needs {\"path\": ..., \"equals\": ...} or {\"path\": ..., \"contains\": ...}";
        step.path = v["path"].get<std::string>();
        step.contains = v.contains("contains");
        step.text = v[step.contains ? "contains" : "equals"].get<std::string>();
    } else if (key == "screenshot") {
        step.kind = Kind::Screenshot;
        // A plain name: the file stays inside the screenshot folder.
        if (!text(step.text) || step.text.empty() || step.text.find('/') != std::string::npos ||
            step.text.find('\\') != std::string::npos || step.text.starts_with("."))
            return "\"screenshot\" needs a plain file name without folders";
    } else if (key == "quit") {
        // The value of "quit" is not looked at, so any will do.
        step.kind = Kind::Quit;
    } else {
        return "unknown step \"" + key + "\"";
    }
    return {};
}

}  // namespace

std::optional<ScriptRunner> ScriptRunner::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the script " + file.string();
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto runner = Parse(text.str(), error);
    // Puts the file name before the message from Parse, which knows only the text.
    if (!runner) error = file.string() + ": " + error;
    return runner;
}

std::optional<ScriptRunner> ScriptRunner::Parse(std::string_view text, std::string& error) {
    // With exceptions switched off, broken JSON comes back as a discarded value, so it shares the
    // error for a document that is not an array.
    json document = json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_array()) {
        error = "a script is a JSON array of steps";
        return std::nullopt;
    }
    std::vector<ScriptStep> steps;
    // An empty array is valid and gives a runner that finishes on its first Advance.
    for (std::size_t i = 0; i < document.size(); ++i) {
        ScriptStep step;
        step.source = document[i].dump();
        std::string problem = ReadStep(document[i], step);
        if (!problem.empty()) {
            // Steps are numbered from 1 in messages, here and in Fail.
            error = "step " + std::to_string(i + 1) + " " + step.source + ": " + problem;
            return std::nullopt;
        }
        steps.push_back(std::move(step));
    }
    return ScriptRunner(std::move(steps));
}

// A step that waits leaves the position alone, so the next call resumes it. Steps that need no
// frame, such as checks, run one after another in the same call. Quit does not move the position
// either, so calling again after it gives Finished again.
ScriptRunner::Outcome ScriptRunner::Advance(Context& context, double elapsed) {
    while (_next < _steps.size()) {
        const ScriptStep& step = _steps[_next];
        if (step.kind == Kind::Quit) return Outcome::Finished;
        bool endFrame = false;
        Step result = Run(context, step, elapsed, endFrame);
        if (result == Step::Fail) return Outcome::Failed;
        if (result == Step::Wait) return Outcome::Running;
        ++_next;
        // Must be cleared with each move, or a following wait step would take over the counters of
        // the one before.
        _started = false;
        if (endFrame) return Outcome::Running;
    }
    return Outcome::Finished;
}

// Uses the current position for the number and source, so it must be called before Advance moves
// on.
ScriptRunner::Step ScriptRunner::Fail(std::string found) {
    _message = "step " + std::to_string(_next + 1) + " " + _steps[_next].source + " failed: " + std::move(found);
    return Step::Fail;
}

Engine::GameObject* ScriptRunner::Find(Context& context, const std::string& path) const {
    Engine::GameObject* root = context.rootOf ? context.rootOf(path) : nullptr;
    return root ? root->Find(path) : nullptr;
}

// Walks from the node up to its root and names the nearest inactive object, since a node that is
// active itself is still hidden by an inactive parent.
std::string ScriptRunner::Describe(const Engine::GameObject* node, const std::string& path) {
    if (!node) return "there is no node '" + path + "'";
    for (const Engine::GameObject* o = node; o; o = o->Parent())
        if (!o->ActiveSelf()) return "'" + path + "' is hidden ('" + o->Name() + "' is inactive)";
    return "'" + path + "' is shown";
}

// Inputs and dropdowns are tried before labels, so their current value is returned and not the
// text of some label on or under them. No value means that no text was found, which differs from
// an empty text.
std::optional<std::string> ScriptRunner::TextOf(const Engine::GameObject& node) {
    if (auto* input = node.GetComponent<Engine::InputField>()) return input->text();
    if (auto* dropdown = node.GetComponent<Engine::Dropdown>()) return dropdown->CaptionText();
    auto* label = node.GetComponent<Engine::Label>();
    // A button or row shows the text of the first label under it.
    if (!label) label = node.GetComponentInChildren<Engine::Label>(true);
    if (!label) return std::nullopt;
    // Formatting tags are removed, so a script states the text without them.
    return label->richText ? Engine::StripRichText(label->text) : label->text;
}

ScriptRunner::Step ScriptRunner::Run(Context& context, const ScriptStep& step, double elapsed, bool& endFrame) {
    switch (step.kind) {
        case Kind::Tap: {
            Engine::GameObject* root = context.rootOf ? context.rootOf(step.path) : nullptr;
            if (!root) return Fail("there is no node '" + step.path + "'");
            Engine::InputResult r = context.events->Tap(*root, step.path);
            if (!r.status) return Fail(r.message);
            // Set only after the tap succeeds. It ends this call to Advance, so the next step sees
            // the scene after another frame.
            endFrame = true;
            return Step::Done;
        }
        case Kind::TapAt: {
            Engine::InputResult r = context.events->TapAt(step.point);
            if (!r.status) return Fail(r.message);
            endFrame = true;
            return Step::Done;
        }
        case Kind::Type: {
            Engine::InputResult r = context.events->Type(step.text);
            if (!r.status) return Fail(r.message);
            endFrame = true;
            return Step::Done;
        }
        case Kind::WaitFrames:
            // The first call only loads the counter, and each later call takes one off. With 2
            // frames the calls leave 2, 1 and 0, so the step ends on the third call.
            if (!_started) {
                _started = true;
                _framesLeft = step.frames;
            } else {
                --_framesLeft;
            }
            return _framesLeft <= 0 ? Step::Done : Step::Wait;
        case Kind::WaitSeconds:
            // The first call starts the clock without adding elapsed, because that frame ran
            // before the wait began. Waiting 0.5 s with frames of 0.2 s counts 0, 0.2, 0.4 and 0.6
            // and ends on the fourth call.
            if (!_started) {
                _started = true;
                _waited = 0;
            } else {
                _waited += elapsed;
            }
            // The small margin absorbs rounding: ten frames of 0.1 s add up to slightly less than
            // 1, and without it a wait of 1 s would take an eleventh.
            return _waited + 1e-9 >= step.seconds ? Step::Done : Step::Wait;
        case Kind::WaitShown:
        case Kind::WaitHidden: {
            if (!_started) {
                _started = true;
                _waited = 0;
            } else {
                _waited += elapsed;
            }
            Engine::GameObject* node = Find(context, step.path);
            // A node that does not exist counts as hidden, so waitHidden accepts it.
            bool shown = node && node->ActiveInHierarchy();
            // Tested before the time-out, so a timeout of 0 still gets one look and a change in
            // the last frame still counts.
            if (shown == (step.kind == Kind::WaitShown)) return Step::Done;
            if (_waited + 1e-9 >= step.seconds) {
                std::ostringstream after;
                after << Describe(node, step.path) << " after " << step.seconds << " s";
                return Fail(after.str());
            }
            return Step::Wait;
        }
        case Kind::AssertShown:
        case Kind::AssertHidden: {
            Engine::GameObject* node = Find(context, step.path);
            bool shown = node && node->ActiveInHierarchy();
            // Looks once and does not wait; a screen that needs time to change calls for waitShown
            // or waitHidden first.
            if (shown == (step.kind == Kind::AssertShown)) return Step::Done;
            return Fail(Describe(node, step.path));
        }
        case Kind::AssertText: {
            Engine::GameObject* node = Find(context, step.path);
            // The node must exist but need not be visible, so the text of a hidden node can be
            // checked too.
            if (!node) return Fail(Describe(node, step.path));
            std::optional<std::string> text = TextOf(*node);
            if (!text) return Fail("'" + step.path + "' shows no text");
            bool ok = step.contains ? text->find(step.text) != std::string::npos : *text == step.text;
            if (ok) return Step::Done;
            // Written as a JSON string, so quotes and line breaks in the text show up escaped in
            // the message.
            return Fail("the text of '" + step.path + "' is " + nlohmann::json(*text).dump());
        }
        case Kind::Screenshot: {
            std::filesystem::path file = context.screenshotDir / (step.text + ".png");
            // A context without a screenshot function fails the step instead of passing over it.
            // The frame is not ended, so the next step runs in the same call.
            std::string problem = context.screenshot ? context.screenshot(file) : "screenshots are not available";
            if (!problem.empty()) return Fail(problem);
            return Step::Done;
        }
        // Advance stops at a Quit step before it calls Run; the case completes the switch.
        case Kind::Quit:
            return Step::Done;
    }
    return Step::Done;
}

}  // namespace quembry
