/*
 * Connects the properties of a template node to the fields of the theme, state and localization
 * components. RegisterConfigComponents hands the registry a name and a configure function for each
 * component type, and such a function copies values from TemplateProperties into the component it
 * is given. The two theme components share ConfigureThemed, and the two colour-state components
 * share ReadColors. Problems found in a colour list are reported on the properties object of the
 * node that holds it.
 */
#include "config/ConfigComponents.h"

#include <nlohmann/json.hpp>

#include "config/localization/LocalizationText.h"
#include "config/themes/StateWidgets.h"
#include "config/themes/ThemeObject.h"

namespace quembry::AppConfigs {

namespace {

using Engine::TemplateProperties;

// "colors": a list of colours in any form a single colour property takes.
void ReadColors(TemplateProperties& p, std::vector<Engine::Color>& out) {
    // Without the property the colours already in `out` stay; the same holds below when the
    // property is not an array.
    const nlohmann::json* list = p.Raw("colors");
    if (!list) return;
    if (!list->is_array()) {
        p.Fail("property 'colors': should be a list of colours");
        return;
    }
    // The template's list replaces the previous colours rather than adding to them, so an empty
    // array leaves no colours.
    out.clear();
    for (auto& entry : *list) {
        // Wrapping the entry as {"c": entry} lets the reader of single colour properties handle
        // it. The double braces matter: with one pair nlohmann would build a two-element array
        // instead of an object.
        nlohmann::json one = {{"c", entry}};
        TemplateProperties single(one, p.Node());
        Engine::Color c;
        // An entry that can't be read is left out and the later ones move up: of three entries
        // with a bad second one, two colours remain, the third at index 1.
        if (single.Read("c", c)) out.push_back(c);
        // `single` lives for one entry only, so its problems are passed on to `p` before it goes.
        for (auto& problem : single.Problems()) p.Fail("property 'colors': " + problem);
    }
}

void ReadThemeColor(TemplateProperties& p, ThemeColor& role) {
    p.ReadEnum("themeColor", role,
               {{"None", ThemeColor::None}, {"PrimaryColor1", ThemeColor::PrimaryColor1},
                {"PrimaryColor2", ThemeColor::PrimaryColor2}, {"Color1", ThemeColor::Color1},
                {"Color2", ThemeColor::Color2}, {"Color3", ThemeColor::Color3},
                {"ActiveColor", ThemeColor::ActiveColor}, {"ExpiredColor", ThemeColor::ExpiredColor},
                {"NearColor", ThemeColor::NearColor}, {"DisableColor", ThemeColor::DisableColor},
                {"ContinueColor", ThemeColor::ContinueColor}, {"TitleBarColor", ThemeColor::TitleBarColor}});
}

void ReadThemeColor(TemplateProperties& p, AppThemeColor& role) {
    p.ReadEnum("themeColor", role,
               {{"None", AppThemeColor::None}, {"MenuBackground", AppThemeColor::MenuBackground},
                {"BackgroundMainDark", AppThemeColor::BackgroundMainDark},
                {"BackgroundMainMedium", AppThemeColor::BackgroundMainMedium},
                {"TextMainLight", AppThemeColor::TextMainLight}, {"TextMainDark", AppThemeColor::TextMainDark},
                {"BtnColor0", AppThemeColor::BtnColor0}, {"BtnColor1", AppThemeColor::BtnColor1},
                {"BtnTextLight", AppThemeColor::BtnTextLight}, {"BtnTextDark", AppThemeColor::BtnTextDark},
                {"IconLight", AppThemeColor::IconLight}, {"IconDark", AppThemeColor::IconDark},
                {"BtnColor2", AppThemeColor::BtnColor2}, {"LostPassColor", AppThemeColor::LostPassColor}});
}

// Fits a component with the members themeColor, primaryImage and txt. The type of themeColor
// selects the ReadThemeColor overload, and with it the set of role names the template may use.
template <class Themed>
void ConfigureThemed(Themed& t, TemplateProperties& p) {
    ReadThemeColor(p, t.themeColor);
    p.Reference("primaryImage", t.primaryImage);
    p.Reference("txt", t.txt);
}

}  // namespace

void RegisterConfigComponents(Engine::ComponentRegistry& registry) {
    registry.Register<Localizations::LocalizationText>(
        "LocalizationText", [](Localizations::LocalizationText& t, TemplateProperties& p) { p.Read("wordKey", t.wordKey); });
    registry.Register<ThemeObject>("ThemeObject", &ConfigureThemed<ThemeObject>);
    registry.Register<AppThemeObject>("AppThemeObject", &ConfigureThemed<AppThemeObject>);
    registry.Register<Pleko::Utils::ColorStateHelper>(
        "ColorStateHelper", [](Pleko::Utils::ColorStateHelper& h, TemplateProperties& p) {
            p.Reference("image", h.uiItem.image);
            ReadColors(p, h.uiItem.colors);
            p.Read("state", h.uiItem.state);
        });
    registry.Register<Pleko::Utils::TextColorStateHelper>(
        "TextColorStateHelper", [](Pleko::Utils::TextColorStateHelper& h, TemplateProperties& p) {
            p.Reference("txt", h.textItem.txt);
            ReadColors(p, h.textItem.colors);
            p.Read("state", h.textItem.state);
        });
    registry.Register<Pleko::Utils::ImageStateItem>(
        "ImageStateItem", [](Pleko::Utils::ImageStateItem& i, TemplateProperties& p) {
            p.Reference("image", i.image);
            p.Read("imageStates", i.imageStates);
            p.Read("state", i.state);
        });
    registry.Register<Pleko::Utils::ObjectStateItem>(
        "ObjectStateItem", [](Pleko::Utils::ObjectStateItem& o, TemplateProperties& p) {
            // The property is called "objects" but fills objectPaths; it goes through Read, not
            // through Reference as the images and texts do.
            p.Read("objects", o.objectPaths);
            p.Read("state", o.state);
        });
}

}  // namespace quembry::AppConfigs
