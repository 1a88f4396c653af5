/*
 * Creates bindings and files them by key in a hash map, sharing ownership with the callers that
 * receive them.
 */
#include "framework/bind/Binder.h"

namespace Pleko::Bind {

std::shared_ptr<IBinding> Binder::Bind(const KeyType& key) {
    auto binding = std::make_shared<Binding>();
    binding->Bind(key);
    resolver(binding);
    return binding;
}

void Binder::resolver(const std::shared_ptr<Binding>& binding) {
    // Bind must have set the key already, since an empty optional may not be dereferenced.
    const auto& key = *binding->Key();
    if (!_bindings.contains(key)) _bindings.emplace(key, binding);
}

std::shared_ptr<IBinding> Binder::GetBind(const KeyType& key) const {
    auto it = _bindings.find(key);
    return it == _bindings.end() ? nullptr : it->second;
}

void Binder::UnBind(const KeyType& key) {
    auto it = _bindings.find(key);
    if (it == _bindings.end()) return;
    // Callers may still hold this binding, so its commands are emptied for them too.
    it->second->Clear();
    _bindings.erase(it);
}

}  // namespace Pleko::Bind
