/*
 * Fills a notification panel with a message, shows it, and hides it again by timer, by button tap
 * or by a direct call. Both full Open overloads stop the running timer, treat an empty message as
 * a request to close, and start a new timer if a delay applies. The timer and the buttons end in
 * Close, which hides the panel and reports its notifyType through OnClose.
 */
#include "framework/menus/NotificationBase.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Pleko::Extensions::MenuSystem {

double NotificationBase::ReadingTime(const std::string& msg) {
    // Pieces between single blanks, as a plain split counts them.
    double words = static_cast<double>(std::count(msg.begin(), msg.end(), ' ') + 1);
    // Twenty words give 20 / 200 * 60 = 6 seconds; ten words or fewer get the minimum of 3.
    return std::max(words / 200.0 * 60.0, 3.0);
}

void NotificationBase::StopTimer() {
    // Without the kill, the timer of an earlier message would close the panel while a newer one is
    // showing.
    if (tween) tween->Kill();
    tween.reset();
}

void NotificationBase::StartTimer(double seconds) {
    // The callback holds a handle, not a bare this, because the panel may be destroyed before the
    // delay runs out.
    Engine::Handle<NotificationBase> self(this);
    tween = Engine::DelayedCall(seconds, [self] {
        if (self) self->Close();
    }, true);
    tween->SetTarget(gameObject());
}

void NotificationBase::Open(const std::string& msg, std::optional<double> duration, bool autoClose) {
    if (btnContainer) btnContainer->SetActive(false);
    StopTimer();
    if (msg.empty()) {
        Close();
        return;
    }
    gameObject().SetActive(true);
    if (msgTxt) msgTxt->text = msg;
    std::optional<double> delay;
    // Here autoClose wins: a duration of 5 with autoClose and a message of 20 words closes after 6
    // seconds. With neither, the panel stays open.
    if (duration && !autoClose)
        delay = duration;
    else if (autoClose)
        delay = ReadingTime(msg);
    if (delay) StartTimer(*delay);
}

void NotificationBase::Open(const NotificationArg& arg) {
    // Kept because Tapped later reads btnActionAutoClose from it.
    args = arg;
    StopTimer();
    if (arg.msg.empty()) {
        Close();
        return;
    }
    if (btnContainer) {
        bool any = arg.useOkBtn || arg.useCancelBtn || arg.useBtn3;
        btnContainer->SetActive(any);
        if (any) {
            // A button is shown or hidden on every pass, but an empty text or action leaves the
            // one already set in place.
            auto setUp = [](auto& button, auto& label, bool use, const std::string& text, auto& action,
                            const std::function<void(std::any)>& given) {
                if (button) button->gameObject().SetActive(use);
                if (label && !text.empty()) label->text = text;
                if (given) action = given;
            };
            setUp(okBtn, okBtnText, arg.useOkBtn, arg.okBtnText, okBtnAction, arg.okBtnAction);
            setUp(cancelBtn, cancelBtnText, arg.useCancelBtn, arg.cancelBtnText, cancelBtnAction, arg.cancelBtnAction);
            setUp(btn3, btn3Text, arg.useBtn3, arg.btn3Text, btn3Action, arg.btn3Action);
        }
    }
    if (titleText) {
        titleText->gameObject().SetActive(!arg.title.empty());
        titleText->text = arg.title;
    }
    if (msgTxt) msgTxt->text = arg.msg;
    std::optional<double> delay = arg.duration;
    // In this overload an explicit duration wins, and the reading time is used only when none was
    // given.
    if (!delay && arg.autoClose) delay = ReadingTime(arg.msg);
    if (delay) StartTimer(*delay);
    gameObject().SetActive(true);
}

void NotificationBase::Close() {
    StopTimer();
    gameObject().SetActive(false);
    // Runs last, so the listener finds the timer stopped and the panel hidden. It also runs when
    // Open was given an empty message.
    if (OnClose) OnClose(notifyType);
}

void NotificationBase::Tapped(const std::function<void(std::any)>& action) {
    // The action runs before the panel closes and receives an empty std::any.
    if (action) action(std::any());
    if (args && args->btnActionAutoClose) Close();
}

void NotificationBase::OnClick_OkBtn() { Tapped(okBtnAction); }
void NotificationBase::OnClick_CancelBtn() { Tapped(cancelBtnAction); }
void NotificationBase::OnClick_Btn3() { Tapped(btn3Action); }

void NotificationBase::RegisterHandlers(Engine::HandlerTable& handlers) {
    handlers.Add("OnClick_OkBtn", std::function<void()>([this] { OnClick_OkBtn(); }));
    handlers.Add("OnClick_CancelBtn", std::function<void()>([this] { OnClick_CancelBtn(); }));
    handlers.Add("OnClick_Btn3", std::function<void()>([this] { OnClick_Btn3(); }));
}

void NotificationBase::Configure(NotificationBase& n, Engine::TemplateProperties& p) {
    p.ReadEnum("notifyType", n.notifyType,
               {{"TopAlign", AppNotificationType::TopAlign}, {"Popup", AppNotificationType::Popup}});
    p.Read("autoRemoveDispatches", n.autoRemoveDispatches);
    p.Reference("titleText", n.titleText);
    p.Reference("msgTxt", n.msgTxt);
    p.Reference("btnContainer", n.btnContainer);
    p.Reference("okBtn", n.okBtn);
    p.Reference("okBtnText", n.okBtnText);
    p.Reference("cancelBtn", n.cancelBtn);
    p.Reference("cancelBtnText", n.cancelBtnText);
    p.Reference("btn3", n.btn3);
    p.Reference("btn3Text", n.btn3Text);
}

}  // namespace Pleko::Extensions::MenuSystem
