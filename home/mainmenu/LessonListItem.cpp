/*
 * Shows a lesson in its row and passes a click to the MainMenu found among the row's parents.
 */
#include "home/mainmenu/LessonListItem.h"

#include "home/mainmenu/MainMenu.h"

namespace quembry::AppMenu::AppMainMenu {

void LessonListItem::SetLesson(std::shared_ptr<AppServices::LessonDto> lesson) {
    Lesson = std::move(lesson);
    // A null lesson clears the label, so a row reused from the pool does not keep its former name.
    if (lessonNameTxt) lessonNameTxt->text = Lesson ? Lesson->lessonName : std::string();
}

void LessonListItem::Bind(Engine::TemplateBinding& binding) { binding.Get("LessonName", lessonNameTxt); }

void LessonListItem::RegisterHandlers(Engine::HandlerTable& handlers) {
    handlers.Add("OnClick_ListItem", [this] {
        if (auto* menu = gameObject().GetComponentInParent<MainMenu>()) menu->OnClick_ListItem(*this);
    });
}

}  // namespace quembry::AppMenu::AppMainMenu
