#pragma once

#include "engine/json/Fields.h"

#include <optional>
#include <string>
#include <string_view>

namespace Engine::Json {

// The JSON object in `text`; nothing when the text does not parse or holds no object.
std::optional<nlohmann::json> ParseObject(std::string_view text);

// Reads a whole record from a JSON text; false (and `record` untouched) when the text holds no object.
template <Record T>
bool ReadRecord(std::string_view text, T& record) {
    const auto object = ParseObject(text);
    if (!object) {
        return false;
    }
    ReadFields(*object, record);
    return true;
}

// The record as a JSON text, its keys in field order. Bytes that are not UTF-8 are replaced, never thrown on.
std::string Dump(const nlohmann::ordered_json& value, int indent = -1);

template <Record T>
std::string WriteRecord(const T& record, int indent = -1) {
    return Dump(WriteValue(record), indent);
}

}  // namespace Engine::Json
