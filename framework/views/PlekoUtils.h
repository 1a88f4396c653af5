/*
 * Looks a component up on an object by type, so adding is skipped when one exists and removing
 * does nothing when there is none.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace Pleko::Utils {

class PlekoUtils {
public:
    template <class T>
    static T& GetOrAddComponent(Engine::GameObject& obj) {
        if (T* existing = obj.GetComponent<T>()) return *existing;
        return obj.AddComponent<T>();
    }

    template <class T>
    static void RemoveComponent(Engine::GameObject& obj) {
        if (T* existing = obj.GetComponent<T>()) Engine::Destroy(existing);
    }
};

}  // namespace Pleko::Utils
