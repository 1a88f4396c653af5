#pragma once

#include <memory>

#include "engine/core/Handle.h"
#include "engine/ui/HandlerTable.h"
#include "engine/ui/Label.h"
#include "engine/ui/TemplateBinding.h"
#include "framework/views/View.h"
#include "services/records/LessonModels.h"

namespace quembry::AppMenu::AppMainMenu {

// One row of the main menu's lesson list. Its button ("OnClick_ListItem") hands the row to the
// main menu above it.
class LessonListItem : public Pleko::Views::View, public Engine::ITemplateBindable, public Engine::IHandlerSource {
public:
    Engine::Handle<Engine::Label> lessonNameTxt;
    std::shared_ptr<AppServices::LessonDto> Lesson;

    void SetLesson(std::shared_ptr<AppServices::LessonDto> lesson);

    void Bind(Engine::TemplateBinding& binding) override;
    void RegisterHandlers(Engine::HandlerTable& handlers) override;
};

}  // namespace quembry::AppMenu::AppMainMenu
