#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/TemplateError.h"

namespace Engine {

// What the root of a screen template says about its menu.
struct TemplateInfo {
    std::string menuClass;
    bool isPopup = false;
    bool autoRemoveDispatches = false;
    bool destroyOnClose = false;
};

struct TemplateResult {
    // Null whenever errors is not empty: a tree with a fault is never handed out.
    std::unique_ptr<GameObject> root;
    TemplateInfo info;
    std::vector<TemplateError> errors;

    bool ok() const { return root && errors.empty(); }
    // Every error on a line of its own.
    std::string Message() const;
};

// Builds object trees from screen templates (JSON). A node:
//   {"name": "LoginBtn", "active": true,
//    "rect": {"anchorMin": [x, y], "anchorMax": [x, y], "pivot": [x, y], "anchoredPosition": [x, y],
//             "sizeDelta": [w, h], "scale": [x, y, z], "rotation": degrees},
//    "components": [{"type": "Image", "color": "#3366ff"}, {"type": "Button", "onClick": "OnClick_LoginBtn"}],
//    "children": [ nodes ]}
// The root may add "menuClass" (a registered component type put on the root when its list
// does not name it), "isPopup", "autoRemoveDispatches" and "destroyOnClose". Properties that
// name a node ("content": "Viewport/Content", "group": "..") are paths from the component's
// node; handler properties name a handler of an IHandlerSource on the node or above it.
// A load never throws: a missing file,
// malformed JSON, an unknown component type or property, a missing node or handler come
// back as errors naming the file, the node and the problem.
//
// The tree is built with its root inactive, so no Awake or OnEnable runs before the fields
// are bound and the handlers wired; the root then takes the template's active flag. Every
// node carries a cloner that builds it again from its JSON, so Instantiate can copy rows.
class TemplateLoader {
public:
    explicit TemplateLoader(std::filesystem::path resourcesDir,
                            const ComponentRegistry& registry = ComponentRegistry::Shared());

    // A loader of the application's resource folder (Paths::ResourcesDir).
    static TemplateLoader FromResources(const ComponentRegistry& registry = ComponentRegistry::Shared());

    // "Menus/LoginMenu" reads <resourcesDir>/Menus/LoginMenu.json.
    TemplateResult Load(std::string_view name) const;
    TemplateResult LoadFile(const std::filesystem::path& file) const;
    // `fileName` names the source in error messages.
    static TemplateResult Parse(std::string_view jsonText, const std::string& fileName,
                                const ComponentRegistry& registry);

    // The template names ("Menus/LoginMenu") of a folder of the resources, sorted.
    std::vector<std::string> List(std::string_view folder) const;
    // Loads every template of the folders and returns all errors (for the test that keeps
    // every shipped template loadable).
    std::vector<TemplateError> CheckAll(const std::vector<std::string>& folders) const;

private:
    std::filesystem::path _dir;
    const ComponentRegistry* _registry;
};

}  // namespace Engine
