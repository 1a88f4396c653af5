/*
 * Walks slash-separated paths through a node tree and makes short type names for problem texts.
 * Node and OptionalNode share Resolve, but only Node records a miss, so several problems can be
 * gathered before the caller looks at them.
 */
#include "engine/ui/TemplateBinding.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Engine {

GameObject* TemplateBinding::Resolve(GameObject& from, std::string_view path, GameObject* outerParent) {
    GameObject* node = &from;
    while (node) {
        auto slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        if (step == "..") {
            if (node->Parent()) {
                node = node->Parent();
            } else {
                node = outerParent;
                outerParent = nullptr;
            }
        } else if (!step.empty() && step != ".") {
            // Empty and "." steps stay on the node, so the path "" resolves to the start.
            node = node->Find(step);
        }
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return node;
}

GameObject* TemplateBinding::Node(std::string_view path) {
    GameObject* node = Resolve(*_self, path, _outer);
    if (!node) Fail("missing node '" + std::string(path) + "'");
    return node;
}

GameObject* TemplateBinding::OptionalNode(std::string_view path) const { return Resolve(*_self, path, _outer); }

std::string TemplateBinding::TypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Keeps what follows the last "::", so "Engine::Label" becomes "Label".
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

}  // namespace Engine
