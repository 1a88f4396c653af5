#pragma once

#include <memory>

namespace Engine {

// A non-owning reference to an Object that reads as null once the object is gone.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : _ptr(object) {
        if (object) _life = object->LifeToken();
    }
    template <class U>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get())) {}

    T* Get() const { return _life.expired() ? nullptr : _ptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* _ptr = nullptr;
    std::weak_ptr<void> _life;
};

}  // namespace Engine
