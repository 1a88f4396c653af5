/*
 * Owns the scene and the services and drives them frame by frame. Tick advances the clock, runs
 * the PreUpdate services, then Start, Update and LateUpdate on active components, with service
 * phases after Update and at the end of the frame. Destroy only marks and queues, so memory stays
 * valid until FlushDestroyed runs the closing hooks and frees it as the last step of Tick.
 * Shutdown ends all of this for good.
 */
#include "engine/core/Runtime.h"

#include <algorithm>

namespace Engine {

namespace {
Runtime* current = nullptr;
}  // namespace

Runtime::Runtime() : _scene(std::make_unique<GameObject>("Scene")) {
    current = this;
    Time::Reset();
}

Runtime::~Runtime() {
    Shutdown();
    // Shutdown runs while this runtime is still current, so closing hooks can reach it. The test
    // keeps a runtime created later in place.
    if (current == this) current = nullptr;
}

Runtime* Runtime::Current() { return current; }

std::vector<Handle<Component>> Runtime::CollectComponents() const {
    // Skips inactive subtrees and components being destroyed. The result is returned as handles,
    // which read null if a hook deletes an object during the frame.
    std::vector<Component*> all = _scene->GetComponentsInChildren<Component>();
    std::stable_sort(all.begin(), all.end(), [](Component* a, Component* b) {
        if (a->ExecutionOrder() != b->ExecutionOrder()) return a->ExecutionOrder() < b->ExecutionOrder();
        return a->_creationIndex < b->_creationIndex;
    });
    return {all.begin(), all.end()};
}

void Runtime::StartPending(std::vector<Handle<Component>>& components) {
    // A Start may create components; those also start before this frame's Update.
    for (int pass = 0; pass < 8; ++pass) {
        bool any = false;
        for (auto& h : components) {
            Component* c = h.Get();
            if (!c || c->_started || !c->IsActiveAndEnabled()) continue;
            c->_started = true;
            any = true;
            c->Start();
        }
        if (!any) return;
        // Collected again so that new components take their sorted place in this frame's Update.
        components = CollectComponents();
    }
}

void Runtime::RunPhase(FramePhase phase) {
    // Runs by index, so the loop stays valid if the list grows meanwhile.
    for (std::size_t i = 0; i < _serviceOrder.size(); ++i) _serviceOrder[i]->OnPhase(phase);
}

void Runtime::Tick(double unscaledSeconds) {
    if (_shutDown) return;
    Time::unscaledDeltaTime = unscaledSeconds;
    // At timeScale 0.5 a step of 0.02 adds 0.01 to scaled time; at 0 only unscaled time moves.
    Time::deltaTime = unscaledSeconds * Time::timeScale;
    Time::unscaledTime += unscaledSeconds;
    Time::time += Time::deltaTime;
    ++Time::frameCount;

    RunPhase(FramePhase::PreUpdate);
    // Collected after PreUpdate, so objects made there take part in this frame. Those made during
    // Update wait for the next.
    auto components = CollectComponents();
    StartPending(components);
    for (auto& h : components)
        if (Component* c = h.Get(); c && c->_started && c->IsActiveAndEnabled()) c->Update();
    RunPhase(FramePhase::AfterUpdate);
    for (auto& h : components)
        if (Component* c = h.Get(); c && c->_started && c->IsActiveAndEnabled()) c->LateUpdate();
    RunPhase(FramePhase::EndOfFrame);
    FlushDestroyed();
}

void Runtime::MarkDestroying(GameObject& object) {
    object._destroying = true;
    // Marking the whole subtree at once hides it from Find and GetComponent, while only its top is
    // queued.
    for (auto& c : object.Components()) c->_destroying = true;
    for (auto& child : object.Children()) MarkDestroying(*child);
}

void Runtime::Destroy(GameObject& object) {
    // The scene root can't be destroyed this way.
    if (object.IsDestroying() || &object == _scene.get()) return;
    MarkDestroying(object);
    _pendingObjects.emplace_back(&object);
}

void Runtime::Destroy(Component& component) {
    if (component.IsDestroying()) return;
    component._destroying = true;
    _pendingComponents.emplace_back(&component);
}

// Works from the deepest children up, while parents are still intact. Each flag is cleared before
// its hook, so a second visit doesn't repeat the call.
void Runtime::TearDown(GameObject& object) {
    for (auto& child : object.Children()) TearDown(*child);
    for (auto& c : object.Components()) {
        if (c->_enableCalled) {
            c->_enableCalled = false;
            c->OnDisable();
        }
        if (c->_awoken) {
            c->_awoken = false;
            c->OnDestroy();
        }
    }
}

void Runtime::FlushDestroyed() {
    // OnDestroy may destroy more; loop until nothing is pending.
    while (!_pendingObjects.empty() || !_pendingComponents.empty()) {
        // Moved out first because hooks may queue more; those land in the emptied list for the
        // next round.
        auto components = std::move(_pendingComponents);
        _pendingComponents.clear();
        for (auto& h : components) {
            Component* c = h.Get();
            if (!c) continue;
            if (c->_enableCalled) {
                c->_enableCalled = false;
                c->OnDisable();
            }
            if (c->_awoken) {
                c->_awoken = false;
                c->OnDestroy();
            }
            c->gameObject().RemoveDestroyedComponents();
        }
        auto objects = std::move(_pendingObjects);
        _pendingObjects.clear();
        for (auto& h : objects) {
            GameObject* o = h.Get();
            // Null when an ancestor earlier in the list has already taken this object with it.
            if (!o) continue;
            TearDown(*o);
            // The returned owner is discarded, which deletes the object and its subtree here.
            if (GameObject* parent = o->Parent()) parent->Release(*o);
        }
    }
}

void Runtime::Shutdown() {
    if (_shutDown) return;
    // Quit hooks run while the services and the scene still exist.
    for (auto& h : CollectComponents())
        if (Component* c = h.Get()) c->OnApplicationQuit();
    _shutDown = true;
    // Services go first: a suspended coroutine may hold handles into the scene.
    _serviceOrder.clear();
    _services.clear();
    _pendingObjects.clear();
    _pendingComponents.clear();
    // All closing hooks finish before the next line frees the old tree, and the fresh root keeps
    // _scene from being null.
    TearDown(*_scene);
    _scene = std::make_unique<GameObject>("Scene");
}

void Destroy(GameObject* object) {
    if (object && Runtime::Current()) Runtime::Current()->Destroy(*object);
}

void Destroy(Component* component) {
    if (component && Runtime::Current()) Runtime::Current()->Destroy(*component);
}

GameObject* Instantiate(const GameObject& source, GameObject& parent) {
    auto copy = source.Clone();
    if (!copy) return nullptr;
    // The parent owns the copy; the caller gets a plain pointer.
    return &parent.Adopt(std::move(copy));
}

}  // namespace Engine
