/*
 * Fills a registry that maps the type names used in templates to functions that add a component to
 * a node and copy template properties into its fields. Helpers read the properties that graphics,
 * selectables and layout groups have in common, and a widget's setter calls the matching helper
 * before it reads its own. Values with rules attached go through the widget's own methods instead
 * of straight into a field, and there the order of reads matters: limits and options have to be in
 * place before the value that depends on them.
 */
#include "engine/ui/ComponentRegistry.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace Engine {

// A new registry already knows the engine's widgets before anyone can call Find. Registering one
// of these names again later replaces its entry, since Register assigns into the map.
ComponentRegistry::ComponentRegistry() { RegisterWidgets(); }

// The static is built on the first call, so code that registers types during static initialisation
// elsewhere does not depend on the order in which source files are initialised.
ComponentRegistry& ComponentRegistry::Shared() {
    static ComponentRegistry registry;
    return registry;
}

// The map compares with std::less<>, so a string_view is looked up without building a std::string.
// The returned pointer leads into a map node: registering other names leaves it valid, while
// registering the same name changes the entry it points to.
const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view typeName) const {
    auto it = _entries.find(typeName);
    return it == _entries.end() ? nullptr : &it->second;
}

namespace {

void ReadGraphic(Graphic& g, TemplateProperties& p) {
    p.Read("color", g.color);
    p.Read("raycastTarget", g.raycastTarget);
}

// Takes the base class, so every widget that calls it shares these property names. A property
// added here becomes available to all of them at once.
void ReadSelectable(Selectable& s, TemplateProperties& p) {
    p.Read("interactable", s.interactable);
    p.Reference("targetGraphic", s.targetGraphic);
    p.Read("normalColor", s.colors.normalColor);
    p.Read("pressedColor", s.colors.pressedColor);
    p.Read("disabledColor", s.colors.disabledColor);
}

void ReadLayoutGroup(LayoutGroup& g, TemplateProperties& p) {
    // Padding is accepted whole or not at all. [8, 6, 4, 2] gives left 8, right 6, top 4 and
    // bottom 2; three numbers, or a string in one slot, leave g.padding as it was and report a
    // failure.
    if (auto* padding = p.Raw("padding")) {
        bool ok = padding->is_array() && padding->size() == 4;
        // Testing ok before the index keeps a value that is not an array, or is too short, from
        // being indexed at all.
        for (std::size_t i = 0; ok && i < 4; ++i) ok = (*padding)[i].is_number();
        if (ok)
            g.padding = {(*padding)[0].get<float>(), (*padding)[1].get<float>(), (*padding)[2].get<float>(),
                         (*padding)[3].get<float>()};
        else
            p.Fail("property 'padding' should be [left, right, top, bottom]");
    }
    p.Read("spacing", g.spacing);
    p.Read("childControlWidth", g.childControlWidth);
    p.Read("childControlHeight", g.childControlHeight);
}

}  // namespace

// The strings here are the vocabulary of the templates. A C++ field can be renamed freely, but
// changing a string breaks the templates that use it.
void ComponentRegistry::RegisterWidgets() {
    Register<Image>("Image", [](Image& c, TemplateProperties& p) {
        ReadGraphic(c, p);
        p.Read("sprite", c.sprite);
        // The table is the full list of names a template can use for this enum, so a new
        // enumerator also needs a row here.
        p.ReadEnum("imageType", c.type, {{"Simple", Image::Type::Simple}, {"Filled", Image::Type::Filled}});
        p.ReadEnum("fillMethod", c.fillMethod,
                   {{"Horizontal", Image::FillMethod::Horizontal},
                    {"Vertical", Image::FillMethod::Vertical},
                    {"Radial360", Image::FillMethod::Radial360}});
        p.Read("fillOrigin", c.fillOrigin);
        p.Read("fillClockwise", c.fillClockwise);
        // Starts from the current amount and calls SetFillAmount only when Read returns true, so
        // an Image without the property keeps its default.
        float amount = c.fillAmount;
        if (p.Read("fillAmount", amount)) c.SetFillAmount(amount);
        p.Read("preserveAspect", c.preserveAspect);
    });
    Register<RawImage>("RawImage", [](RawImage& c, TemplateProperties& p) { ReadGraphic(c, p); });
    Register<Label>("Label", [](Label& c, TemplateProperties& p) {
        ReadGraphic(c, p);
        p.Read("text", c.text);
        p.Read("wordKey", c.wordKey);
        p.Read("fontSize", c.fontSize);
        p.ReadEnum("alignment", c.alignment,
                   {{"UpperLeft", TextAnchor::UpperLeft},     {"UpperCenter", TextAnchor::UpperCenter},
                    {"UpperRight", TextAnchor::UpperRight},   {"MiddleLeft", TextAnchor::MiddleLeft},
                    {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
                    {"LowerLeft", TextAnchor::LowerLeft},     {"LowerCenter", TextAnchor::LowerCenter},
                    {"LowerRight", TextAnchor::LowerRight}});
        p.Read("wrap", c.wrap);
        p.Read("bold", c.bold);
        p.Read("richText", c.richText);
    });
    Register<Button>("Button", [](Button& c, TemplateProperties& p) {
        ReadSelectable(c, p);
        p.Handler("onClick", c.onClick);
    });
    Register<Toggle>("Toggle", [](Toggle& c, TemplateProperties& p) {
        ReadSelectable(c, p);
        p.Read("isOn", c.isOn);
        p.Reference("graphic", c.graphic);
        // Needs a component of a certain type on the referenced node, so it passes a function that
        // reports a missing ToggleGroup as text. SetGroup is used instead of a plain assignment so
        // that the toggle handles joining the group itself.
        p.Reference("group", [&c](GameObject& node) -> std::string {
            auto* group = node.GetComponent<ToggleGroup>();
            if (!group) return "has no ToggleGroup";
            c.SetGroup(group);
            return {};
        });
        p.Handler("onValueChanged", c.onValueChanged);
    });
    Register<ToggleGroup>("ToggleGroup",
                          [](ToggleGroup& c, TemplateProperties& p) { p.Read("allowSwitchOff", c.allowSwitchOff); });
    Register<Slider>("Slider", [](Slider& c, TemplateProperties& p) {
        ReadSelectable(c, p);
        p.Read("minValue", c.minValue);
        p.Read("maxValue", c.maxValue);
        p.Read("wholeNumbers", c.wholeNumbers);
        p.ReadEnum("direction", c.direction,
                   {{"LeftToRight", Slider::Direction::LeftToRight},
                    {"RightToLeft", Slider::Direction::RightToLeft},
                    {"BottomToTop", Slider::Direction::BottomToTop},
                    {"TopToBottom", Slider::Direction::TopToBottom}});
        // The range and wholeNumbers are read above, so the setter works with the template's
        // limits and not with the defaults.
        float value = c.value();
        if (p.Read("value", value)) c.SetValueWithoutNotify(value);
        // A function is passed instead of the bare field because UpdateVisuals has to run once the
        // rectangle is known; storing the pointer alone would leave the fill as it was. The handle
        // below follows the same pattern.
        p.Reference("fillRect", [&c](GameObject& node) -> std::string {
            c.fillRect = node.GetComponent<RectTransform>();
            c.UpdateVisuals();
            return {};
        });
        p.Reference("handleRect", [&c](GameObject& node) -> std::string {
            c.handleRect = node.GetComponent<RectTransform>();
            c.UpdateVisuals();
            return {};
        });
        p.Handler("onValueChanged", c.onValueChanged);
        p.Handler("onPointerDown", c.onPointerDown);
        p.Handler("onPointerUp", c.onPointerUp);
    });
    Register<InputField>("InputField", [](InputField& c, TemplateProperties& p) {
        ReadSelectable(c, p);
        std::string text;
        // Set without notifying, so building from a template raises no onValueChanged. SetText
        // stores the text as given: characterLimit and contentType restrict typing only, and a
        // starting text may be longer than the limit.
        if (p.Read("text", text)) c.SetTextWithoutNotify(text);
        p.Read("placeholder", c.placeholder);
        p.Read("placeholderWordKey", c.placeholderWordKey);
        p.ReadEnum("contentType", c.contentType,
                   {{"Standard", InputField::ContentType::Standard},
                    {"Password", InputField::ContentType::Password},
                    {"IntegerNumber", InputField::ContentType::IntegerNumber},
                    {"DecimalNumber", InputField::ContentType::DecimalNumber}});
        p.Read("characterLimit", c.characterLimit);
        p.Read("multiLine", c.multiLine);
        p.Read("fontSize", c.fontSize);
        p.Read("textColor", c.textColor);
        p.Read("placeholderColor", c.placeholderColor);
        p.Handler("onValueChanged", c.onValueChanged);
        p.Handler("onEndEdit", c.onEndEdit);
    });
    Register<Dropdown>("Dropdown", [](Dropdown& c, TemplateProperties& p) {
        ReadSelectable(c, p);
        std::vector<std::string> options;
        // Options have to be added before the value is set, because SetValue clamps to the options
        // present. With three options, value 2 picks the third; in the reverse order the list
        // would still be empty and the index would end up 0.
        if (p.Read("options", options)) c.AddOptions(options);
        int value = 0;
        if (p.Read("value", value)) c.SetValueWithoutNotify(value);
        p.Read("itemHeight", c.itemHeight);
        p.Handler("onValueChanged", c.onValueChanged);
    });
    Register<ScrollRect>("ScrollRect", [](ScrollRect& c, TemplateProperties& p) {
        p.Reference("content", c.content);
        p.Reference("viewport", c.viewport);
        p.Read("horizontal", c.horizontal);
        p.Read("vertical", c.vertical);
        p.Read("scrollSensitivity", c.scrollSensitivity);
        p.Handler("onValueChanged", c.onValueChanged);
    });
    Register<CanvasGroup>("CanvasGroup", [](CanvasGroup& c, TemplateProperties& p) {
        p.Read("alpha", c.alpha);
        p.Read("interactable", c.interactable);
        p.Read("blocksRaycasts", c.blocksRaycasts);
        p.Read("ignoreParentGroups", c.ignoreParentGroups);
    });
    // Registered without a setter, so the entry's configure is an empty std::function. Code that
    // uses an entry has to test it first, since calling an empty one throws
    // std::bad_function_call.
    Register<RectMask2D>("RectMask2D");
    // The two layout groups need separate registrations because the create function adds the
    // concrete type; only the reading of properties is shared.
    Register<VerticalLayoutGroup>("VerticalLayoutGroup", [](VerticalLayoutGroup& c, TemplateProperties& p) {
        ReadLayoutGroup(c, p);
    });
    Register<HorizontalLayoutGroup>("HorizontalLayoutGroup", [](HorizontalLayoutGroup& c, TemplateProperties& p) {
        ReadLayoutGroup(c, p);
    });
    Register<ContentSizeFitter>("ContentSizeFitter", [](ContentSizeFitter& c, TemplateProperties& p) {
        using F = ContentSizeFitter::FitMode;
        p.ReadEnum("horizontalFit", c.horizontalFit, {{"Unconstrained", F::Unconstrained}, {"PreferredSize", F::PreferredSize}});
        p.ReadEnum("verticalFit", c.verticalFit, {{"Unconstrained", F::Unconstrained}, {"PreferredSize", F::PreferredSize}});
    });
}

}  // namespace Engine
