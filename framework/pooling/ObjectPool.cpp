/*
 * Hands out copies of a template object and reuses them, with the active flag as the only mark of
 * use: an inactive copy is free, and a caller gives one back by deactivating it. GetObject prefers
 * a free copy and makes a new one only if the limits allow. Copies can also be destroyed from
 * outside, so GetObject and Shrink first drop the dead handles.
 */
#include "framework/pooling/ObjectPool.h"

#include "engine/core/Runtime.h"
#include "framework/utils/AppLogger.h"

namespace Pleko::Extensions::Pooling {

using Utils::AppLogger;

ObjectPool::ObjectPool(Engine::GameObject* obj, Engine::GameObject* poolingTarget, int initialPoolSize,
                       int maxPoolSize, bool willGrow)
    : pooledObj(obj), poolingTarget(poolingTarget) {
    AppLogger::Info("ObjectPool", "in the constructor");
    if (!obj || !poolingTarget) AppLogger::Error("ObjectPool", "no template or no parent: the pool stays empty");
    // The first failed copy ends the filling. The count is not checked against maxPoolSize.
    for (int i = 0; i < initialPoolSize; ++i)
        if (!Create(false)) break;
    this->initialPoolSize = initialPoolSize;
    this->maxPoolSize = maxPoolSize;
    this->willGrow = willGrow;
}

// Without a loader the template is null, and the pool then stays empty.
ObjectPool::ObjectPool(const std::string& resourcePath, const TemplateLoader& load, Engine::GameObject* poolingTarget,
                       int initialPoolSize, int maxPoolSize, bool willGrow)
    : ObjectPool(load ? load(resourcePath) : nullptr, poolingTarget, initialPoolSize, maxPoolSize, willGrow) {}

// Leaves the copies in the scene; Dispose is what destroys them.
ObjectPool::~ObjectPool() {
    if (alreadyDisposed) return;
    AppLogger::Info("ObjectPool", "in the destructor");
    alreadyDisposed = true;
}

Engine::GameObject* ObjectPool::Create(bool visible) {
    if (!pooledObj || !poolingTarget) return nullptr;
    Engine::GameObject* object = Engine::Instantiate(*pooledObj, *poolingTarget);
    if (!object) {
        AppLogger::Error("ObjectPool", "the template '" + pooledObj->Name() + "' cannot be copied");
        return nullptr;
    }
    object->SetActive(visible);
    pooledObjects.emplace_back(object);
    return object;
}

void ObjectPool::DropDestroyed() {
    // An object already marked for destruction counts as gone, even while its handle still
    // resolves.
    std::erase_if(pooledObjects, [](auto& h) { return !h || h->IsDestroying(); });
}

Engine::GameObject* ObjectPool::GetObject() {
    DropDestroyed();
    for (auto& h : pooledObjects)
        if (!h->ActiveSelf()) {
            h->SetActive(true);
            return h.Get();
        }
    // maxPoolSize matters only when willGrow is false: with a maximum of 5 and three copies in use
    // a fourth is made, but with five in use the caller gets null.
    if (!willGrow && static_cast<int>(pooledObjects.size()) >= maxPoolSize) return nullptr;
    return Create(true);
}

void ObjectPool::HideAllObjects() {
    // The handles are tested here because dead ones have not been dropped first.
    for (auto& h : pooledObjects)
        if (h) h->SetActive(false);
}

void ObjectPool::Shrink() {
    DropDestroyed();
    // Walks backwards so that an erase does not shift entries still to be visited. With
    // initialPoolSize 2 and five copies of which index 3 is active, indexes 4 and 2 go and three
    // copies remain.
    for (int i = static_cast<int>(pooledObjects.size()) - 1; i >= initialPoolSize; --i) {
        auto& h = pooledObjects[static_cast<std::size_t>(i)];
        if (h->ActiveSelf()) continue;
        Engine::Destroy(h.Get());
        pooledObjects.erase(pooledObjects.begin() + i);
    }
}

void ObjectPool::RemoveAllObjects() {
    for (auto it = pooledObjects.rbegin(); it != pooledObjects.rend(); ++it) Engine::Destroy(it->Get());
    pooledObjects.clear();
    AppLogger::Info("ObjectPool", "Clear Objects");
}

void ObjectPool::Dispose() {
    // A second call does nothing, and the destructor then skips its log line.
    if (alreadyDisposed) return;
    AppLogger::Info("ObjectPool", "Not in the destructor");
    RemoveAllObjects();
    alreadyDisposed = true;
}

}  // namespace Pleko::Extensions::Pooling
