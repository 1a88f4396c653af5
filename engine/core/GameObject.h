#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {

// A node of the object tree. It owns its children and its components; everything else
// refers to it through a Handle or a plain pointer that does not outlive it.
class GameObject : public Object {
public:
    using Cloner = std::function<std::unique_ptr<GameObject>(const GameObject&)>;

    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // Names from the root down, joined by '/'.
    std::string Path() const;

    // --- tree ---
    GameObject* Parent() const { return _parent; }
    GameObject& Root();
    int ChildCount() const { return static_cast<int>(_children.size()); }
    GameObject* Child(int index) const;
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return _children; }
    GameObject& AddChild(std::string name);
    // Takes ownership of `child` and places it at `index` (-1: last).
    GameObject& Adopt(std::unique_ptr<GameObject> child, int index = -1);
    // Moves this object (and its ownership) under `parent`.
    void SetParent(GameObject& parent, int index = -1);
    // Gives up ownership of a child; the caller owns it from then on.
    std::unique_ptr<GameObject> Release(GameObject& child);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Finds a descendant by a relative path of child names ("Panel/LoginBtn"); null when absent.
    GameObject* Find(std::string_view path) const;
    bool IsDescendantOf(const GameObject& ancestor) const;

    // --- activity ---
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // --- components ---
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : _children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
        for (auto& child : _children) child->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->_parent)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // --- copies ---
    // Objects built from a template carry a cloner that builds them again; Instantiate uses it.
    void SetCloner(Cloner cloner) { _cloner = std::move(cloner); }
    bool CanClone() const { return static_cast<bool>(_cloner); }
    std::unique_ptr<GameObject> Clone() const;

private:
    friend class Runtime;
    void Attach(std::unique_ptr<Component> component);
    void PropagateActivation(bool nowActive);
    void RemoveDestroyedComponents();

    std::string _name;
    GameObject* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    Cloner _cloner;
};

}  // namespace Engine
