#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace AppServices {

// Percent-encodes a query value as UTF-8 bytes; only ASCII letters, digits, "-", ".", "_" and "~"
// stay as they are, so a value can never add or change a parameter.
std::string EscapeValue(std::string_view value);

// A GET address: base, then "?" and name=value pairs joined by "&". Names are literal; values
// are encoded; integers are decimal, booleans the words "True" and "False".
class ServiceUrl {
public:
    explicit ServiceUrl(std::string base) : _url(std::move(base)) {}

    ServiceUrl& Add(std::string_view name, std::string_view value);
    ServiceUrl& Add(std::string_view name, const char* value) { return Add(name, std::string_view(value)); }
    ServiceUrl& Add(std::string_view name, const std::string& value) { return Add(name, std::string_view(value)); }
    ServiceUrl& Add(std::string_view name, std::int64_t value);
    ServiceUrl& Add(std::string_view name, int value) { return Add(name, static_cast<std::int64_t>(value)); }
    ServiceUrl& Add(std::string_view name, bool value) { return Add(name, std::string_view(value ? "True" : "False")); }

    const std::string& Str() const { return _url; }

private:
    void Separator();

    std::string _url;
    bool _hasQuery = false;
};

// The session token suffix of the institution sender: "&token=" and the encoded token, or
// nothing when there is no token.
std::string AppendToken(std::string url, std::string_view token);

// The address with the value of every "token" parameter replaced by "***", for log lines.
std::string WithoutToken(std::string_view url);

}  // namespace AppServices
