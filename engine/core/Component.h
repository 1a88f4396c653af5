#pragma once

#include "engine/core/Object.h"

namespace Engine {

class GameObject;

// A behaviour attached to a GameObject. The hooks follow the usual engine life cycle:
// Awake and OnEnable when the object first becomes active, Start before the first Update,
// OnDisable/OnDestroy on deactivation and destruction.
class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *_gameObject; }

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Lower runs first, for Start, Update and LateUpdate alike; ties go by creation order.
    virtual int ExecutionOrder() const { return 0; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* _gameObject = nullptr;
    long _creationIndex = 0;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enableCalled = false;
};

}  // namespace Engine
