/*
 * Keeps JSON parsing and dumping free of exceptions: a failed parse gives a discarded value, which
 * is no object and so ends as nullopt too.
 */
#include "engine/json/Record.h"

namespace Engine::Json {

std::optional<nlohmann::json> ParseObject(std::string_view text) {
    auto value = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (!value.is_object()) {
        return std::nullopt;
    }
    return value;
}

std::string Dump(const nlohmann::ordered_json& value, int indent) {
    return value.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace Engine::Json
