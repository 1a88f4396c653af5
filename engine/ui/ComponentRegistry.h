#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/ui/TemplateProperties.h"

namespace Engine {

// Component types by the names templates use, with the setter that reads their properties.
// The engine's widgets are registered by the constructor; menus and views register
// themselves the same way. Objects built from templates keep a pointer to the registry
// (to build copies), so a registry outlives what was built with it.
class ComponentRegistry {
public:
    struct Entry {
        std::function<Component&(GameObject&)> create;
        std::function<void(Component&, TemplateProperties&)> configure;
    };

    ComponentRegistry();
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    // The registry the application uses.
    static ComponentRegistry& Shared();

    template <class T>
    void Register(std::string typeName,
                  std::type_identity_t<std::function<void(T&, TemplateProperties&)>> configure = {}) {
        Entry entry;
        entry.create = [](GameObject& node) -> Component& { return node.AddComponent<T>(); };
        if (configure)
            entry.configure = [configure](Component& c, TemplateProperties& p) { configure(static_cast<T&>(c), p); };
        _entries[std::move(typeName)] = std::move(entry);
    }

    const Entry* Find(std::string_view typeName) const;
    bool Contains(std::string_view typeName) const { return Find(typeName) != nullptr; }

private:
    void RegisterWidgets();
    std::map<std::string, Entry, std::less<>> _entries;
};

}  // namespace Engine
