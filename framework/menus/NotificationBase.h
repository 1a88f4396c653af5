#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/HandlerTable.h"
#include "engine/ui/Label.h"
#include "engine/ui/TemplateProperties.h"
#include "framework/menus/NotificationArg.h"
#include "framework/views/View.h"

namespace Pleko::Extensions::MenuSystem {

using quembry::AppMenu::AppNotification::AppNotificationType;
using quembry::AppMenu::AppNotification::NotificationArg;

// A notification panel: a top-aligned message that may close by itself, or a question with
// buttons. Its widgets are named on the template (see Configure).
class NotificationBase : public Views::View, public Engine::IHandlerSource {
public:
    Engine::Handle<Engine::Label> titleText;
    Engine::Handle<Engine::Label> msgTxt;
    Engine::Handle<Engine::GameObject> btnContainer;
    Engine::Handle<Engine::Button> okBtn;
    Engine::Handle<Engine::Label> okBtnText;
    Engine::Handle<Engine::Button> cancelBtn;
    Engine::Handle<Engine::Label> cancelBtnText;
    Engine::Handle<Engine::Button> btn3;
    Engine::Handle<Engine::Label> btn3Text;
    AppNotificationType notifyType = AppNotificationType::TopAlign;
    std::function<void(std::any)> okBtnAction;
    std::function<void(std::any)> cancelBtnAction;
    std::function<void(std::any)> btn3Action;
    std::optional<NotificationArg> args;
    std::shared_ptr<Engine::Tween> tween;
    std::function<void(AppNotificationType)> OnClose;

    void Open(const std::string& msg, std::optional<double> duration, bool autoClose);
    void Open(const std::string& msg, double duration) { Open(msg, duration, false); }
    void Open(const std::string& msg, bool autoClose) { Open(msg, std::nullopt, autoClose); }
    void Open(const NotificationArg& arg);
    void Close();

    void OnClick_OkBtn();
    void OnClick_CancelBtn();
    void OnClick_Btn3();

    // Seconds a reader needs for `msg` at 200 words a minute, at least 3.
    static double ReadingTime(const std::string& msg);

    void RegisterHandlers(Engine::HandlerTable& handlers) override;
    static void Configure(NotificationBase& n, Engine::TemplateProperties& p);

private:
    void StopTimer();
    void StartTimer(double seconds);
    void Tapped(const std::function<void(std::any)>& action);
};

// A notification opened from buttons of the templates with a fixed text.
class ToolTipComp : public NotificationBase {
public:
    void OpenToolTip(const std::string& msg) { Open(msg, false); }
};

}  // namespace Pleko::Extensions::MenuSystem
