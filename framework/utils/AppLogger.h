#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace Pleko::Utils {

enum class LogLevel { Info, Warning, Error };

// The logging facade. Lines are "[" + tag + "]" followed by a blank and the text of each argument ("null" for a
// missing one). The tag is a text, or the class name of an object passed in its place. Logging is off by default
// (the delivered application writes nothing); SetEnabled(true), the application's --log switch, writes the lines
// to standard error, or to the sink when one is set. Never pass a token or a password.
class AppLogger {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    template <class Tag, class... Args>
    static void Info(const Tag& tag, const Args&... args) { Write(LogLevel::Info, tag, args...); }
    template <class Tag, class... Args>
    static void Warning(const Tag& tag, const Args&... args) { Write(LogLevel::Warning, tag, args...); }
    template <class Tag, class... Args>
    static void Error(const Tag& tag, const Args&... args) { Write(LogLevel::Error, tag, args...); }

    template <class Tag, class... Args>
    static std::string GetLog(const Tag& tag, const Args&... args) {
        std::string line = "[" + TagText(tag) + "]";
        ((line += " ", line += ArgText(args)), ...);
        return line;
    }

    static void SetEnabled(bool enabled);
    static bool IsEnabled();
    // An empty sink restores standard error.
    static void SetSink(Sink sink);

    // The class name of an object without its namespaces ("LoginMenu").
    static std::string ClassName(const std::type_info& type);

private:
    template <class Tag, class... Args>
    static void Write(LogLevel level, const Tag& tag, const Args&... args) {
        if (IsEnabled()) Emit(level, GetLog(tag, args...));
    }
    static void Emit(LogLevel level, const std::string& line);

    template <class T>
    static std::string TagText(const T& tag) {
        if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
            return tag ? std::string(tag) : "null";
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(tag));
        } else if constexpr (std::is_pointer_v<T>) {
            return tag ? ClassName(typeid(*tag)) : "null";
        } else {
            return ClassName(typeid(tag));
        }
    }

    template <class T>
    static std::string ArgText(const T& value) {
        if constexpr (std::is_same_v<T, std::nullptr_t>) {
            return "null";
        } else if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
            return value ? std::string(value) : "null";
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else if constexpr (std::is_pointer_v<T>) {
            return value ? ArgText(*value) : "null";
        } else if constexpr (requires { value.has_value(); *value; }) {
            return value.has_value() ? ArgText(*value) : "null";
        } else if constexpr (requires { value.get(); *value; }) {
            return value ? ArgText(*value) : "null";
        } else if constexpr (requires(std::ostream& os) { os << value; }) {
            std::ostringstream s;
            s << value;
            return s.str();
        } else {
            return ClassName(typeid(value));
        }
    }
};

}  // namespace Pleko::Utils
