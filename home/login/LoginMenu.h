#pragma once

#include <any>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "framework/menus/MenuBase.h"
#include "services/records/UserDataModel.h"

namespace quembry::AppMenu::Login {

// The first screen of every run: user name, password, "remember me", and the way to a lost
// password and to the institution's video page. Opened with the stored session record
// (std::shared_ptr<UserDataModel>) or with nothing.
class LoginMenu : public Pleko::Extensions::MenuSystem::MenuBase {
public:
    using UserDataModel = Models::UserDataModel;

    Engine::Handle<Engine::InputField> userNameTxt;
    Engine::Handle<Engine::InputField> passTxt;
    Engine::Handle<Engine::Toggle> rememberMeToggle;
    Engine::Handle<Engine::Label> versionTxt;
    Engine::Handle<Engine::GameObject> videoSolutionPageLink;
    // Optional: the institution's name in the logo area.
    Engine::Handle<Engine::Label> companyNameTxt;

    void Bind(Engine::TemplateBinding& binding) override;
    void RegisterHandlers(Engine::HandlerTable& handlers) override;

    void OnShowBefore(const std::any& e) override;

    void OnClick_LoginBtn();
    void OnClick_LostPasswordBtn();
    void OnClick_VideoSolutionBtn();
    // The login request's answer; only a successful one does anything.
    void LoginResult(const std::shared_ptr<UserDataModel>& e);

private:
    // What the pending login request sent.
    std::string _sentName;
    std::string _sentPass;
};

}  // namespace quembry::AppMenu::Login
