#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <optional>

#include "engine/async/Task.h"
#include "engine/core/Time.h"

namespace Engine {

namespace detail {
// Suspends the chain until `ready` holds, polled by the scheduler after Update (or at the
// end of the frame).
template <class P>
void Park(std::coroutine_handle<P> h, std::function<bool()> ready, bool atEndOfFrame = false) {
    TaskRoot& root = *h.promise().root;
    root.leaf = h;
    root.ready = std::move(ready);
    root.atEndOfFrame = atEndOfFrame;
}
}  // namespace detail

// Resumes in the next frame, after Update.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        long frame = Time::frameCount;
        detail::Park(h, [frame] { return Time::frameCount > frame; });
    }
    void await_resume() const noexcept {}
};

// Resumes at the end of this frame, after LateUpdate.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::Park(h, [] { return true; }, true);
    }
    void await_resume() const noexcept {}
};

// Scaled time: stands still while timeScale is 0.
struct WaitForSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        double until = Time::time + seconds;
        long frame = Time::frameCount;
        detail::Park(h, [until, frame] { return Time::frameCount > frame && Time::time >= until; });
    }
    void await_resume() const noexcept {}
};

// Unscaled time: runs while the game is paused.
struct WaitForSecondsRealtime {
    double seconds;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        double until = Time::unscaledTime + seconds;
        long frame = Time::frameCount;
        detail::Park(h, [until, frame] { return Time::frameCount > frame && Time::unscaledTime >= until; });
    }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::Park(h, condition);
    }
    void await_resume() const noexcept {}
};

// A value that arrives later from a callback (a finished request, a decoded picture).
// The producer keeps a Promise and calls Set; a coroutine awaits the Future.
template <class T>
class Future {
public:
    struct State {
        std::optional<T> value;
    };

    explicit Future(std::shared_ptr<State> state) : _state(std::move(state)) {}
    bool await_ready() const noexcept { return _state->value.has_value(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        auto state = _state;
        detail::Park(h, [state] { return state->value.has_value(); });
    }
    T await_resume() { return std::move(*_state->value); }

private:
    std::shared_ptr<State> _state;
};

template <class T>
class Promise {
public:
    Future<T> GetFuture() const { return Future<T>(_state); }
    void Set(T value) { _state->value.emplace(std::move(value)); }
    bool IsSet() const { return _state->value.has_value(); }

private:
    std::shared_ptr<typename Future<T>::State> _state = std::make_shared<typename Future<T>::State>();
};

}  // namespace Engine
