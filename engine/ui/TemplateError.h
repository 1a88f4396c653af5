#pragma once

#include <string>

namespace Engine {

// One problem found while loading a screen template.
struct TemplateError {
    std::string file;
    std::string nodePath;  // names from the template's root, joined by '/'; empty for the file
    std::string problem;

    // "Menus/LoginMenu.json: LoginMenu/Panel/LoginBtn: missing handler 'OnClick_LoginBtn'"
    std::string ToString() const;
};

}  // namespace Engine
