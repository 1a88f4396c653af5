/*
 * Drives MenuManager through a real scene: menus, popups, notifications and the process bar are
 * opened through its static calls, and the resulting scene objects are inspected. The manager's
 * scene is loaded from the application's resources, after which the resource folder is switched to
 * the fixtures, where the menus opened by the tests are looked up. Time passes only when a test
 * ticks the runtime, so animations and timed notifications advance in known steps. TestMenu
 * records its hook calls in a shared list, which SetUp empties.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ConfigComponents.h"
#include "engine/core/Runtime.h"
#include "engine/io/Paths.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TemplateLoader.h"
#include "framework/core/SingletonState.h"
#include "framework/menus/MenuManager.h"
#include "framework/menus/PopupBase.h"
#include "framework/observer/DispatchManager.h"

using namespace Pleko::Extensions::MenuSystem;
using quembry::AppPopup::PopupArg;

namespace {

// Shared by all TestMenu objects, so the order of calls across different menus is kept as well.
std::vector<std::string> hooks;

struct TestMenu : MenuBase {
    void OnShowBefore(const std::any&) override { hooks.push_back(menuName + ".ShowBefore"); }
    void OnShowAfter(const std::any&) override { hooks.push_back(menuName + ".ShowAfter"); }
    void OnHideBefore(const std::any&) override { hooks.push_back(menuName + ".HideBefore"); }
    void OnHideAfter(const std::any&) override { hooks.push_back(menuName + ".HideAfter"); }
};

struct TestPopup : PopupBase {};

// Registering in a constructor lets a static local in SetUp do it once per process, which suits
// the shared registry.
struct Registered {
    Registered() {
        auto& r = Engine::ComponentRegistry::Shared();
        RegisterMenuComponents(r);
        quembry::AppConfigs::RegisterConfigComponents(r);
        r.Register<TestMenu>("TestMenu");
        // The template's properties reach the popup through the base class's Configure; TestPopup
        // adds none of its own.
        r.Register<TestPopup>("TestPopup", [](TestPopup& p, Engine::TemplateProperties& props) {
            PopupBase::Configure(p, props);
        });
    }
};

class MenuManagerTest : public ::testing::Test {
protected:
    // The order counts: component types are registered before the template naming them is loaded,
    // the singletons are reset before the new runtime exists, and the manager is fetched only
    // after its scene has been adopted and ticked once.
    void SetUp() override {
        static Registered registered;
        hooks.clear();
        Pleko::Core::ResetSingletons();
        runtime = std::make_unique<Engine::Runtime>();
        Engine::Paths::SetResourcesDir(QUEMBRY_RESOURCES_DIR);
        auto scene = Engine::TemplateLoader(QUEMBRY_RESOURCES_DIR).Load("Scene/MenuManager");
        ASSERT_TRUE(scene.ok()) << scene.Message();
        runtime->Scene().Adopt(std::move(scene.root));
        // From here on, templates come from the test menus. TearDown sets the folder back because
        // the setting outlives the fixture.
        Engine::Paths::SetResourcesDir(QUEMBRY_FIXTURES_DIR "/menus");
        runtime->Tick(0.016);
        manager = MenuManager::Instance();
        ASSERT_NE(manager, nullptr);
    }
    void TearDown() override { Engine::Paths::SetResourcesDir(QUEMBRY_RESOURCES_DIR); }

    // Ticks in whole steps, rounding a part step up. The small tolerance absorbs floating-point
    // drift: ten additions of 0.1 give just under 1.0, so without it Run(1.0) would tick eleven
    // times.
    void Run(double seconds, double step = 0.1) {
        for (double t = 0; t < seconds - 1e-9; t += step) runtime->Tick(step);
    }
    // A menu that was never created or is already destroyed counts as not visible.
    bool Visible(const std::string& name) {
        MenuBase* m = MenuManager::FindMenu(name);
        return m && m->IsVisible();
    }
    bool Shown(const Engine::Handle<Engine::GameObject>& o) { return o && o->ActiveSelf(); }

    std::unique_ptr<Engine::Runtime> runtime;
    MenuManager* manager = nullptr;
};

TEST_F(MenuManagerTest, StartHidesEveryOverlay) {
    EXPECT_FALSE(Shown(manager->notifyBG));
    EXPECT_FALSE(Shown(manager->loadingAnim));
    EXPECT_FALSE(manager->topNotify->gameObject().ActiveSelf());
    EXPECT_FALSE(manager->processMessageUI->gameObject().ActiveSelf());
}

TEST_F(MenuManagerTest, AdditiveMenuClosesBackToTheOneBelow) {
    MenuManager::OpenMenu("MainMenu", MenuMode::Single);
    MenuManager::OpenMenu("LessonMenu", MenuMode::Additive);
    EXPECT_TRUE(Visible("MainMenu"));
    EXPECT_TRUE(Visible("LessonMenu"));
    EXPECT_EQ(MenuManager::PrevMenuName(), "MainMenu");
    MenuManager::CloseMenu("LessonMenu");
    runtime->Tick(0.016);
    EXPECT_TRUE(Visible("MainMenu"));
    EXPECT_EQ(MenuManager::FindMenu("LessonMenu"), nullptr);  // destroyOnClose
    // Closing does not turn the current name back: it still names the menu opened last, though
    // that object is gone.
    EXPECT_EQ(MenuManager::CurrentMenuName(), "LessonMenu");
    EXPECT_FALSE(Shown(manager->loadingAnim));
}

TEST_F(MenuManagerTest, OpenRunsTheHooksInOrderAndCloseTheirCounterparts) {
    // std::any matches the exact type, so the literal is wrapped in std::string; stored as const
    // char*, the any_cast below would throw.
    MenuManager::OpenMenu("MainMenu", MenuMode::Single, std::string("param"));
    EXPECT_EQ(std::any_cast<std::string>(MenuManager::FindMenu("MainMenu")->openParam), "param");
    MenuManager::CloseMenu("");
    // No tick runs in between, so all four hooks have to be called inside the open and close calls
    // themselves.
    EXPECT_EQ(hooks, (std::vector<std::string>{"MainMenu.ShowBefore", "MainMenu.ShowAfter", "MainMenu.HideBefore",
                                               "MainMenu.HideAfter"}));
    EXPECT_NE(MenuManager::FindMenu("MainMenu"), nullptr);  // kept hidden for the next opening
}

TEST_F(MenuManagerTest, SingleModeClosesEverythingIncludingPopups) {
    MenuManager::OpenMenu("MainMenu", MenuMode::Single);
    MenuManager::OpenMenu("LessonMenu", MenuMode::Additive);
    MenuManager::OpenMenu("TestPopup", MenuMode::Additive, PopupArg{});
    ASSERT_TRUE(Visible("TestPopup"));
    EXPECT_EQ(MenuManager::CurrentMenuName(), "LessonMenu");  // popups do not count
    // Single mode does not wait for the popup's slide-out: one short tick is enough for it to be
    // gone, while a popup closed on its own is given 0.6 seconds below.
    MenuManager::OpenMenu("MainMenu", MenuMode::Single);
    runtime->Tick(0.016);
    EXPECT_EQ(MenuManager::FindMenu("LessonMenu"), nullptr);
    EXPECT_EQ(MenuManager::FindMenu("TestPopup"), nullptr);
    EXPECT_TRUE(Visible("MainMenu"));
}

TEST_F(MenuManagerTest, AVisibleMenuIsNotOpenedAgain) {
    MenuManager::OpenMenu("MainMenu", MenuMode::Additive, 1);
    hooks.clear();
    // The second request is dropped whole: no hook runs, and its parameter 2 does not replace the
    // 1 of the first opening.
    MenuManager::OpenMenu("MainMenu", MenuMode::Additive, 2);
    EXPECT_TRUE(hooks.empty());
    EXPECT_EQ(std::any_cast<int>(MenuManager::FindMenu("MainMenu")->openParam), 1);
}

TEST_F(MenuManagerTest, MenusWithoutAUsableTemplateAreIgnored) {
    for (const char* name : {"NoSuchMenu", "BrokenMenu"}) {
        MenuManager::OpenMenu(name, MenuMode::Additive);
        EXPECT_EQ(MenuManager::FindMenu(name), nullptr) << name;
        // Giving up has to leave the loading animation hidden too, or it would stay on screen with
        // no menu to follow.
        EXPECT_FALSE(Shown(manager->loadingAnim)) << name;
    }
}

TEST_F(MenuManagerTest, OpenAndCloseAreDispatched) {
    struct Listener : Pleko::Observer::IObserver {
        std::vector<Pleko::Observer::DispatchKey> keys;
        std::vector<Pleko::Observer::DispatchKey>& DispatchKeys() override { return keys; }
        void OnHandlerObserver(const Pleko::Observer::ObserverParam& p, const Pleko::Observer::Callback& cb) override {
            cb(p);
        }
    } listener;
    std::vector<std::string> seen;
    auto record = Pleko::Observer::Callback(&listener, &seen, [&](const Pleko::Observer::ObserverParam& p) {
        // The pointer form of any_cast gives null on a type mismatch instead of throwing, so a
        // payload that is not exactly a MenuBase* shows up as "?" in the comparison.
        auto* menu = std::any_cast<MenuBase*>(&p.Data);
        seen.push_back(menu ? (*menu)->menuName : "?");
    });
    auto* d = Pleko::Observer::DispatchManager::Instance();
    d->AddListener(listener, MenuManagerEvent::OpenMenu, record);
    d->AddListener(listener, MenuManagerEvent::CloseMenu, record);
    MenuManager::OpenMenu("MainMenu", MenuMode::Single);
    MenuManager::CloseMenu("MainMenu");
    EXPECT_EQ(seen, (std::vector<std::string>{"MainMenu", "MainMenu"}));
    // The listener and the list it fills are locals, while the dispatcher is a singleton, so the
    // registration must end before they go out of scope.
    d->RemoveAllListeners(listener);
}

struct ReadingCase {
    int words;
    double seconds;
};

class ReadingTimeTest : public MenuManagerTest, public ::testing::WithParamInterface<ReadingCase> {};

TEST_P(ReadingTimeTest, TopNotificationStaysForItsReadingTime) {
    auto [words, seconds] = GetParam();
    std::string msg = "kelime";
    // Starts at 1 because msg already holds the first word.
    for (int i = 1; i < words; ++i) msg += " kelime";
    EXPECT_DOUBLE_EQ(NotificationBase::ReadingTime(msg), seconds);
    // Passing true makes the panel close itself after the reading time; other tests pass a number
    // of seconds instead.
    MenuManager::OpenNotify(AppNotificationType::TopAlign, msg, true);
    auto& panel = manager->topNotify->gameObject();
    // Stops 0.2 seconds short of the limit and then runs 0.2 past it, so the 0.1 step never has to
    // hit the exact moment. For 12 words the checks fall at 3.4 and 3.8 seconds.
    Run(seconds - 0.2);
    EXPECT_TRUE(panel.ActiveSelf());
    Run(0.4);
    EXPECT_FALSE(panel.ActiveSelf());
}

// The values fit 0.3 seconds a word with a floor of 3: 5 words would give 1.5 and are raised to
// 3.0, 12 give 3.6, and 1000 give 300 with no upper cap.
INSTANTIATE_TEST_SUITE_P(Words, ReadingTimeTest,
                         ::testing::Values(ReadingCase{5, 3.0}, ReadingCase{12, 3.6}, ReadingCase{1000, 300.0}));

TEST_F(MenuManagerTest, DurationRunsOnUnscaledTime) {
    // With scaled time standing still, only a timer on unscaled time can end the notification.
    Engine::Time::timeScale = 0;
    MenuManager::OpenNotify(AppNotificationType::TopAlign, "Kısa bir mesaj", 3.0);
    auto& panel = manager->topNotify->gameObject();
    Run(2.9);
    EXPECT_TRUE(panel.ActiveSelf());
    Run(0.2);
    EXPECT_FALSE(panel.ActiveSelf());
    // timeScale is static, so it is put back for the tests that follow in this process.
    Engine::Time::timeScale = 1;
}

TEST_F(MenuManagerTest, EmptyPopupNotificationIsNeverShown) {
    MenuManager::OpenNotify(AppNotificationType::Popup, "Bir soru?", false);
    EXPECT_TRUE(Shown(manager->notifyBG));
    NotificationArg arg;
    // The question opened above gives this call something to take down: an argument with no
    // content must hide both the panel and the background, not leave the old question up.
    MenuManager::OpenNotify(AppNotificationType::Popup, arg);
    EXPECT_FALSE(manager->notificationPopup->gameObject().ActiveSelf());
    EXPECT_FALSE(Shown(manager->notifyBG));
}

TEST_F(MenuManagerTest, QuestionButtonsRunTheirActionAndClose) {
    int ok = 0, cancel = 0;
    NotificationArg arg;
    arg.title = "Çıkış";
    arg.msg = "Çıkmak istiyor musunuz?";
    arg.useOkBtn = arg.useCancelBtn = true;
    arg.okBtnText = "Evet";
    arg.okBtnAction = [&](std::any) { ++ok; };
    arg.cancelBtnAction = [&](std::any) { ++cancel; };
    MenuManager::OpenNotify(AppNotificationType::Popup, arg);
    auto* panel = manager->notificationPopup.Get();
    EXPECT_EQ(panel->okBtnText->text, "Evet");
    // Only the OK and cancel buttons were asked for, so the third has to be hidden.
    EXPECT_FALSE(panel->btn3->gameObject().ActiveSelf());
    EXPECT_TRUE(panel->titleText->gameObject().ActiveSelf());
    Engine::EventSystem events(runtime->Scene());
    auto tapped = events.Tap("MenuManager/NotificationPopup/Buttons/OkBtn");
    EXPECT_TRUE(tapped.status) << tapped.message;
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(cancel, 0);
    EXPECT_FALSE(panel->gameObject().ActiveSelf());
    EXPECT_FALSE(Shown(manager->notifyBG));
}

TEST_F(MenuManagerTest, PopupSlidesInAndOutAndClosesItself) {
    bool closedAction = false;
    // The first flag dims the background, the second lets a tap on it close the popup, and the
    // action runs on closing.
    MenuManager::OpenMenu("TestPopup", MenuMode::Additive, PopupArg{true, false, [&] { closedAction = true; }});
    auto* popup = dynamic_cast<PopupBase*>(MenuManager::FindMenu("TestPopup"));
    ASSERT_NE(popup, nullptr);
    EXPECT_FLOAT_EQ(popup->content->anchoredPosition.y, -600);
    EXPECT_FLOAT_EQ(popup->bg->color.a, PopupBase::kBackgroundAlpha);
    // Input stays blocked while the content slides from -600 to -20, so a tap cannot land on a
    // moving popup.
    EXPECT_FALSE(popup->canvasGroup->interactable);
    Run(0.6);
    EXPECT_FLOAT_EQ(popup->content->anchoredPosition.y, -20);
    EXPECT_TRUE(popup->canvasGroup->interactable);

    Engine::EventSystem events(runtime->Scene());
    // The background ignores taps unless the argument asked for it.
    events.TapAt({360, 100});
    Run(0.6);
    EXPECT_TRUE(Visible("TestPopup"));

    EXPECT_TRUE(MenuManager::HandleBack());
    EXPECT_TRUE(closedAction);  // runs at once, before the animation ends
    Run(0.6);
    EXPECT_EQ(MenuManager::FindMenu("TestPopup"), nullptr);
}

TEST_F(MenuManagerTest, PopupBackgroundClosesWhenActive) {
    MenuManager::OpenMenu("TestPopup", MenuMode::Additive, PopupArg{false, true, nullptr});
    auto* popup = dynamic_cast<PopupBase*>(MenuManager::FindMenu("TestPopup"));
    EXPECT_FLOAT_EQ(popup->bg->color.a, 0);
    // The slide-in has to finish first, since the popup takes no input until then. The background
    // is fully transparent here but must still catch the tap.
    Run(0.6);
    Engine::EventSystem events(runtime->Scene());
    auto tap = events.TapAt({360, 100});
    EXPECT_TRUE(tap.status) << tap.message;
    Run(0.6);
    EXPECT_EQ(MenuManager::FindMenu("TestPopup"), nullptr);
}

TEST_F(MenuManagerTest, ProcessBarCountsUpAndHidesWhenFull) {
    MenuManager::SetProcessBar("Şablonlar indiriliyor", 4);
    auto* panel = MenuManager::ProcessMessageUI();
    EXPECT_TRUE(panel->gameObject().ActiveSelf());
    EXPECT_EQ(panel->titleTxt->text, "Şablonlar indiriliyor");
    EXPECT_EQ(panel->processTxt->text, "0 / 4");
    MenuManager::UpdateProcessBar(1);
    EXPECT_FLOAT_EQ(panel->processBar->fillAmount, 0.25f);
    EXPECT_EQ(panel->processTxt->text, "1 / 4");
    // Reaching the total hides the panel with no separate close call.
    MenuManager::UpdateProcessBar(4);
    EXPECT_FALSE(panel->gameObject().ActiveSelf());
    MenuManager::SetProcessBar("Boş", 0);  // nothing to do is no division by zero
    EXPECT_FLOAT_EQ(panel->processBar->fillAmount, 0);
}

}  // namespace
