/*
 * Keeps one process-wide State, made on first use, behind the static calls: the two hooks, the
 * quit flag and the cached device id. The id comes from the data folder, or is made and written
 * there, and is cached for that folder. An address is checked first, then goes to the hook if one
 * is set, else to a spawned xdg-open. Quitting raises a flag and calls the hook, and does not
 * itself end the process.
 */
#include "engine/io/Application.h"

#include "engine/io/AtomicFile.h"
#include "engine/io/Paths.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

#ifndef QUEMBRY_VERSION
#define QUEMBRY_VERSION "0.0.0"
#endif

extern char** environ;

namespace Engine {

namespace {

struct State {
    std::function<void(const std::string&)> openHook;
    std::function<void()> quitHook;
    bool quitRequested = false;
    // The folder deviceId belongs to; when the data folder changes, the cached id no longer
    // counts.
    std::filesystem::path deviceIdDir;
    std::string deviceId;
};

State& TheState() {
    static State state;
    return state;
}

std::string NewDeviceId() {
    std::random_device rd;
    std::string id;
    for (int i = 0; i < 4; ++i) {
        char part[9];
        // Each 32-bit draw is padded to 8 digits, so 0x1f becomes "0000001f" and four draws give
        // the 32 characters IsValidDeviceId demands. Without the padding a short id would be
        // rejected and replaced on the next run.
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(rd()));
        id += part;
    }
    return id;
}

bool IsValidDeviceId(const std::string& id) {
    return id.size() == 32 && std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isxdigit(c); });
}

bool IsOpenableUrl(const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool web = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
    const bool clean = std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
    return web && clean;
}

bool SpawnBrowser(const std::string& url) {
    std::string program = "xdg-open";
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    // Success means only that the process started; a later failure of xdg-open is not seen here.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
    // Reap the child so no zombie stays; the waiting thread touches nothing else.
    std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
    return true;
}

}  // namespace

std::string Application::Version() { return QUEMBRY_VERSION; }

std::string Application::DeviceUniqueIdentifier() {
    State& s = TheState();
    const auto dir = Paths::DataDir();
    if (!s.deviceId.empty() && s.deviceIdDir == dir) return s.deviceId;
    const auto file = dir / "device_id";
    std::string id;
    if (ReadWholeFile(file, id)) {
        while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back()))) id.pop_back();
    }
    // A failed read leaves the id empty, so a missing file and a damaged one both end here and get
    // a new id.
    if (!IsValidDeviceId(id)) {
        id = NewDeviceId();
        Paths::EnsureDataDir();
        WriteFileAtomically(file, id + "\n", 0600);
    }
    s.deviceIdDir = dir;
    s.deviceId = id;
    return id;
}

bool Application::OpenURL(const std::string& url) {
    if (!IsOpenableUrl(url)) return false;
    if (TheState().openHook) {
        TheState().openHook(url);
        return true;
    }
    return SpawnBrowser(url);
}

void Application::SetOpenURLHook(std::function<void(const std::string&)> hook) { TheState().openHook = std::move(hook); }

void Application::Quit() {
    State& s = TheState();
    // The flag goes up before the hook runs, so a hook that asks IsQuitRequested() gets true.
    s.quitRequested = true;
    if (s.quitHook) s.quitHook();
}

bool Application::IsQuitRequested() { return TheState().quitRequested; }

void Application::SetQuitHook(std::function<void()> hook) { TheState().quitHook = std::move(hook); }

void Application::ResetQuit() { TheState().quitRequested = false; }

}  // namespace Engine
