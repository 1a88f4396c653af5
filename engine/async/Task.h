#pragma once

#include <coroutine>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace Engine {

enum class FramePhase;

// What a suspended chain of coroutines waits for. Every Task of one chain (a started
// coroutine and those it awaits) shares one record; the scheduler polls `ready` in `phase`
// and resumes `leaf`, the innermost suspended coroutine.
struct TaskRoot {
    std::coroutine_handle<> leaf;
    std::function<bool()> ready;
    bool atEndOfFrame = false;
    bool done = false;
};

namespace detail {

struct PromiseBase {
    std::shared_ptr<TaskRoot> root;
    std::coroutine_handle<> continuation;

    std::suspend_always initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept {
        struct Final {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<>) noexcept { return next; }
            void await_resume() noexcept {}
            std::coroutine_handle<> next;
        };
        if (!continuation && root) root->done = true;
        return Final{continuation ? continuation : std::noop_coroutine()};
    }
    void unhandled_exception() noexcept {
        // Exceptions do not cross a coroutine: the chain ends here, visibly.
        try {
            std::rethrow_exception(std::current_exception());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "[Task] coroutine ended by exception: %s\n", e.what());
        } catch (...) {
            std::fprintf(stderr, "[Task] coroutine ended by an unknown exception\n");
        }
    }
};

}  // namespace detail

namespace detail {

// Ownership of the coroutine frame and the awaiting protocol shared by Task<T> and Task<>.
template <class Promise>
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::coroutine_handle<Promise> h) : _handle(h) {}
    TaskHandle(TaskHandle&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    TaskHandle& operator=(TaskHandle&& other) noexcept {
        if (this != &other) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    ~TaskHandle() {
        if (_handle) _handle.destroy();
    }

    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
        _handle.promise().root = parent.promise().root;
        _handle.promise().continuation = parent;
        return _handle;
    }

    std::coroutine_handle<Promise> Handle() const { return _handle; }
    std::coroutine_handle<Promise> Release() { return std::exchange(_handle, {}); }

protected:
    std::coroutine_handle<Promise> _handle;
};

}  // namespace detail

template <class T>
struct TaskPromise;

// A coroutine resumed by the frame loop. Start a top-level Task<> with Coroutines::Start on a
// component; inside it, `co_await` another Task<T> to run it as a step and take its value.
template <class T = void>
class Task : public detail::TaskHandle<TaskPromise<T>> {
public:
    using promise_type = TaskPromise<T>;
    using detail::TaskHandle<promise_type>::TaskHandle;

    T await_resume() {
        if constexpr (!std::is_void_v<T>) {
            auto& v = this->_handle.promise().value;
            return v ? std::move(*v) : T{};
        }
    }
};

template <class T>
struct TaskPromise : detail::PromiseBase {
    std::optional<T> value;
    Task<T> get_return_object() { return Task<T>(std::coroutine_handle<TaskPromise>::from_promise(*this)); }
    template <class U>
    void return_value(U&& v) { value.emplace(std::forward<U>(v)); }
};

template <>
struct TaskPromise<void> : detail::PromiseBase {
    Task<void> get_return_object() { return Task<void>(std::coroutine_handle<TaskPromise>::from_promise(*this)); }
    void return_void() {}
};

}  // namespace Engine
