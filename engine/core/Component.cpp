/*
 * Tracks whether a component is enabled and calls OnEnable and OnDisable in strict alternation.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace Engine {

bool Component::IsActiveAndEnabled() const {
    return _enabled && _gameObject && _gameObject->ActiveInHierarchy() && !IsDestroying();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Before Awake or on an inactive object only the flag changes; GameObject reads it on
    // activation.
    if (!_awoken || !_gameObject->ActiveInHierarchy()) return;
    if (enabled && !_enableCalled) {
        _enableCalled = true;
        OnEnable();
    } else if (!enabled && _enableCalled) {
        _enableCalled = false;
        OnDisable();
    }
}

}  // namespace Engine
