#pragma once

#include <vector>

#include "framework/observer/Callback.h"

namespace Pleko::Observer {

// Anything that registers callbacks with the dispatcher. DispatchKeys lists each key under which it
// has callbacks once; the dispatcher keeps it up to date.
class IObserver {
public:
    virtual ~IObserver() = default;
    virtual std::vector<DispatchKey>& DispatchKeys() = 0;
    virtual void OnHandlerObserver(const ObserverParam& param, const Callback& callBack) = 0;
};

}  // namespace Pleko::Observer
