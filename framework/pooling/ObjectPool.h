#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "framework/pooling/TemplateLoader.h"

namespace Pleko::Extensions::Pooling {

// Row objects made from one template and reused: hidden objects are handed out again before a new
// one is made. Objects live under poolingTarget; the pool refers to them, the tree owns them.
class ObjectPool {
public:
    ObjectPool(Engine::GameObject* obj, Engine::GameObject* poolingTarget, int initialPoolSize, int maxPoolSize,
               bool willGrow);
    ObjectPool(const std::string& resourcePath, const TemplateLoader& load, Engine::GameObject* poolingTarget,
               int initialPoolSize, int maxPoolSize, bool willGrow);
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    ~ObjectPool();

    // The first hidden object, shown; a new one when all are in use and the pool may grow (or is
    // below maxPoolSize); null otherwise.
    Engine::GameObject* GetObject();
    void HideAllObjects();
    // Destroys hidden objects beyond initialPoolSize, from the last one down.
    void Shrink();
    void RemoveAllObjects();
    void Dispose();

    const std::vector<Engine::Handle<Engine::GameObject>>& PooledObjects() const { return pooledObjects; }

private:
    Engine::GameObject* Create(bool visible);
    void DropDestroyed();

    std::vector<Engine::Handle<Engine::GameObject>> pooledObjects;
    Engine::Handle<Engine::GameObject> pooledObj;
    int maxPoolSize = 0;
    int initialPoolSize = 0;
    Engine::Handle<Engine::GameObject> poolingTarget;
    bool willGrow = false;
    bool alreadyDisposed = false;
};

}  // namespace Pleko::Extensions::Pooling
