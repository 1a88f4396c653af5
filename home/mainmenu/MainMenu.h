#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/InputField.h"
#include "framework/menus/MenuBase.h"
#include "framework/pooling/ObjectPool.h"
#include "home/mainmenu/BottomBar.h"
#include "services/records/LessonModels.h"

namespace quembry::AppMenu::AppMainMenu {

class LessonListItem;

// The student's home after login: the greeting, the feature buttons the programme allows, the
// lesson list with its search field, and the bottom bar.
class MainMenu : public Pleko::Extensions::MenuSystem::MenuBase {
public:
    using LessonList = std::vector<std::shared_ptr<AppServices::LessonDto>>;

    Engine::Handle<Engine::GameObject> lessonItem;  // the row template
    Engine::Handle<Engine::GameObject> itemRoot;
    Engine::Handle<Engine::InputField> filterField;
    Engine::Handle<BottomBar> bottomBar;
    LessonList lessonList;
    std::unique_ptr<Pleko::Extensions::Pooling::ObjectPool> itemPool;

    void Bind(Engine::TemplateBinding& binding) override;
    void RegisterHandlers(Engine::HandlerTable& handlers) override;

    void OnShowBefore(const std::any& e) override;
    void OnShowAfter(const std::any& e) override;
    void OnHideBefore(const std::any& e) override;

    void OnClick_ListItem(LessonListItem& item);
    void OnClick_VirtualClassBtn();
    void OnClick_OnlinePrepsBtn();
    void OnClick_PrivateOnlinePrepsBtn();
    void OnClick_ReadOpticBtn();
    void OnClick_ExitBtn();
    void OnChange_FilterField(const std::string& text);
    void UpdateLessons(const LessonList& list);
};

}  // namespace quembry::AppMenu::AppMainMenu
