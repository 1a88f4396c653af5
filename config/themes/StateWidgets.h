#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/TemplateBinding.h"

namespace Pleko::Utils {

// A few fixed colours of an image, chosen by a state number.
struct UIColorState {
    Engine::Handle<Engine::Image> image;
    std::vector<Engine::Color> colors;
    int state = 0;

    int State() const { return state; }
    void SetState(int value);
};

// The same for a label's text colour.
struct UITextColorState {
    Engine::Handle<Engine::Label> txt;
    std::vector<Engine::Color> colors;
    int state = 0;

    int State() const { return state; }
    void SetState(int value);
};

class ColorStateHelper : public Engine::Component {
public:
    UIColorState uiItem;
};

class TextColorStateHelper : public Engine::Component {
public:
    UITextColorState textItem;
};

// A few pictures of an image; an empty entry shows no picture.
class ImageStateItem : public Engine::Component {
public:
    Engine::Handle<Engine::Image> image;
    std::vector<std::string> imageStates;
    int state = 0;

    int State() const { return state; }
    void SetState(int value);
};

// One object shown of a few, by state.
class ObjectStateItem : public Engine::Component, public Engine::ITemplateBindable {
public:
    std::vector<Engine::Handle<Engine::GameObject>> objects;
    // Paths of the objects on the template; an empty path leaves an empty entry.
    std::vector<std::string> objectPaths;
    int state = 0;

    int State() const { return state; }
    void SetState(int value);
    void Bind(Engine::TemplateBinding& binding) override;
};

}  // namespace Pleko::Utils
