#pragma once

// Lenient record reading and ordered writing over nlohmann::json.
//
// A record lists its fields once, as (JSON key, member) pairs, in a static template
//     template <class S, class V> static void Fields(S& s, V& v) { v("Id", s.Id); ... }
// that serves reading (S = T, V = FieldReader) and writing (S = const T, V = FieldWriter).
// Reading never fails a record: a missing key, or a value of the wrong type, leaves the member
// as it was. Keys match exactly, byte for byte (Turkish letters included).

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine::Json {

struct FieldReader;
struct FieldWriter;

template <class T>
concept Record = requires(T& t, const T& c, FieldReader& r, FieldWriter& w) {
    T::Fields(t, r);
    T::Fields(c, w);
};

template <class T>
inline constexpr bool IsOptional = false;
template <class T>
inline constexpr bool IsOptional<std::optional<T>> = true;

template <class T>
bool ReadValue(const nlohmann::json& j, T& out);

template <Record T>
void ReadFields(const nlohmann::json& object, T& record);

struct FieldReader {
    const nlohmann::json& object;

    template <class T>
    void operator()(const char* key, T& member) {
        const auto it = object.find(key);
        if (it == object.end()) {
            return;
        }
        T value{};
        if (ReadValue(*it, value)) {
            member = std::move(value);
        }
    }
};

template <class T>
bool ReadValue(const nlohmann::json& j, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return false;
        out = j.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!ReadValue(j, raw)) return false;
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::integral<T>) {
        if (j.is_number_unsigned()) {
            const auto v = j.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
            out = static_cast<T>(v);
            return true;
        }
        if (!j.is_number_integer()) return false;
        const auto v = j.get<std::int64_t>();
        if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
            (v > 0 && static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))) {
            return false;
        }
        out = static_cast<T>(v);
        return true;
    } else if constexpr (std::floating_point<T>) {
        if (!j.is_number()) return false;
        out = j.get<T>();
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return false;
        out = j.get_ref<const std::string&>();
        return true;
    } else if constexpr (IsOptional<T>) {
        typename T::value_type value{};
        if (!ReadValue(j, value)) return false;
        out = std::move(value);
        return true;
    } else if constexpr (Record<T>) {
        if (!j.is_object()) return false;
        ReadFields(j, out);
        return true;
    } else {
        static_assert(std::is_same_v<T, std::vector<typename T::value_type>>, "no JSON reading for this type");
        if (!j.is_array()) return false;
        out.clear();
        out.reserve(j.size());
        // An element of the wrong type is left out; the rest of the list still counts.
        for (const auto& element : j) {
            typename T::value_type value{};
            if (ReadValue(element, value)) {
                out.push_back(std::move(value));
            }
        }
        return true;
    }
}

template <Record T>
void ReadFields(const nlohmann::json& object, T& record) {
    FieldReader reader{object};
    T::Fields(record, reader);
}

template <class T>
nlohmann::ordered_json WriteValue(const T& value);

struct FieldWriter {
    nlohmann::ordered_json& object;

    template <class T>
    void operator()(const char* key, const T& member) {
        object[key] = WriteValue(member);
    }
};

template <class T>
nlohmann::ordered_json WriteValue(const T& value) {
    if constexpr (IsOptional<T>) {
        return value ? WriteValue(*value) : nlohmann::ordered_json();
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (Record<T>) {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        FieldWriter writer{object};
        T::Fields(value, writer);
        return object;
    } else if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return value;
    } else {
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        for (const auto& element : value) {
            array.push_back(WriteValue(element));
        }
        return array;
    }
}

}  // namespace Engine::Json
