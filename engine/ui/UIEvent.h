#pragma once

#include <functional>
#include <vector>

namespace Engine {

// A widget event: listeners are called in the order they were added. A listener added or
// removed while the event runs takes effect on the next invocation.
template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { _listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { _listeners.clear(); }
    int ListenerCount() const { return static_cast<int>(_listeners.size()); }

    void Invoke(Args... args) const {
        auto copy = _listeners;
        for (auto& l : copy) l(args...);
    }

private:
    std::vector<Listener> _listeners;
};

}  // namespace Engine
