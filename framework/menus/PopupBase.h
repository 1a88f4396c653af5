#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TemplateProperties.h"
#include "framework/menus/MenuBase.h"

namespace quembry::AppPopup {

struct PopupArg {
    bool showBg = true;    // dim what lies behind
    bool activeBg = false; // a tap on the dimmed background closes the popup
    std::function<void()> onCloseAction;
};

}  // namespace quembry::AppPopup

namespace Pleko::Extensions::MenuSystem {

// A menu whose content slides up from below the screen and back down when it closes.
class PopupBase : public MenuBase {
public:
    static constexpr float kBackgroundAlpha = 0.6156863f;

    Engine::Handle<Engine::RectTransform> content;
    Engine::Handle<Engine::CanvasGroup> canvasGroup;
    Engine::Handle<Engine::Button> bgBtn;
    Engine::Handle<Engine::Image> bg;
    Engine::Handle<Engine::Label> titleTxt;
    std::function<void()> onCloseAction;

    void OnShowBefore(const std::any& e) override;
    void OnShowAfter(const std::any& param) override;
    void OnClick_CloseBtn();
    void CloseForce();
    void OpenAnim();
    void CloseAnim();
    bool OnBackPressed() override;

    void RegisterHandlers(Engine::HandlerTable& handlers) override;
    static void Configure(PopupBase& popup, Engine::TemplateProperties& p);

protected:
    std::optional<quembry::AppPopup::PopupArg> _arg;
    std::shared_ptr<Engine::Tween> _openSequence;
    std::shared_ptr<Engine::Tween> _closeSequence;

private:
    void SetInput(bool accept);
    void StopAnimations();
    float ContentHeight() const;
};

}  // namespace Pleko::Extensions::MenuSystem
