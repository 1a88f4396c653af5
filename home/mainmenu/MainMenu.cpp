/*
 * Runs the main menu: OnShowBefore prepares the bar, the row pool and the search field,
 * OnShowAfter supplies the lessons, and UpdateLessons draws them. lessonList keeps the full list
 * and is what a search goes through, while the rows show either that list or the matches. The
 * lessons come from GameManager when it already has some, otherwise from the web service. The
 * search listener is added at showing and removed at hiding, and the two must stay paired.
 */
#include "home/mainmenu/MainMenu.h"

#include "config/localization/LanguageManager.h"
#include "engine/io/Application.h"
#include "framework/menus/MenuManager.h"
#include "home/PlaceholderWords.h"
#include "home/TurkishText.h"
#include "home/mainmenu/LessonListItem.h"
#include "services/WebServiceManager.h"

namespace quembry::AppMenu::AppMainMenu {

using Localizations::LanguageManager;
using Pleko::Extensions::MenuSystem::MenuManager;
using Pleko::Extensions::MenuSystem::MenuMode;
using quembry::AppMenu::AppNotification::AppNotificationType;
using quembry::AppMenu::AppNotification::NotificationArg;

void MainMenu::Bind(Engine::TemplateBinding& binding) {
    binding.Get("Templates/LessonItem", lessonItem);
    binding.Get("Lessons/Scroll/Viewport/Content", itemRoot);
    binding.Get("Lessons/Search", filterField);
    binding.Get("BottomBar", bottomBar);
    Home::FillPlaceholderWords(binding.Self());
}

void MainMenu::RegisterHandlers(Engine::HandlerTable& handlers) {
    handlers.Add("OnClick_VirtualClassBtn", [this] { OnClick_VirtualClassBtn(); });
    handlers.Add("OnClick_OnlinePrepsBtn", [this] { OnClick_OnlinePrepsBtn(); });
    handlers.Add("OnClick_PrivateOnlinePrepsBtn", [this] { OnClick_PrivateOnlinePrepsBtn(); });
    handlers.Add("OnClick_ReadOpticBtn", [this] { OnClick_ReadOpticBtn(); });
    handlers.Add("OnClick_ExitBtn", [this] { OnClick_ExitBtn(); });
}

void MainMenu::OnShowBefore(const std::any&) {
    // Takes the bar back to no lesson, so its report link does not carry ids left from before.
    bottomBar->LessonId = -1;
    bottomBar->SubeId = -1;
    // One pool for the life of the screen: a new pool at every showing would leave the rows of
    // the earlier ones under itemRoot.
    if (!itemPool)
        itemPool = std::make_unique<Pleko::Extensions::Pooling::ObjectPool>(lessonItem.Get(), itemRoot.Get(), 5, 5, true);
    // Cleared without notification and before the listener is added, so the clearing itself does
    // not start a search.
    filterField->SetTextWithoutNotify("");
    Engine::Handle<MainMenu> self(this);
    // OnHideBefore removes this listener; otherwise each showing would add one more and a single
    // keystroke would run the search several times.
    filterField->onValueChanged.AddListener([self](const std::string& text) {
        if (self) self->OnChange_FilterField(text);
    });
}

void MainMenu::OnShowAfter(const std::any&) {
    auto* game = Pleko::Core::GameManager::Instance();
    // Lessons already held by GameManager are shown at once, without a new request.
    if (game && !game->Lessons.empty()) {
        lessonList = game->Lessons;
        UpdateLessons(lessonList);
        return;
    }
    auto* service = AppServices::WebServiceManager::Instance();
    if (!service) return;
    Engine::Handle<MainMenu> self(this);
    service->GetLessons([self](std::shared_ptr<AppServices::LessonsDto> answer) {
        if (!self) return;
        if (!answer || !answer->status) {
            // A failed request leaves no fresh list to search, so the field is hidden; the next
            // successful answer shows it again.
            self->filterField->gameObject().SetActive(false);
            return;
        }
        self->filterField->gameObject().SetActive(true);
        // The service client has kept the same list in GameManager.Lessons.
        auto* game = Pleko::Core::GameManager::Instance();
        self->lessonList.clear();
        if (game) self->lessonList = game->Lessons;
        else
            for (const auto& lesson : answer->Lessons)
                self->lessonList.push_back(std::make_shared<AppServices::LessonDto>(lesson));
        self->UpdateLessons(self->lessonList);
    });
}

void MainMenu::OnHideBefore(const std::any&) {
    filterField->onValueChanged.RemoveAllListeners();
    filterField->SetTextWithoutNotify("");
}

void MainMenu::UpdateLessons(const LessonList& list) {
    if (!itemPool) return;
    // The rows of the previous list are hidden first, otherwise they would stay on the screen
    // beside the new ones.
    itemPool->HideAllObjects();
    for (const auto& lesson : list) {
        Engine::GameObject* row = itemPool->GetObject();
        // A null row means the pool hands out no more, so the rest of the list is left out.
        if (!row) break;
        if (auto* item = row->GetComponent<LessonListItem>()) item->SetLesson(lesson);
    }
}

void MainMenu::OnChange_FilterField(const std::string& text) {
    // Both sides are lower-cased by the Turkish rules, so typing "ISI" finds "Isı": each becomes
    // "ısı". An empty search text is found in every name and so brings the full list back.
    const std::string wanted = Home::ToLowerTurkish(text);
    LessonList found;
    for (const auto& lesson : lessonList)
        if (Home::ToLowerTurkish(lesson->lessonName).find(wanted) != std::string::npos) found.push_back(lesson);
    // A search without a match leaves the rows as they are instead of emptying the list.
    if (!found.empty()) UpdateLessons(found);
}

void MainMenu::OnClick_ListItem(LessonListItem& item) {
    if (!item.Lesson) return;
    // Set before the menu opens, so the lesson is already the current one when the lesson screen
    // starts.
    if (auto* game = Pleko::Core::GameManager::Instance()) game->CurrentLesson = item.Lesson;
    MenuManager::OpenMenu("LessonMenu", MenuMode::Additive, item.Lesson);
}

void MainMenu::OnClick_VirtualClassBtn() { MenuManager::OpenMenu("VirtualClassMenu", MenuMode::Additive); }
void MainMenu::OnClick_OnlinePrepsBtn() { MenuManager::OpenMenu("OnlinePrepsMenu", MenuMode::Additive); }
void MainMenu::OnClick_PrivateOnlinePrepsBtn() { MenuManager::OpenMenu("PrivateOnlinePrepsMenu", MenuMode::Additive); }
void MainMenu::OnClick_ReadOpticBtn() { MenuManager::OpenMenu("OpticFormReaderMenu", MenuMode::Additive); }

// Asks first: Quit runs only from the popup's OK action, and the cancel action just closes the
// popup. Neither action captures the menu.
void MainMenu::OnClick_ExitBtn() {
    NotificationArg arg;
    arg.msg = LanguageManager::Text("LOGOUT_MESSAGE");
    arg.useOkBtn = true;
    arg.okBtnText = LanguageManager::Text("YesBtn");
    arg.okBtnAction = [](std::any) { Engine::Application::Quit(); };
    arg.useCancelBtn = true;
    arg.cancelBtnText = LanguageManager::Text("NoBtn");
    arg.cancelBtnAction = [](std::any) { MenuManager::CloseNotify(AppNotificationType::Popup); };
    MenuManager::OpenNotify(AppNotificationType::Popup, arg);
}

}  // namespace quembry::AppMenu::AppMainMenu
