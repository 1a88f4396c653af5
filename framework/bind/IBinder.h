/*
 * Interface for looking up bindings by dispatch key, whose template forms turn a type into a key
 * and forward to the virtual ones.
 */
#pragma once

#include <memory>

#include "framework/bind/IBinding.h"

namespace Pleko::Bind {

class IBinder {
public:
    using KeyType = Observer::DispatchKey;

    virtual ~IBinder() = default;

    virtual std::shared_ptr<IBinding> Bind(const KeyType& key) = 0;
    // An override in a derived class hides these templates unless using declarations bring them
    // back.
    template <class T>
    std::shared_ptr<IBinding> Bind() {
        return Bind(KeyType::OfType<T>());
    }
    virtual std::shared_ptr<IBinding> GetBind(const KeyType& key) const = 0;
    template <class T>
    std::shared_ptr<IBinding> GetBind() const {
        return GetBind(KeyType::OfType<T>());
    }
    virtual void UnBind(const KeyType& key) = 0;
    template <class T>
    void UnBind() {
        UnBind(KeyType::OfType<T>());
    }
};

}  // namespace Pleko::Bind
