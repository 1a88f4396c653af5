/*
 * Interface of a single binding, built by chaining calls that return a reference, with template
 * forms that turn types into keys or command types.
 */
#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "framework/bind/CommandType.h"
#include "framework/observer/DispatchKey.h"

namespace Pleko::Bind {

// A key and the command types bound to it, in the order they were added.
class IBinding {
public:
    using KeyType = Observer::DispatchKey;
    using SingleRunTable = std::vector<std::pair<KeyType, bool>>;

    virtual ~IBinding() = default;

    virtual IBinding& Bind(const KeyType& obj) = 0;
    template <class T>
    IBinding& Bind() {
        return Bind(KeyType::OfType<T>());
    }
    virtual IBinding& To(const CommandType& obj) = 0;
    template <class T>
    IBinding& To() {
        return To(CommandType::Of<T>());
    }
    virtual IBinding& SingleRun() = 0;
    virtual const std::vector<CommandType>& Binded() const = 0;
    // Handed out by mutable reference, so a caller can change the flags in place.
    virtual SingleRunTable& SingleRunList() = 0;
    // Empty until Bind has given a key, so check it before dereferencing.
    virtual const std::optional<KeyType>& Key() const = 0;
};

}  // namespace Pleko::Bind
