/*
 * Turns JSON screen templates into GameObject trees in two passes that share one Build. The first
 * walks the JSON, creates nodes and components, and queues what needs the finished tree:
 * references, bindables and handlers. The second, Finish, works through those queues, and runs
 * only if the first found no error. Parse does this for a text, with Load and LoadFile feeding it
 * from disk, while a node's cloner uses BuildCopy to repeat it for that node and its children. One
 * error is enough to withhold the tree.
 */
#include "engine/ui/TemplateLoader.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/io/Paths.h"
#include "engine/ui/HandlerTable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TemplateBinding.h"

namespace Engine {

using nlohmann::json;

namespace {

const std::set<std::string, std::less<>> nodeKeys = {"name", "active", "rect", "components", "children"};
const std::set<std::string, std::less<>> rootKeys = {"menuClass", "isPopup", "autoRemoveDispatches",
                                                     "destroyOnClose"};

// Everything one build (a whole template or a copy of one of its nodes) collects before it
// can wire references, bindings and handlers.
struct Build {
    Build(const ComponentRegistry& r, std::string f, std::shared_ptr<const json> d)
        : registry(r), file(std::move(f)), document(std::move(d)) {}

    // Held by reference here and by address in the cloners, so the registry must live as long as
    // nodes may be copied.
    const ComponentRegistry& registry;
    std::string file;
    // Shared because the cloners point into this JSON and can be called long after the Build is
    // gone.
    std::shared_ptr<const json> document;
    // For a copy: the parent of the node copied, standing in for the copy's missing parent.
    GameObject* outer = nullptr;
    std::vector<TemplateError> errors;

    struct Pending {
        GameObject* node;
        std::string path;
        std::string type;
    };
    std::vector<std::pair<Pending, TemplateProperties::PendingReference>> references;
    std::vector<std::pair<Pending, TemplateProperties::PendingHandler>> handlers;
    std::vector<std::pair<Pending, ITemplateBindable*>> bindables;

    void Error(const std::string& path, std::string problem) { errors.push_back({file, path, std::move(problem)}); }

    void Node(const json& j, GameObject& node, const std::string& path, bool isRoot);
    void Rect(const json& j, GameObject& node, const std::string& path);
    void ComponentOf(const json& j, GameObject& node, const std::string& path);
    void AddComponent(const std::string& type, const json& properties, GameObject& node, const std::string& path);
    void Finish();
    const std::any* FindHandler(GameObject& from, std::string_view name);

    // One filled table per source, so RegisterHandlers runs once for a source however many
    // handlers this build looks up in it.
    std::map<IHandlerSource*, HandlerTable> tables;
};

std::unique_ptr<GameObject> BuildCopy(const GameObject& source, const json& j, const std::shared_ptr<const json>& doc,
                                      const ComponentRegistry& registry, const std::string& file);
TemplateInfo ReadInfo(const json& j, Build& build, const std::string& path);
bool ListsComponent(const json& j, const std::string& type);

// Builds depth first: rect, own components, cloner, then children. A fault is recorded and the
// walk goes on past the faulty part, so one load can report many.
void Build::Node(const json& j, GameObject& node, const std::string& path, bool isRoot) {
    for (auto& [key, value] : j.items())
        if (!nodeKeys.contains(key) && !(isRoot && rootKeys.contains(key)))
            Error(path, "unknown node key '" + key + "'");
    // The root's flag is only type-checked here. Parse applies it after wiring, and BuildCopy
    // takes the flag of the node it copies.
    if (auto it = j.find("active"); it != j.end()) {
        if (!it->is_boolean())
            Error(path, "'active' should be true or false");
        else if (!isRoot)
            node.SetActive(it->get<bool>());
    }
    // Comes first, so a component's configure step already finds the RectTransform on the node.
    Rect(j, node, path);
    if (auto it = j.find("components"); it != j.end()) {
        if (!it->is_array())
            Error(path, "'components' should be a list");
        else
            for (auto& c : *it) ComponentOf(c, node, path);
    }
    // Every node can be built again from its JSON, so a pool can copy a row template.
    const json* self = &j;
    // Copies for the lambda, since this Build is gone when the cloner runs. Holding doc keeps the
    // JSON alive, and with it the element that self points at.
    std::shared_ptr<const json> doc = document;
    const ComponentRegistry* reg = &registry;
    std::string source = file;
    node.SetCloner([self, doc, reg, source](const GameObject& original) {
        return BuildCopy(original, *self, doc, *reg, source);
    });
    auto it = j.find("children");
    if (it == j.end()) return;
    if (!it->is_array()) {
        Error(path, "'children' should be a list");
        return;
    }
    // A child without a usable name is skipped with everything below it, so faults in its subtree
    // are not listed until it has one.
    for (auto& child : *it) {
        if (!child.is_object()) {
            Error(path, "a child is not an object");
            continue;
        }
        auto name = child.find("name");
        if (name == child.end() || !name->is_string() || name->get<std::string>().empty()) {
            Error(path, "a child has no name");
            continue;
        }
        GameObject& c = node.AddChild(name->get<std::string>());
        Node(child, c, path + "/" + c.Name(), false);
    }
}

void Build::Rect(const json& j, GameObject& node, const std::string& path) {
    auto& rt = node.AddComponent<RectTransform>();
    auto it = j.find("rect");
    if (it == j.end()) return;
    if (!it->is_object()) {
        Error(path, "'rect' should be an object");
        return;
    }
    TemplateProperties p(*it, node);
    p.Read("anchorMin", rt.anchorMin);
    p.Read("anchorMax", rt.anchorMax);
    p.Read("pivot", rt.pivot);
    p.Read("anchoredPosition", rt.anchoredPosition);
    p.Read("sizeDelta", rt.sizeDelta);
    p.Read("scale", rt.localScale);
    p.Read("rotation", rt.localRotation);
    for (auto& problem : p.Problems()) Error(path, "rect: " + problem);
    // A key of the wrong type counts as read, so it appears among the problems above and not here
    // as well.
    for (auto& key : p.UnreadKeys()) Error(path, "rect: unknown property '" + key + "'");
}

void Build::ComponentOf(const json& j, GameObject& node, const std::string& path) {
    if (!j.is_object()) {
        Error(path, "a component is not an object");
        return;
    }
    auto type = j.find("type");
    if (type == j.end() || !type->is_string()) {
        Error(path, "a component has no 'type'");
        return;
    }
    AddComponent(type->get<std::string>(), j, node, path);
}

// Creates the component, lets its type's configure step read the properties, and queues what has
// to wait for the whole tree. Also used for the menu class, with an empty object as its
// properties.
void Build::AddComponent(const std::string& type, const json& properties, GameObject& node, const std::string& path) {
    const ComponentRegistry::Entry* entry = registry.Find(type);
    if (!entry) {
        Error(path, "unknown component type '" + type + "'");
        return;
    }
    Component& component = entry->create(node);
    TemplateProperties p(properties, node);
    std::string ignored;
    // "type" belongs to the loader; reading it here keeps UnreadKeys from reporting it as an
    // unknown property.
    p.Read("type", ignored);
    if (entry->configure) entry->configure(component, p);
    for (auto& problem : p.Problems()) Error(path, type + ": " + problem);
    for (auto& key : p.UnreadKeys()) Error(path, type + ": unknown property '" + key + "'");
    Pending at{&node, path, type};
    for (auto& r : p.References()) references.emplace_back(at, std::move(r));
    for (auto& h : p.Handlers()) handlers.emplace_back(at, std::move(h));
    if (auto* bindable = dynamic_cast<ITemplateBindable*>(&component)) bindables.emplace_back(at, bindable);
}

// Searches the node's own components first, then each ancestor's, so the nearest source with that
// name wins. Returns null when none has it.
const std::any* Build::FindHandler(GameObject& from, std::string_view name) {
    GameObject* node = &from;
    GameObject* next = outer;
    while (node) {
        for (auto& c : node->Components()) {
            auto* source = dynamic_cast<IHandlerSource*>(c.get());
            if (!source) continue;
            auto [it, added] = tables.try_emplace(source);
            if (added) source->RegisterHandlers(it->second);
            if (const std::any* handler = it->second.Find(name)) return handler;
        }
        if (node->Parent()) {
            node = node->Parent();
        } else {
            // Above the top of a copy the search goes on once at outer. For a Row copied from
            // List/Content it visits Row, Content and List; next is null by then, so the loop
            // ends.
            node = next;
            next = nullptr;
        }
    }
    return nullptr;
}

// Second pass. References are assigned before Bind runs, and handlers come last, so a source of
// this build that is also bindable has been bound before RegisterHandlers is called on it. A
// failed item is recorded and the rest still run.
void Build::Finish() {
    for (auto& [at, ref] : references) {
        GameObject* target = TemplateBinding::Resolve(*at.node, ref.path, outer);
        if (!target) {
            Error(at.path, at.type + ": property '" + ref.key + "': missing node '" + ref.path + "'");
            continue;
        }
        if (std::string problem = ref.assign(*target); !problem.empty())
            Error(at.path, at.type + ": property '" + ref.key + "': node '" + ref.path + "' " + problem);
    }
    for (auto& [at, bindable] : bindables) {
        TemplateBinding binding(*at.node);
        binding.SetOuterParent(outer);
        bindable->Bind(binding);
        for (auto& problem : binding.Problems()) Error(at.path, at.type + ": " + problem);
    }
    for (auto& [at, pending] : handlers) {
        const std::any* handler = FindHandler(*at.node, pending.name);
        if (!handler) {
            Error(at.path, at.type + ": missing handler '" + pending.name + "' for '" + pending.key + "'");
            continue;
        }
        if (std::string problem = pending.connect(*handler); !problem.empty())
            Error(at.path, at.type + ": handler '" + pending.name + "' for '" + pending.key + "' " + problem);
    }
}

// Builds a node again from its JSON, for the cloner set in Node. Name, active flag and outer
// parent come from the original and the rest from the template, so other changes made to the
// original since loading are not carried over. The result has no parent, and is null on any error.
std::unique_ptr<GameObject> BuildCopy(const GameObject& source, const json& j, const std::shared_ptr<const json>& doc,
                                      const ComponentRegistry& registry, const std::string& file) {
    Build build(registry, file, doc);
    build.outer = source.Parent();
    auto root = std::make_unique<GameObject>(source.Name());
    root->SetActive(false);
    // A copy of a whole screen gets its menu class again.
    bool isRoot = &j == doc.get();
    // isRoot compares addresses: only the cloner of the template's root holds the document's own
    // address, so only there are the root keys accepted again.
    build.Node(j, *root, source.Name(), isRoot);
    if (isRoot) {
        TemplateInfo info = ReadInfo(j, build, source.Name());
        if (!info.menuClass.empty() && !ListsComponent(j, info.menuClass))
            build.AddComponent(info.menuClass, json::object(), *root, source.Name());
    }
    if (build.errors.empty()) build.Finish();
    if (!build.errors.empty()) return nullptr;
    // The original's present flag counts, not the template's: a copy of a switched-off row is off
    // too, even if its JSON says "active": true.
    root->SetActive(source.ActiveSelf());
    return root;
}

// Reads the root's menu settings. A missing key keeps its default; one of the wrong type does too,
// but adds an error, which in the end withholds the tree.
TemplateInfo ReadInfo(const json& j, Build& build, const std::string& path) {
    TemplateInfo info;
    auto text = [&](const char* key, std::string& out) {
        if (auto it = j.find(key); it != j.end()) {
            if (it->is_string())
                out = it->get<std::string>();
            else
                build.Error(path, std::string("'") + key + "' should be a text");
        }
    };
    auto flag = [&](const char* key, bool& out) {
        if (auto it = j.find(key); it != j.end()) {
            if (it->is_boolean())
                out = it->get<bool>();
            else
                build.Error(path, std::string("'") + key + "' should be true or false");
        }
    };
    text("menuClass", info.menuClass);
    flag("isPopup", info.isPopup);
    flag("autoRemoveDispatches", info.autoRemoveDispatches);
    flag("destroyOnClose", info.destroyOnClose);
    return info;
}

// Keeps a menu class that the root already lists from being added a second time. Entries of a
// wrong shape are passed over because Node has reported them.
bool ListsComponent(const json& j, const std::string& type) {
    auto it = j.find("components");
    if (it == j.end() || !it->is_array()) return false;
    return std::any_of(it->begin(), it->end(), [&](const json& c) {
        return c.is_object() && c.contains("type") && c["type"] == type;
    });
}

}  // namespace

std::string TemplateResult::Message() const {
    std::string out;
    for (auto& e : errors) out += (out.empty() ? "" : "\n") + e.ToString();
    return out;
}

TemplateLoader::TemplateLoader(std::filesystem::path resourcesDir, const ComponentRegistry& registry)
    : _dir(std::move(resourcesDir)), _registry(&registry) {}

TemplateLoader TemplateLoader::FromResources(const ComponentRegistry& registry) {
    return TemplateLoader(Paths::ResourcesDir(), registry);
}

// Text that is not JSON, not an object or without a root name ends with a single error, as there
// is nothing to build on. Past those checks, errors are collected instead of stopping the load.
TemplateResult TemplateLoader::Parse(std::string_view jsonText, const std::string& fileName,
                                     const ComponentRegistry& registry) {
    TemplateResult result;
    auto document = std::make_shared<json>();
    try {
        *document = json::parse(jsonText);
    } catch (const json::exception& e) {
        result.errors.push_back({fileName, "", std::string("malformed JSON: ") + e.what()});
        return result;
    }
    if (!document->is_object()) {
        result.errors.push_back({fileName, "", "the template is not a JSON object"});
        return result;
    }
    const json& j = *document;
    auto name = j.find("name");
    if (name == j.end() || !name->is_string() || name->get<std::string>().empty()) {
        result.errors.push_back({fileName, "", "the root node has no name"});
        return result;
    }
    Build build(registry, fileName, document);
    std::string path = name->get<std::string>();
    auto root = std::make_unique<GameObject>(path);
    // Inactive while it is built: no hook runs before fields are bound and handlers wired.
    root->SetActive(false);
    result.info = ReadInfo(j, build, path);
    build.Node(j, *root, path, true);
    // Added after the walk, so the menu class comes behind the root's listed components and can
    // still join the bindables before Finish.
    if (!result.info.menuClass.empty() && !ListsComponent(j, result.info.menuClass))
        build.AddComponent(result.info.menuClass, json::object(), *root, path);
    // Skipped after any error, because an incomplete tree would add misleading ones: an unknown
    // component type that supplies handlers would also bring a missing handler for each event that
    // names one.
    if (build.errors.empty()) build.Finish();
    result.errors = std::move(build.errors);
    if (!result.errors.empty()) return result;
    bool active = true;
    if (auto it = j.find("active"); it != j.end() && it->is_boolean()) active = it->get<bool>();
    root->SetActive(active);
    result.root = std::move(root);
    return result;
}

TemplateResult TemplateLoader::LoadFile(const std::filesystem::path& file) const {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        TemplateResult result;
        std::error_code ec;
        // The error_code overload does not throw; if the check itself fails, the answer is
        // "template not found".
        bool exists = std::filesystem::exists(file, ec);
        result.errors.push_back({file.string(), "", exists ? "cannot read the file" : "template not found"});
        return result;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string(), *_registry);
}

TemplateResult TemplateLoader::Load(std::string_view name) const {
    std::filesystem::path file = _dir / (std::string(name) + ".json");
    TemplateResult result = LoadFile(file);
    // Name the file as the resources know it: shorter, and the same on every machine.
    for (auto& e : result.errors) e.file = std::string(name) + ".json";
    return result;
}

// Lists the folder itself, without subfolders; one that cannot be opened gives an empty list.
// "LoginMenu.json" in "Menus" becomes "Menus/LoginMenu", the form Load takes.
std::vector<std::string> TemplateLoader::List(std::string_view folder) const {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(_dir / folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json")
            names.push_back(std::string(folder) + "/" + it->path().stem().string());
    // directory_iterator promises no order, so sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<TemplateError> TemplateLoader::CheckAll(const std::vector<std::string>& folders) const {
    std::vector<TemplateError> errors;
    for (auto& folder : folders)
        for (auto& name : List(folder)) {
            // Only the errors are kept; the tree is destroyed at the end of each round.
            auto result = Load(name);
            errors.insert(errors.end(), result.errors.begin(), result.errors.end());
        }
    return errors;
}

}  // namespace Engine
