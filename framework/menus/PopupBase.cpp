/*
 * Slides a popup's content in when it is shown and out when it is closed, and blocks input while
 * it moves. OnShowBefore applies the PopupArg and parks the content below its place, then
 * OnShowAfter starts the slide. Closing runs the reverse slide, and only its end asks MenuManager
 * to close the menu by name. Each slide stops the other one first, so both never move the content
 * at once.
 */
#include "framework/menus/PopupBase.h"

#include "engine/tween/Shortcuts.h"
#include "framework/menus/MenuManager.h"

namespace Pleko::Extensions::MenuSystem {

void PopupBase::SetInput(bool accept) {
    if (canvasGroup) canvasGroup->interactable = accept;
}

void PopupBase::StopAnimations() {
    if (_closeSequence) _closeSequence->Kill();
    if (_openSequence) _openSequence->Kill();
    _closeSequence.reset();
    _openSequence.reset();
}

float PopupBase::ContentHeight() const { return content ? content->rect().height : 0; }

void PopupBase::OnShowBefore(const std::any& e) {
    // The pointer form of any_cast yields null for an empty or foreign parameter instead of
    // throwing; the popup then keeps its current look and position.
    auto* arg = std::any_cast<quembry::AppPopup::PopupArg>(&e);
    if (!arg) {
        _arg.reset();
        return;
    }
    _arg = *arg;
    if (bgBtn) bgBtn->interactable = arg->activeBg;
    if (bg) bg->color.a = arg->showBg ? kBackgroundAlpha : 0;
    // Content 800 high starts at y = -800 and OpenAnim brings it up to -20.
    if (content) content->anchoredPosition.y = -ContentHeight();
    SetInput(false);
    onCloseAction = arg->onCloseAction;
}

void PopupBase::OnShowAfter(const std::any&) { OpenAnim(); }

void PopupBase::OpenAnim() {
    SetInput(false);
    StopAnimations();
    if (!content) {
        // Nothing will slide, so no completion callback would turn input back on.
        SetInput(true);
        return;
    }
    Engine::Handle<PopupBase> self(this);
    _openSequence = Engine::DOAnchorPosY(*content, -20, 0.5, true)->SetEase(Engine::Ease::OutBack)->OnComplete([self] {
        if (!self) return;
        self->SetInput(true);
        if (self->content) self->content->anchoredPosition = {self->content->anchoredPosition.x, -20};
    });
}

void PopupBase::CloseAnim() {
    SetInput(false);
    StopAnimations();
    Engine::Handle<PopupBase> self(this);
    // Shared by both ways out: called at once when there is no content, else when the slide ends.
    // The handle guards against a popup destroyed in the meantime.
    auto finish = [self] {
        if (!self) return;
        self->SetInput(false);
        if (self->content)
            self->content->anchoredPosition = {self->content->anchoredPosition.x, -self->ContentHeight()};
        MenuManager::CloseMenu(self->menuName);
    };
    if (!content) {
        finish();
        return;
    }
    _closeSequence =
        Engine::DOAnchorPosY(*content, -ContentHeight(), 0.5, true)->SetEase(Engine::Ease::InOutBack)->OnComplete(finish);
}

void PopupBase::OnClick_CloseBtn() {
    SetInput(false);
    CloseAnim();
    // With content present this runs as the slide begins, not after the menu has closed.
    if (onCloseAction) onCloseAction();
}

// Skips both the slide and onCloseAction.
void PopupBase::CloseForce() { MenuManager::CloseMenu(menuName); }

bool PopupBase::OnBackPressed() {
    OnClick_CloseBtn();
    return true;
}

void PopupBase::RegisterHandlers(Engine::HandlerTable& handlers) {
    handlers.Add("OnClick_CloseBtn", std::function<void()>([this] { OnClick_CloseBtn(); }));
}

void PopupBase::Configure(PopupBase& popup, Engine::TemplateProperties& p) {
    p.Read("menuName", popup.menuName);
    p.Reference("content", popup.content);
    p.Reference("canvasGroup", popup.canvasGroup);
    p.Reference("bgBtn", popup.bgBtn);
    p.Reference("bg", popup.bg);
    p.Reference("titleTxt", popup.titleTxt);
}

}  // namespace Pleko::Extensions::MenuSystem
