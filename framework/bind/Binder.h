#pragma once

#include <unordered_map>

#include "framework/bind/Binding.h"
#include "framework/bind/IBinder.h"

namespace Pleko::Bind {

// Keeps one binding per key. Binding a key a second time hands back a fresh binding that is not
// stored: the first binding stays in force.
class Binder : public IBinder {
public:
    using IBinder::Bind;
    using IBinder::GetBind;
    using IBinder::UnBind;

    std::shared_ptr<IBinding> Bind(const KeyType& key) override;
    std::shared_ptr<IBinding> GetBind(const KeyType& key) const override;
    void UnBind(const KeyType& key) override;

    const std::unordered_map<KeyType, std::shared_ptr<Binding>, Observer::DispatchKeyHash>& Bindings() const {
        return _bindings;
    }

protected:
    void resolver(const std::shared_ptr<Binding>& binding);

private:
    std::unordered_map<KeyType, std::shared_ptr<Binding>, Observer::DispatchKeyHash> _bindings;
};

}  // namespace Pleko::Bind
