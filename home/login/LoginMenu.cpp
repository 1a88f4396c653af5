/*
 * Drives the login screen: fills the fields from the record passed at opening, checks them on a
 * click, sends the request, and stores a successful answer on the device before opening the main
 * menu. The typed name and password wait in _sentName and _sentPass between request and answer,
 * because the answer may come back without them. Bind must have filled the handles before
 * OnShowBefore or a click handler runs.
 */
#include "home/login/LoginMenu.h"

#include <cctype>

#include "config/ConfigManager.h"
#include "config/localization/LanguageManager.h"
#include "engine/io/Application.h"
#include "framework/menus/MenuManager.h"
#include "home/PlaceholderWords.h"
#include "home/login/AnimationHelper.h"
#include "home/login/UserDataStore.h"
#include "services/WebServiceManager.h"

namespace quembry::AppMenu::Login {

using AppServices::WebServiceManager;
using Localizations::LanguageManager;
using Pleko::Extensions::MenuSystem::MenuManager;
using Pleko::Extensions::MenuSystem::MenuMode;
using quembry::AppMenu::AppNotification::AppNotificationType;

namespace {

// Null without a configuration manager or a current company, so both callers test the result
// before using it.
const AppConfigs::Company* CurrentCompany() {
    auto* config = AppConfigs::ConfigManager::Instance();
    return config ? config->Config().CurrentCompany() : nullptr;
}

std::string VideoWebPageLink() {
    const AppConfigs::Company* company = CurrentCompany();
    return company ? company->videoWebPageLink : std::string();
}

// The cast to unsigned char is needed because std::isspace is undefined for negative char values,
// which the bytes of non-ASCII text can be. Text made only of white space comes back empty.
std::string TrimEnd(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    return text;
}

// The record the screen was opened with, in any of the forms a caller may pass it.
const Models::UserDataModel* RecordOf(const std::any& e) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so an empty
    // any, or one holding something else, ends as a null record.
    if (auto* shared = std::any_cast<std::shared_ptr<Models::UserDataModel>>(&e)) return shared->get();
    return std::any_cast<Models::UserDataModel>(&e);
}

void NotifyMissing(Engine::InputField& field, const char* wordKey) {
    AnimationHelper::NotValidateValueAnim(field.gameObject());
    MenuManager::OpenNotify(AppNotificationType::TopAlign, LanguageManager::Text(wordKey), true);
}

}  // namespace

void LoginMenu::Bind(Engine::TemplateBinding& binding) {
    binding.Get("Panel/UserName", userNameTxt);
    binding.Get("Panel/Password", passTxt);
    binding.Get("Panel/RememberMe", rememberMeToggle);
    binding.Get("VersionTxt", versionTxt);
    binding.Get("VideoSolutionBtn", videoSolutionPageLink);
    if (Engine::GameObject* name = binding.OptionalNode("Header/CompanyName"))
        companyNameTxt = name->GetComponent<Engine::Label>();
    Home::FillPlaceholderWords(binding.Self());
}

void LoginMenu::RegisterHandlers(Engine::HandlerTable& handlers) {
    handlers.Add("OnClick_LoginBtn", [this] { OnClick_LoginBtn(); });
    handlers.Add("OnClick_LostPasswordBtn", [this] { OnClick_LostPasswordBtn(); });
    handlers.Add("OnClick_VideoSolutionBtn", [this] { OnClick_VideoSolutionBtn(); });
}

void LoginMenu::OnShowBefore(const std::any& e) {
    versionTxt->text = "v" + Engine::Application::Version();
    const Models::UserDataModel* record = RecordOf(e);
    // Without a remembered record both fields are emptied, so text left from an earlier showing
    // does not stay on the screen.
    const bool remembered = record && record->rememberMe;
    userNameTxt->SetTextWithoutNotify(remembered ? record->loginName : std::string());
    passTxt->SetTextWithoutNotify(remembered ? record->loginPass : std::string());
    rememberMeToggle->SetIsOnWithoutNotify(record && record->rememberMe);
    videoSolutionPageLink->SetActive(!VideoWebPageLink().empty());
    if (const AppConfigs::Company* company = CurrentCompany(); company && companyNameTxt)
        companyNameTxt->text = company->name;
}

void LoginMenu::OnClick_LoginBtn() {
    // The name is checked before the password, so a tap reports one missing field at a time.
    // Returning the void call ends the handler before a request is sent.
    if (userNameTxt->text().empty()) return NotifyMissing(*userNameTxt, "Login_MissingUserName");
    if (passTxt->text().empty()) return NotifyMissing(*passTxt, "Login_MissingPass");
    WebServiceManager* service = WebServiceManager::Instance();
    if (!service) return;
    _sentName = userNameTxt->text();
    _sentPass = passTxt->text();
    // The callback holds a handle instead of a raw this: the answer can arrive after the menu is
    // gone, and the test of the handle then drops it.
    Engine::Handle<LoginMenu> self(this);
    service->UserLogin(userNameTxt->text(), passTxt->text(), [self](std::shared_ptr<UserDataModel> e) {
        if (self) self->LoginResult(e);
    });
}

void LoginMenu::OnClick_LostPasswordBtn() {
    if (userNameTxt->text().empty()) return NotifyMissing(*userNameTxt, "Register_EmailMiss");
    WebServiceManager* service = WebServiceManager::Instance();
    if (!service) return;
    // This callback captures nothing, so it does not depend on the menu still existing when the
    // answer arrives.
    service->LostPassword(userNameTxt->text(), [](std::shared_ptr<AppServices::ServiceResponse> answer) {
        MenuManager::OpenNotify(AppNotificationType::TopAlign, answer ? answer->statusMessage : std::string(), true);
    });
}

void LoginMenu::OnClick_VideoSolutionBtn() {
    // Trimmed before the test, so a link of white space alone opens nothing.
    const std::string link = TrimEnd(VideoWebPageLink());
    if (!link.empty()) Engine::Application::OpenURL(link);
}

void LoginMenu::LoginResult(const std::shared_ptr<UserDataModel>& e) {
    if (!e || !e->status) return;
    // The service does not send the password back; the record keeps what the student typed.
    if (e->loginName.empty()) e->loginName = _sentName;
    if (e->loginPass.empty()) e->loginPass = _sentPass;
    _sentPass.clear();
    WebServiceManager* service = WebServiceManager::Instance();
    if (service) {
        service->GetWrongFMTList();
        service->GetAllPrepExams();
    }
    // Must be set before Store, which puts the password into the secure store only when rememberMe
    // is on and deletes the kept one otherwise.
    e->rememberMe = rememberMeToggle->isOn;
    UserDataStore::Store(*e);
    MenuManager::OpenMenu("MainMenu", MenuMode::Single);
    if (service) service->GetVimeoTokens();
}

}  // namespace quembry::AppMenu::Login
