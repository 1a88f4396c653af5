#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Time.h"

namespace Engine {

enum class FramePhase {
    PreUpdate,    // platform polls: network, camera; their callbacks run here
    AfterUpdate,  // coroutines and tweens, after every Update
    EndOfFrame,   // after LateUpdate; end-of-frame coroutines
};

// A per-runtime facility driven by the frame loop (coroutine scheduler, tween runner, ...).
class RuntimeService {
public:
    virtual ~RuntimeService() = default;
    virtual void OnPhase(FramePhase phase) = 0;
};

// The scene and its frame loop. One runtime is current at a time; tests make their own and
// drive it with Tick(seconds), which is the fake clock: nothing here reads the wall clock.
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* Current();

    // The scene's objects are the children of this root.
    GameObject& Scene() { return *_scene; }
    GameObject& CreateObject(std::string name) { return _scene->AddChild(std::move(name)); }
    GameObject* Find(std::string_view path) const { return _scene->Find(path); }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        return _scene->GetComponentsInChildren<T>(includeInactive);
    }

    template <class T>
    T& Service() {
        auto& slot = _services[std::type_index(typeid(T))];
        if (!slot) {
            slot = std::make_unique<T>();
            _serviceOrder.push_back(slot.get());
        }
        return static_cast<T&>(*slot);
    }

    // Runs one frame of `unscaledSeconds`.
    void Tick(double unscaledSeconds);

    // Destruction is deferred to the end of the frame; the object stops updating at once.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Carries out pending destructions now (the frame loop does this at the end of a frame).
    void FlushDestroyed();

    // Asks the frame loop to stop; the shell reads this after each frame.
    void Quit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }
    // OnApplicationQuit for every component, then the scene is torn down.
    void Shutdown();
    bool IsShutDown() const { return _shutDown; }

private:
    std::vector<Handle<Component>> CollectComponents() const;
    void StartPending(std::vector<Handle<Component>>& components);
    void RunPhase(FramePhase phase);
    void TearDown(GameObject& object);
    static void MarkDestroying(GameObject& object);

    std::unique_ptr<GameObject> _scene;
    std::unordered_map<std::type_index, std::unique_ptr<RuntimeService>> _services;
    std::vector<RuntimeService*> _serviceOrder;
    std::vector<Handle<GameObject>> _pendingObjects;
    std::vector<Handle<Component>> _pendingComponents;
    bool _quitRequested = false;
    bool _shutDown = false;
};

// Shorthands on the current runtime.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Builds a copy of `source` (which must have a cloner) under `parent`; null when it cannot.
GameObject* Instantiate(const GameObject& source, GameObject& parent);

}  // namespace Engine
