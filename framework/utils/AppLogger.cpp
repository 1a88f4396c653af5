/*
 * Writes finished log lines and turns type information into short class names. The header's Write
 * checks the enabled flag before a line is built, so Emit does not test it again. The flag and the
 * sink are shared by the whole program through State().
 */
#include "framework/utils/AppLogger.h"

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>

namespace Pleko::Utils {

namespace {

struct LoggerState {
    bool enabled = false;
    AppLogger::Sink sink;
};

// The static local is built on first use, so a log call during another file's static
// initialisation finds it ready.
LoggerState& State() {
    static LoggerState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "";
}

}  // namespace

void AppLogger::SetEnabled(bool enabled) { State().enabled = enabled; }

bool AppLogger::IsEnabled() { return State().enabled; }

void AppLogger::SetSink(Sink sink) { State().sink = std::move(sink); }

void AppLogger::Emit(LogLevel level, const std::string& line) {
    if (State().sink) {
        State().sink(level, line);
        return;
    }
    std::fprintf(stderr, "%s: %s\n", LevelName(level), line.c_str());
}

std::string AppLogger::ClassName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Drop namespaces but keep template arguments whole.
    const auto angle = name.find('<');
    // Searching back from the '<' ignores colons inside the arguments: a::List<b::Item> becomes
    // List<b::Item>.
    const auto colon = name.rfind("::", angle);
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace Pleko::Utils
