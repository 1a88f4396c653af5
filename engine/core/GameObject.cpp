/*
 * Maintains the object tree, with each parent owning its children and components, and turns
 * changes of activity into life cycle hooks. An object is active only if it and all its ancestors
 * have their own flag set. Adopt, Release and SetActive compare that result before and after the
 * change, and PropagateActivation walks the subtree only when it differs. Attach does the same
 * work for a single new component.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace Engine {

namespace {
// One counter for all objects, giving components a global creation order that Runtime uses to
// break ties.
long nextCreationIndex = 0;
}

GameObject::GameObject(std::string name) : _name(std::move(name)) {}

GameObject::~GameObject() {
    // Children go first so that a child's OnDestroy can still see its parent.
    _children.clear();
    _components.clear();
}

std::string GameObject::Path() const {
    return _parent ? _parent->Path() + "/" + _name : _name;
}

GameObject& GameObject::Root() {
    GameObject* o = this;
    while (o->_parent) o = o->_parent;
    return *o;
}

GameObject* GameObject::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return _children[static_cast<std::size_t>(index)].get();
}

GameObject& GameObject::AddChild(std::string name) {
    return Adopt(std::make_unique<GameObject>(std::move(name)));
}

// A child without a parent counts as active by its own flag alone. Placed under an active parent,
// an active child gets no hooks here; under an inactive one its enabled components get OnDisable.
GameObject& GameObject::Adopt(std::unique_ptr<GameObject> child, int index) {
    GameObject& ref = *child;
    bool wasActive = ref.ActiveInHierarchy();
    ref._parent = this;
    if (index < 0 || index > ChildCount()) index = ChildCount();
    _children.insert(_children.begin() + index, std::move(child));
    bool nowActive = ref.ActiveInHierarchy();
    if (wasActive != nowActive) ref.PropagateActivation(nowActive);
    return ref;
}

// Only direct children are found; for others the result is null and nothing changes.
std::unique_ptr<GameObject> GameObject::Release(GameObject& child) {
    auto it = std::find_if(_children.begin(), _children.end(), [&](auto& c) { return c.get() == &child; });
    if (it == _children.end()) return nullptr;
    bool wasActive = child.ActiveInHierarchy();
    std::unique_ptr<GameObject> owned = std::move(*it);
    _children.erase(it);
    owned->_parent = nullptr;
    // Once detached the child is a root, so one that was held inactive only by its ancestors
    // becomes active here.
    if (wasActive != owned->ActiveInHierarchy()) owned->PropagateActivation(owned->ActiveInHierarchy());
    return owned;
}

void GameObject::SetParent(GameObject& parent, int index) {
    // Without an explicit index, a call with the current parent keeps the sibling position.
    if (&parent == _parent && index < 0) return;
    // Moving an object below itself would make a cycle of owners and cut it off from the tree.
    if (parent.IsDescendantOf(*this) || &parent == this) return;
    std::unique_ptr<GameObject> self = _parent ? _parent->Release(*this) : nullptr;
    if (!self) return;  // a root owned elsewhere cannot be moved by itself
    parent.Adopt(std::move(self), index);
}

int GameObject::SiblingIndex() const {
    if (!_parent) return 0;
    auto& siblings = _parent->_children;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    int from = SiblingIndex();
    // The index counts positions after the removal: in A, B, C, moving A to 2 leaves B, C and then
    // inserts at 2, giving B, C, A. The upper bound is therefore the old size minus one.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    auto self = std::move(siblings[static_cast<std::size_t>(from)]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + index, std::move(self));
}

void GameObject::SetAsLastSibling() {
    if (_parent) SetSiblingIndex(_parent->ChildCount() - 1);
}

void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

// Takes one name per round: "Panel/LoginBtn" first finds Panel, then searches its children. The
// first match on a level is final, with no return to a later sibling of the same name. An empty
// path gives this object itself.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* node = this;
    while (!path.empty() && node) {
        auto slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& c : node->_children)
            if (c->_name == name && !c->IsDestroying()) {
                next = c.get();
                break;
            }
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(node);
}

bool GameObject::IsDescendantOf(const GameObject& ancestor) const {
    for (const GameObject* o = _parent; o; o = o->_parent)
        if (o == &ancestor) return true;
    return false;
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->_parent)
        if (!o->_activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    bool was = ActiveInHierarchy();
    _activeSelf = active;
    bool now = ActiveInHierarchy();
    // Under an inactive ancestor both values are false, so only the flag is stored.
    if (was != now) PropagateActivation(now);
}

void GameObject::PropagateActivation(bool nowActive) {
    // Index loops: a hook may add components or children while we walk.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component& c = *_components[i];
        if (c.IsDestroying()) continue;
        if (nowActive) {
            // Awake runs once, at the first activation, even for a disabled component.
            if (!c._awoken) {
                c._awoken = true;
                c.Awake();
            }
            // Activity is tested again because Awake may have switched the object off.
            if (c._enabled && !c._enableCalled && ActiveInHierarchy()) {
                c._enableCalled = true;
                c.OnEnable();
            }
        } else if (c._enableCalled) {
            c._enableCalled = false;
            c.OnDisable();
        }
    }
    for (std::size_t i = 0; i < _children.size(); ++i) {
        GameObject& child = *_children[i];
        // A child switched off by its own flag stays inactive either way, so its subtree is
        // skipped.
        if (child._activeSelf) child.PropagateActivation(nowActive);
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c._gameObject = this;
    c._creationIndex = nextCreationIndex++;
    // Stored before Awake, so the hook can already use gameObject() and find this component
    // through GetComponent. The reference stays valid if Awake adds more, since the vector holds
    // pointers.
    _components.push_back(std::move(component));
    if (ActiveInHierarchy()) {
        c._awoken = true;
        c.Awake();
        // Awake may have destroyed the component or deactivated the object, and then OnEnable must
        // not follow.
        if (c._enabled && !c.IsDestroying() && ActiveInHierarchy()) {
            c._enableCalled = true;
            c.OnEnable();
        }
    }
}

void GameObject::RemoveDestroyedComponents() {
    std::erase_if(_components, [](auto& c) { return c->IsDestroying(); });
}

std::unique_ptr<GameObject> GameObject::Clone() const {
    // Without a cloner there is no copy, and Instantiate passes the null on.
    if (!_cloner) return nullptr;
    return _cloner(*this);
}

}  // namespace Engine
