#pragma once

#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"
#include "framework/core/SingletonState.h"
#include "framework/core/TypeName.h"
#include "framework/utils/AppLogger.h"

namespace Pleko::Core {

// Base of the long-lived managers: class GameManager : public Singleton<GameManager>. Instance()
// finds the one object of type T in the scene or creates it. Once the application quits or the
// instance is destroyed, the type never makes another one. A T that overrides OnDestroy or
// OnApplicationQuit must call the base.
template <class T>
class Singleton : public Engine::Component {
public:
    Singleton() { RegisterReset(); }

    static T* Instance() {
        RegisterReset();
        if (_applicationIsQuitting) {
            Utils::AppLogger::Warning("Singleton", "Instance '" + TypeName<T>() +
                                                       "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        std::lock_guard guard(Lock);
        if (T* held = _instance.Get()) return held;
        Engine::Runtime* runtime = Engine::Runtime::Current();
        if (!runtime) return nullptr;
        auto found = runtime->FindObjectsOfType<T>();
        _instance = found.empty() ? nullptr : found.front();
        if (found.size() > 1) {
            Utils::AppLogger::Error("Singleton",
                                    "Something went really wrong  - there should never be more than 1 singleton! Reopening the scene might fix it.");
            return _instance.Get();
        }
        if (found.empty()) {
            // The engine has one scene that lives for the whole run, so surviving scene changes needs nothing more.
            Engine::GameObject& object = runtime->CreateObject("(singleton) " + TypeName<T>());
            _instance = &object.AddComponent<T>();
            Utils::AppLogger::Info("Singleton", "An instance of " + TypeName<T>() + " is needed in the scene, so '" +
                                                    object.Name() + "' was created with DontDestroyOnLoad.");
        } else {
            Utils::AppLogger::Info("Singleton", "Using instance already created: " + _instance->gameObject().Name());
        }
        return _instance.Get();
    }

    static bool IsApplicationQuit() { return _applicationIsQuitting; }

    // Back to the state of a fresh start: no instance, not quitting. Tests call ResetSingletons().
    static void ResetState() {
        _instance = nullptr;
        _applicationIsQuitting = false;
    }

    void OnApplicationQuit() override { _applicationIsQuitting = true; }
    void OnDestroy() override { _applicationIsQuitting = true; }

private:
    static void RegisterReset() {
        static const bool registered = (RegisterSingletonReset(&Singleton::ResetState), true);
        (void)registered;
    }

    static inline Engine::Handle<T> _instance;
    // Recursive: a T whose Awake asks for its own Instance() runs inside the creation step.
    static inline std::recursive_mutex Lock;
    static inline bool _applicationIsQuitting = false;
};

}  // namespace Pleko::Core
