#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {

// Handlers by the names screen templates use ("OnClick_LoginBtn"). A handler without
// parameters can serve any event; one with parameters must match the event's.
class HandlerTable {
public:
    template <class... Args>
    void Add(std::string name, std::type_identity_t<std::function<void(Args...)>> handler) {
        _handlers[std::move(name)] = std::move(handler);
    }
    const std::any* Find(std::string_view name) const {
        auto it = _handlers.find(name);
        return it == _handlers.end() ? nullptr : &it->second;
    }
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }

private:
    std::map<std::string, std::any, std::less<>> _handlers;
};

// A component that offers handlers to the widgets of the template it belongs to (a menu, a
// view, a list row). Widgets look for their handler on their own node first, then upwards.
class IHandlerSource {
public:
    virtual ~IHandlerSource() = default;
    virtual void RegisterHandlers(HandlerTable& handlers) = 0;
};

}  // namespace Engine
