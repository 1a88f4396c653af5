#pragma once

#include <any>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Models.h"
#include "engine/ui/TemplateBinding.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

// The properties of one component in a template, read by the component type's setter.
// A key of the wrong type, an unknown enum name and (after the setter ran) a key that no
// setter read are errors; missing keys leave the field as it is.
class TemplateProperties {
public:
    // Wires a handler found by name into an event; returns the problem, empty when fine.
    using Connect = std::function<std::string(const std::any& handler)>;
    // Assigns the node found at a path; returns the problem, empty when fine.
    using Assign = std::function<std::string(GameObject& node)>;

    struct PendingHandler {
        std::string key;
        std::string name;
        Connect connect;
    };
    struct PendingReference {
        std::string key;
        std::string path;
        Assign assign;
    };

    TemplateProperties(const nlohmann::json& object, GameObject& node) : _json(&object), _node(&node) {}

    GameObject& Node() const { return *_node; }
    bool Has(std::string_view key) const;

    bool Read(std::string_view key, bool& out);
    bool Read(std::string_view key, int& out);
    bool Read(std::string_view key, float& out);
    bool Read(std::string_view key, std::string& out);
    bool Read(std::string_view key, Vector2& out);
    bool Read(std::string_view key, Vector3& out);
    // [r, g, b, a] from 0 to 1, or "#RRGGBB" / "#RRGGBBAA" / a colour name.
    bool Read(std::string_view key, Color& out);
    bool Read(std::string_view key, std::vector<std::string>& out);
    // The raw value, for setters with a shape of their own.
    const nlohmann::json* Raw(std::string_view key);

    template <class E>
    bool ReadEnum(std::string_view key, E& out, std::initializer_list<std::pair<const char*, E>> names) {
        std::string text;
        if (!Has(key) || !Read(key, text)) return false;
        for (auto& [name, value] : names)
            if (text == name) {
                out = value;
                return true;
            }
        Fail("property '" + std::string(key) + "': unknown value '" + text + "'");
        return false;
    }

    // The handler named by the key's text is looked up once the tree is complete.
    template <class... Args>
    void Handler(std::string_view key, UIEvent<Args...>& event) {
        std::string name;
        if (!Has(key) || !Read(key, name) || name.empty()) return;
        _handlers.push_back({std::string(key), name, [&event](const std::any& handler) -> std::string {
                                 if (auto* f = std::any_cast<std::function<void(Args...)>>(&handler)) {
                                     event.AddListener(*f);
                                     return {};
                                 }
                                 if (auto* f = std::any_cast<std::function<void(std::decay_t<Args>...)>>(&handler)) {
                                     event.AddListener([f = *f](Args... a) { f(a...); });
                                     return {};
                                 }
                                 if (auto* f = std::any_cast<std::function<void()>>(&handler)) {
                                     event.AddListener([f = *f](Args...) { f(); });
                                     return {};
                                 }
                                 return "has the wrong parameters for this event";
                             }});
    }

    // The node (or a component of it) at the key's path, relative to this node.
    template <class T>
    void Reference(std::string_view key, Handle<T>& out) {
        std::string path;
        if (!Has(key) || !Read(key, path)) return;
        _references.push_back({std::string(key), path, [&out](GameObject& node) -> std::string {
                                   if constexpr (std::is_same_v<T, GameObject>) {
                                       out = &node;
                                       return {};
                                   } else {
                                       T* c = node.GetComponent<T>();
                                       if (!c) return "has no " + TemplateBinding::TypeName(typeid(T));
                                       out = c;
                                       return {};
                                   }
                               }});
    }
    void Reference(std::string_view key, Assign assign);

    void Fail(std::string problem) { _problems.push_back(std::move(problem)); }

    // Used by the loader.
    const std::vector<std::string>& Problems() const { return _problems; }
    std::vector<std::string> UnreadKeys() const;
    std::vector<PendingHandler>& Handlers() { return _handlers; }
    std::vector<PendingReference>& References() { return _references; }

private:
    const nlohmann::json* Value(std::string_view key);
    bool WrongType(std::string_view key, const char* expected);

    const nlohmann::json* _json;
    GameObject* _node;
    std::set<std::string, std::less<>> _read;
    std::vector<std::string> _problems;
    std::vector<PendingHandler> _handlers;
    std::vector<PendingReference> _references;
};

}  // namespace Engine
