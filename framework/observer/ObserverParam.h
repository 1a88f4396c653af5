#pragma once

#include <any>
#include <optional>

#include "framework/observer/DispatchKey.h"

namespace Pleko::Observer {

// What one dispatch carries: the key, and a payload and a message of any type, each possibly empty.
struct ObserverParam {
    std::optional<DispatchKey> Key;
    std::any Data;
    std::any Msg;

    // The payload as a T, or null when it is empty or of another type.
    template <class T>
    const T* DataAs() const {
        return std::any_cast<T>(&Data);
    }
    template <class T>
    const T* MsgAs() const {
        return std::any_cast<T>(&Msg);
    }
};

}  // namespace Pleko::Observer
