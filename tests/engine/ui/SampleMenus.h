/*
 * Supplies two menu components and the registry through which a TemplateLoader creates them by
 * name from the fixture templates. Bind fills a menu's members from node paths, and
 * RegisterHandlers offers lambdas under the names that widgets refer to. The handlers write what
 * they receive into public fields, so a test can drive a widget and then read the result from the
 * menu.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/HandlerTable.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TemplateBinding.h"
#include "engine/ui/TemplateLoader.h"
#include "engine/ui/Toggle.h"

namespace Engine::TestMenus {

inline std::string Fixtures() { return std::string(QUEMBRY_FIXTURES_DIR) + "/ui"; }

// The menu of LoginSample.json: binds its widgets by path and records what its handlers saw.
class SampleLoginMenu : public Component, public IHandlerSource, public ITemplateBindable {
public:
    InputField* userName = nullptr;
    InputField* password = nullptr;
    Handle<Toggle> rememberMe;
    // Set in Awake to the opposite of bound, so false after Awake means that Bind had already run.
    bool awokeBeforeBind = false;
    bool bound = false;
    std::vector<std::string> logins;
    std::vector<std::string> endEdits;
    std::vector<bool> rememberChanges;

    void Awake() override { awokeBeforeBind = !bound; }
    void Bind(TemplateBinding& b) override {
        b.Get("Panel/UserName", userName);
        b.Get("Panel/Password", password);
        b.Get("Panel/RememberMe", rememberMe);
        bound = true;
    }
    void RegisterHandlers(HandlerTable& h) override {
        // The fields are read at the click and not at registration, so userName and password must
        // be bound by then. The two texts are joined with a bar between them.
        h.Add("OnClick_LoginBtn", [this] { logins.push_back(userName->text() + "|" + password->text()); });
        h.Add<const std::string&>("OnEndEdit_UserName", [this](const std::string& s) { endEdits.push_back(s); });
        h.Add<bool>("OnChange_RememberMe", [this](bool on) { rememberChanges.push_back(on); });
    }
};

// The menu of ListSample.json: rows are copied from a template and call back here.
class SampleListMenu : public Component, public IHandlerSource, public ITemplateBindable {
public:
    GameObject* rowTemplate = nullptr;
    ScrollRect* scroll = nullptr;
    Slider* seek = nullptr;
    int rowClicks = 0;
    std::vector<std::string> kindChanges;
    std::vector<float> seeks;
    int seekDowns = 0;
    int seekUps = 0;

    void Bind(TemplateBinding& b) override {
        // Node gives the GameObject itself rather than a component, since a test hands it to
        // Instantiate to make rows.
        rowTemplate = b.Node("Scroll/Viewport/Content/RowTemplate");
        b.Get("Scroll", scroll);
        b.Get("Seek", seek);
    }
    void RegisterHandlers(HandlerTable& h) override {
        h.Add("OnClick_Row", [this] { ++rowClicks; });
        h.Add<bool>("OnChange_Kind", [this](bool on) { kindChanges.push_back(on ? "on" : "off"); });
        h.Add<float>("OnChange_Seek", [this](float v) { seeks.push_back(v); });
        h.Add("OnSeekDown", [this] { ++seekDowns; });
        h.Add("OnSeekUp", [this] { ++seekUps; });
    }
};

inline ComponentRegistry& Registry() {
    static ComponentRegistry registry;
    // The static initialiser registers both menus on the first call and is skipped on later ones.
    // It has to stand after registry, which it uses.
    static bool once = [] {
        registry.Register<SampleLoginMenu>("SampleLoginMenu");
        registry.Register<SampleListMenu>("SampleListMenu");
        return true;
    }();
    (void)once;
    return registry;
}

}  // namespace Engine::TestMenus
