#pragma once

#include <functional>
#include <utility>

#include "framework/observer/ObserverParam.h"

namespace Pleko::Observer {

// A handler bound to its target object. std::function has no equality, so a callback carries its
// identity beside the function: the target's address and a handler tag. Of<&C::Method>(obj) takes
// as tag a variable that exists once per member function, so two callbacks made from the same
// method on the same object are equal, and nothing else is.
class Callback {
public:
    using Function = std::function<void(const ObserverParam&)>;

    Callback(const void* target, const void* handler, Function function)
        : _target(target), _handler(handler), _function(std::move(function)) {}

    template <auto Method, class C>
    static Callback Of(C* target) {
        return Callback(target, &HandlerTag<Method>, [target](const ObserverParam& p) { (target->*Method)(p); });
    }

    void operator()(const ObserverParam& param) const { _function(param); }
    bool operator==(const Callback& other) const { return _target == other._target && _handler == other._handler; }

private:
    template <auto Method>
    static inline const char HandlerTag = 0;

    const void* _target;
    const void* _handler;
    Function _function;
};

}  // namespace Pleko::Observer
