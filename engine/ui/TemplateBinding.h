#pragma once

#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace Engine {

// The one-time, fallible lookup of a component's fields in the tree built from a template.
// Paths are relative to the component's own node ("Panel/LoginBtn"; "" is the node itself;
// ".." steps up). Every failed lookup is recorded and fails the load.
class TemplateBinding {
public:
    explicit TemplateBinding(GameObject& self) : _self(&self) {}

    GameObject& Self() const { return *_self; }
    GameObject* Node(std::string_view path);
    // Absent nodes are allowed here.
    GameObject* OptionalNode(std::string_view path) const;

    template <class T>
    T* Get(std::string_view path) {
        GameObject* node = Node(path);
        if (!node) return nullptr;
        T* component = node->GetComponent<T>();
        if (!component) Fail("node '" + std::string(path) + "' has no " + TypeName(typeid(T)));
        return component;
    }
    template <class T>
    bool Get(std::string_view path, T*& out) {
        out = Get<T>(path);
        return out != nullptr;
    }
    template <class T>
    bool Get(std::string_view path, Handle<T>& out) {
        out = Get<T>(path);
        return static_cast<bool>(out);
    }
    bool Get(std::string_view path, Handle<GameObject>& out) {
        out = Node(path);
        return static_cast<bool>(out);
    }

    void Fail(std::string problem) { _problems.push_back(std::move(problem)); }
    const std::vector<std::string>& Problems() const { return _problems; }
    bool ok() const { return _problems.empty(); }

    // Resolves a relative path; `outerParent` stands for the parent of the tree's root
    // while a copy is being built and has no parent yet.
    static GameObject* Resolve(GameObject& from, std::string_view path, GameObject* outerParent = nullptr);
    static std::string TypeName(const std::type_info& type);

    void SetOuterParent(GameObject* outer) { _outer = outer; }

private:
    GameObject* _self;
    GameObject* _outer = nullptr;
    std::vector<std::string> _problems;
};

// A component that binds its fields once its template's tree is complete.
class ITemplateBindable {
public:
    virtual ~ITemplateBindable() = default;
    virtual void Bind(TemplateBinding& binding) = 0;
};

}  // namespace Engine
