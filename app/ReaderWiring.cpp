/*
 * Builds the two form readers and fills the tables of functions through which they reach the rest
 * of the application. AddFormReaders registers a file camera if one is given, creates each reader
 * on an inactive object with its table, and publishes both on the GameManager. The functions look
 * up the managers when they are called, not when they are wired, so data loaded later, such as the
 * form catalogue, is seen without wiring again. Each lookup may give null, and the functions then
 * return an empty result or do nothing.
 */
#include "app/ReaderWiring.h"

#include <filesystem>

#include "config/ConfigManager.h"
#include "config/localization/LanguageManager.h"
#include "engine/device/Camera.h"
#include "forms/store/FmtFileManager.h"
#include "forms/tarsel/TarselReadModule.h"
#include "framework/core/GameManager.h"
#include "framework/menus/AppMenus.h"
#include "framework/menus/MenuManager.h"
#include "omr/classic/ClassicReadUtils.h"
#include "omr/read/OpticReadModule.h"
#include "services/WebServiceManager.h"
#include "services/records/UserDataModel.h"

namespace quembry {

namespace {

using AppServices::WebServiceManager;
using Pleko::Extensions::MenuSystem::AppNotificationType;
using Pleko::Extensions::MenuSystem::MenuManager;
using Pleko::Extensions::MenuSystem::MenuMode;
using Pleko::Extensions::MenuSystem::NotificationArg;

// A service call through the client, or a refusal when the client is gone.
template <class Call>
auto Through(Call call) {
    // Wraps a call so that the service is looked up each time it runs. The reply callback is
    // passed on among the arguments; with no service the wrapper returns without calling anything.
    return [call](auto&&... args) {
        if (auto* service = WebServiceManager::Instance()) call(*service, std::forward<decltype(args)>(args)...);
    };
}

// The readers pass word keys of their own and the service's messages as they came.
std::string WordOrText(const std::string& msg) {
    // A result equal to the key in square brackets is taken to mean that there is no such word.
    // For the message "Exam full", a result of "[Exam full]" makes this return "Exam full" as it
    // came.
    std::string word = Localizations::LanguageManager::Text(msg);
    return word == "[" + msg + "]" ? msg : word;
}

void ShowTop(const std::string& msg) {
    MenuManager::OpenNotify(AppNotificationType::TopAlign, WordOrText(msg), true);
}

void OpenAnswers(std::shared_ptr<AppServices::ExamData> exam) {
    MenuManager::OpenMenu(AppMenu::ToString(AppMenu::AppMenus::ExamAnswerMenu), MenuMode::Additive, exam);
}

// Classic sheets: layouts from the loaded form catalogue, the sitting's optic type from the loaded
// preparation exams, and the classic service operations.
void AddClassicServices(OpticReads::OpticServices& s) {
    // Runs before the assignments below, so those win over anything Install puts in the same
    // fields.
    OpticReads::ClassicReadUtils::Install(s);
    // Searches the catalogue on each call, and the first form with the code wins. The caller gets
    // a copy, so it can keep the form even if OpticalSheets is replaced.
    s.GetOpticForm = [](const std::string& type) -> std::optional<OpticReads::OpticalForm> {
        auto* game = Pleko::Core::GameManager::Instance();
        if (!game || !game->OpticalSheets) return std::nullopt;
        for (const auto& form : game->OpticalSheets->Data) {
            if (form.OpticCode == type) return form;
        }
        return std::nullopt;
    };
    // The code belongs to a sitting, but the result is the whole exam that contains it. It is a
    // fresh copy, so changes made to it do not reach PrepExams.
    s.GetPreparationExam = [](const std::string& qr) -> std::shared_ptr<AppServices::PrepDto> {
        auto* game = Pleko::Core::GameManager::Instance();
        if (!game || !game->PrepExams) return nullptr;
        for (const auto& exam : game->PrepExams->Data) {
            for (const auto& sitting : exam.OturumQRKodlari) {
                if (sitting.QrKodu == qr) return std::make_shared<AppServices::PrepDto>(exam);
            }
        }
        return nullptr;
    };
    s.GetTestById = Through([](WebServiceManager& w, int id, int turId, auto reply) { w.GetTestById(id, turId, reply); });
    s.GetPreparationAnswer = Through([](WebServiceManager& w, const std::string& qr, auto reply) { w.GetPreparationAnswer(qr, reply); });
    s.GetOpticTur = Through([](WebServiceManager& w, const std::string& code, auto reply) { w.GetOpticTur(code, reply); });
    s.SaveOpticTest = Through([](WebServiceManager& w, std::shared_ptr<AppServices::ExamData> exam, const std::string& answers,
                                 auto reply) { w.SaveOpticTest(*exam, answers, reply); });
    s.SaveOnlineDeneme = Through([](WebServiceManager& w, const std::string& qr, const std::string& answers, auto reply) {
        w.SaveOnlineDeneme(qr, answers, reply);
    });
    s.showLoading = [](bool shown) {
        auto* game = Pleko::Core::GameManager::Instance();
        if (!game) return;
        // Picks one of two hooks by the flag. Either may be unset, hence the test before the call.
        const auto& hook = shown ? game->showLoadingAnimation : game->hideLoadingAnimation;
        if (hook) hook();
    };
}

OpticReads::OpticServices FmtReaderServices() {
    OpticReads::OpticServices s;
    // A missing store and a missing template end the same way: no value, with the reason in error.
    // On success the template is copied, so the reader's changes do not touch the one held by the
    // pointer from the store.
    s.loadTemplate = [](const std::string& name, std::string& error) -> std::optional<OpticReads::FmtDto> {
        auto* store = OpticReads::FmtFileManager::Instance();
        auto dto = store ? store->LoadFmt(name) : nullptr;
        if (!dto) {
            error = "template " + name + " is not in the store";
            return std::nullopt;
        }
        return *dto;
    };
    // The pointer is borrowed from the store's shared list. ConnectServices replaces that list
    // whenever a new one arrives, which can free the old one, so ask again instead of keeping the
    // pointer.
    s.wrongFmts = []() -> const AppServices::WrongFMTs* {
        auto* store = OpticReads::FmtFileManager::Instance();
        return store ? store->wrongFmts.get() : nullptr;
    };
    // There is no id until ClientDetail is set, and the empty optional lets the reader tell that
    // apart from an id of 0.
    s.userId = []() -> std::optional<std::int32_t> {
        auto* game = Pleko::Core::GameManager::Instance();
        if (!game || !game->ClientDetail) return std::nullopt;
        return game->ClientDetail->userId;
    };
    s.businessId = [] {
        auto* config = AppConfigs::ConfigManager::Instance();
        return config ? config->BusinessId() : std::string();
    };
    s.GetTestByQr = Through([](WebServiceManager& w, const std::string& qr, auto reply) { w.GetTestByQr(qr, reply); });
    s.GetFMTPreparationAnswer =
        Through([](WebServiceManager& w, const std::string& qr, auto reply) { w.GetFMTPreparationAnswer(qr, reply); });
    s.GetFmtPrivatePreparationAnswers = Through(
        [](WebServiceManager& w, const std::string& qr, auto reply) { w.GetFmtPrivatePreparationAnswers(qr, reply); });
    s.SaveOnlineTest = Through([](WebServiceManager& w, std::shared_ptr<AppServices::ExamData> exam, auto reply) {
        if (exam) w.SaveOnlineTest(*exam, reply);
    });
    // Turns the panels into plain pairs of code and answers. Null panels are skipped and a panel
    // without a code is sent with an empty one: three panels of which one is null give two
    // entries, in the same order.
    s.SaveOnlineDeneme2 = Through([](WebServiceManager& w, const std::vector<const OpticReads::FmtPanel*>& panels,
                                     auto reply) {
        std::vector<AppServices::ExamPanelAnswers> answers;
        for (const auto* panel : panels)
            if (panel) answers.push_back({panel->qrCode.value_or(""), panel->studentAnswers});
        w.SaveOnlineDeneme2(answers, reply);
    });
    // The message and both button texts are looked up as word keys directly, without the fallback
    // of WordOrText.
    s.showPopup = [](const std::string& msg, const std::string& okText, const std::string& cancelText,
                     std::function<void()> onOk, std::function<void()> onCancel) {
        NotificationArg arg;
        arg.msg = Localizations::LanguageManager::Text(msg);
        arg.useOkBtn = arg.useCancelBtn = true;
        arg.okBtnText = Localizations::LanguageManager::Text(okText);
        arg.cancelBtnText = Localizations::LanguageManager::Text(cancelText);
        // The popup passes an argument that the readers have no use for, so it is dropped here.
        // Either callback may be empty; its button then does nothing more.
        arg.okBtnAction = [onOk](std::any) { if (onOk) onOk(); };
        arg.cancelBtnAction = [onCancel](std::any) { if (onCancel) onCancel(); };
        MenuManager::OpenNotify(AppNotificationType::Popup, arg);
    };
    s.showTopNotification = ShowTop;
    s.openExamAnswerMenu = OpenAnswers;
    // Fills the same table, so a single reader module gets the classic operations along with the
    // template ones.
    AddClassicServices(s);
    return s;
}

OpticReads::TarselServices TarselReaderServices() {
    OpticReads::TarselServices s;
    // The service takes the form id as text, so 42 is sent as "42".
    s.GetTarselTestByFormId = Through(
        [](WebServiceManager& w, int formId, auto reply) { w.GetTarselTestByFormId(std::to_string(formId), reply); });
    s.SaveOnlineTest = Through([](WebServiceManager& w, std::shared_ptr<AppServices::ExamData> exam, auto reply) {
        if (exam) w.SaveOnlineTest(*exam, reply);
    });
    s.showTopNotification = ShowTop;
    s.openExamAnswerMenu = OpenAnswers;
    return s;
}

}  // namespace

void AddFormReaders(Engine::Runtime& runtime, const std::string& camera) {
    // A device number such as "0" normally names no file, so no virtual device is added and the
    // text only serves as the requested device name below. An existing path is registered first,
    // before the readers that ask for it are created.
    if (!camera.empty() && std::filesystem::exists(camera))
        Engine::Camera::AddVirtualDevice(Engine::FileCameraDevice(camera));
    auto* game = Pleko::Core::GameManager::Instance();

    Engine::GameObject& fmt = runtime.CreateObject("OpticReader");
    // Deactivated before the component is added, so the reader is attached to an object that is
    // already hidden. The second reader follows the same order.
    fmt.SetActive(false);
    auto& reader = fmt.AddComponent<OpticReads::OpticReadModule>(FmtReaderServices());
    reader.requestedDeviceName = camera;

    Engine::GameObject& tarsel = runtime.CreateObject("TarselReader");
    tarsel.SetActive(false);
    auto& tarselReader = tarsel.AddComponent<OpticReads::TarselReadModule>(TarselReaderServices());
    tarselReader.requestedDeviceName = camera;

    // Without a GameManager the readers are still created, but they are not published to it.
    if (game) {
        game->OpticReader = &reader;
        game->TarselReader = &tarselReader;
    }
}

}  // namespace quembry
