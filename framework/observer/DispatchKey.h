#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace Pleko::Observer {

// A key of the dispatcher and of the command binder: a value of some enumeration, or a type
// standing for itself (Bind<T>()). Values of two enumerations never compare equal, even when
// their numbers do.
class DispatchKey {
public:
    template <class E>
        requires std::is_enum_v<E>
    DispatchKey(E value)  // NOLINT(google-explicit-constructor): keys are written as plain enum values
        : _type(typeid(E)), _value(static_cast<std::int64_t>(value)) {}

    template <class T>
    static DispatchKey OfType() {
        return DispatchKey(typeid(T));
    }

    std::type_index Type() const { return _type; }
    std::int64_t Value() const { return _value; }
    bool IsTypeKey() const { return _isTypeKey; }

    template <class E>
    bool Is(E value) const {
        return *this == DispatchKey(value);
    }

    bool operator==(const DispatchKey& other) const = default;

private:
    explicit DispatchKey(std::type_index type) : _type(type), _isTypeKey(true) {}

    std::type_index _type;
    std::int64_t _value = 0;
    bool _isTypeKey = false;
};

struct DispatchKeyHash {
    std::size_t operator()(const DispatchKey& key) const {
        std::size_t h = key.Type().hash_code();
        h ^= std::hash<std::int64_t>{}(key.Value()) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        return h ^ static_cast<std::size_t>(key.IsTypeKey());
    }
};

}  // namespace Pleko::Observer
