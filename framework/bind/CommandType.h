#pragma once

#include <functional>
#include <memory>
#include <typeindex>

#include "framework/command/ICommand.h"

namespace Pleko::Bind {

// A command class as a value: its identity and how to make a new instance with no arguments.
struct CommandType {
    std::type_index type;
    std::function<std::unique_ptr<Command::ICommand>()> create;

    template <class T>
    static CommandType Of() {
        static_assert(std::is_base_of_v<Command::ICommand, T> && std::is_default_constructible_v<T>,
                      "a bound command derives from ICommand and has a parameterless constructor");
        return {typeid(T), [] { return std::make_unique<T>(); }};
    }

    bool operator==(const CommandType& other) const { return type == other.type; }
};

}  // namespace Pleko::Bind
