/*
 * Drives the main menu through a full scene: it logs in, or opens the menu directly for a made-up
 * session, then taps controls by path, lets frames run and checks what is shown or opened. Menus
 * other than the main one are observed through StubMenu::opened, which pairs a menu name with the
 * argument it was given. Outgoing requests are counted from the shared demoLines log. The order is
 * act, advance frames, then look, and cases that need another session rebuild the scene with
 * StartScene.
 */
#include "home/mainmenu/MainMenu.h"

#include "home/login/UserDataStore.h"
#include "home/mainmenu/BottomBar.h"
#include "home/mainmenu/LessonListItem.h"
#include "home/mainmenu/OpticReadParam.h"
#include "engine/ui/Button.h"
#include "tests/home/HomeFixture.h"

namespace {

using quembry::AppMenu::AppMainMenu::LessonListItem;
using quembry::AppMenu::Login::Models::UserDataModel;

// Holds the helpers that read and drive the lesson list, so that the tests can compare plain lists
// of names.
class MainMenuTest : public HomeFixture {
protected:
    // Starts the scene without logging in. Tests choose between LogIn and OpenFor, which gives
    // them control over the session the menu sees when it first opens.
    void SetUp() override { StartScene(); }

    // Prefixes a path with the main menu's root, so "Header/ExitBtn" is looked up below kMain.
    std::string P(const std::string& rest) { return std::string(kMain) + rest; }
    // The names of the rows on screen, in order.
    std::vector<std::string> Rows() {
        std::vector<std::string> names;
        // Reads the live hierarchy on each call, so a result reflects the last frame that ran.
        // Inactive children are skipped because filtering hides rows and leaves their objects in
        // place.
        Engine::GameObject* content = Node(P("Lessons/Scroll/Viewport/Content"));
        for (auto& row : content->Children())
            if (row->ActiveSelf()) names.push_back(row->GetComponent<LessonListItem>()->lessonNameTxt->text);
        return names;
    }
    // Counts child objects without looking at ActiveSelf, so a row hidden by the filter still
    // counts. Comparing two counts shows whether rows were reused or created again.
    int RowObjects() { return Node(P("Lessons/Scroll/Viewport/Content"))->ChildCount(); }
    // Types into the search field and runs one frame, so that Rows afterwards sees the filtered
    // list.
    void Filter(const std::string& text) {
        Get<Engine::InputField>(P("Lessons/Search"))->SetText(text);
        Frames(1);
    }
    // The main menu opened directly for a session with these switches.
    void OpenFor(const quembry::AppConfigs::GlobalSettings& settings, bool privateUser = false) {
        // Builds the session by hand and bypasses login. ClientDetail has to be set before
        // OpenMenu, because the menu derives its buttons from that session.
        auto user = std::make_shared<UserDataModel>();
        // Assigns through a GlobalSettings reference, so just that part of programAyar is replaced
        // and other members of its type keep their defaults.
        static_cast<quembry::AppConfigs::GlobalSettings&>(user->programAyar) = settings;
        user->privateUser = privateUser;
        game->ClientDetail = user;
        MenuManager::OpenMenu("MainMenu", MenuMode::Single);
        Frames(1);
    }
    // The expected names in list order. Rows compares as a vector, so a changed order fails just
    // like a missing name.
    const std::vector<std::string> kAll{"Matematik", "Türkçe", "Fizik"};
};

TEST_F(MainMenuTest, AfterLoginTheStudentIsGreetedAndTheLessonsAreListed) {
    LogIn();
    EXPECT_EQ(TextOf(P("Header/UserTitle")), "Ayşe Yılmaz");
    EXPECT_EQ(Rows(), kAll);
    EXPECT_TRUE(Shown(P("Lessons/Search")));
    EXPECT_EQ(game->Lessons.size(), 3u);
    auto* bar = Get<quembry::AppMenu::AppMainMenu::BottomBar>(P("BottomBar"));
    // Both ids stand at -1 on the main menu, the same values the report link is expected to carry
    // in the bottom bar test.
    EXPECT_EQ(bar->LessonId, -1);
    EXPECT_EQ(bar->SubeId, -1);
}

// Shows that text and names are lowered by Turkish rules before the search for a substring. "FİZ"
// becomes "fiz", which occurs in "fizik"; rules that turn İ into anything but a plain i would miss
// it.
TEST_F(MainMenuTest, FilteringIgnoresCaseTheTurkishWayAndKeepsTheRowsWhenNothingMatches) {
    LogIn();
    struct Case {
        std::string text;
        std::vector<std::string> rows;
    };
    // The order matters, since the cases share one menu. "xyz" expects Fizik because "FİZ" ran
    // just before it, and the empty text then brings the three rows back. "i" finds Matematik and
    // Fizik, while Türkçe has no i.
    const Case cases[] = {
        {"MAT", {"Matematik"}},    {"türk", {"Türkçe"}}, {"TÜRKÇE", {"Türkçe"}}, {"FİZ", {"Fizik"}},
        {"xyz", {"Fizik"}},  // no match: the rows stay as they were
        {"", kAll},          {"i", {"Matematik", "Fizik"}},
    };
    for (const Case& c : cases) {
        Filter(c.text);
        EXPECT_EQ(Rows(), c.rows) << c.text;
    }
}

// Leaves the main menu for another one and comes back. The return must clear the filter and show
// the full list, without a second request and without new row objects.
TEST_F(MainMenuTest, ShowingTheMenuAgainReusesTheListAndTheRows) {
    LogIn();
    const int objects = RowObjects();
    // Leaves one row visible on purpose. Otherwise the full list after the return would not prove
    // that the filter was reset.
    Filter("MAT");
    int lessonRequests = 0;
    {
        // The log is shared, so it is read under its mutex. The inner block releases the lock
        // before more frames run.
        std::lock_guard guard(demoLinesMutex);
        // Adds the comparison result, 0 or 1, per line, so this counts lines that mention
        // GetLessons.
        for (auto& line : demoLines) lessonRequests += line.find("GetLessons") != std::string::npos;
    }
    // Single mode replaces the main menu, so opening it again below is a real second showing.
    MenuManager::OpenMenu("LessonMenu", MenuMode::Single);
    Frames(2);
    MenuManager::OpenMenu("MainMenu", MenuMode::Single);
    // Waits for pending work to end. A repeated lesson request would then be in the log before the
    // second count is taken.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Get<Engine::InputField>(P("Lessons/Search"))->text(), "");
    EXPECT_EQ(Rows(), kAll);
    EXPECT_EQ(RowObjects(), objects);
    int after = 0;
    {
        std::lock_guard guard(demoLinesMutex);
        for (auto& line : demoLines) after += line.find("GetLessons") != std::string::npos;
    }
    EXPECT_EQ(after, lessonRequests);
    Filter("FİZ");  // the search answers once again, and only once
    EXPECT_EQ(Rows(), std::vector<std::string>{"Fizik"});
}

TEST_F(MainMenuTest, AFailedLessonRequestHidesTheSearch) {
    OpenFor({});  // a session without a valid token
    // The failed request has to finish first, as the search field is judged by its outcome.
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(Shown(P("Lessons/Search")));
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(Visible("MainMenu"));
}

// Follows a press from the row to the shared game state and to the menu that opens with the
// lesson.
TEST_F(MainMenuTest, ARowOpensItsLessonOnTop) {
    LogIn();
    // Rows share their template's name, so the second one is pressed through its own button.
    Node(P("Lessons/Scroll/Viewport/Content"))->Child(1)->GetComponent<Engine::Button>()->Press();
    Frames(1);
    // Stops the test on null, since the next line dereferences the pointer.
    ASSERT_NE(game->CurrentLesson, nullptr);
    EXPECT_EQ(game->CurrentLesson->lessonName, "Türkçe");
    ASSERT_EQ(StubMenu::opened.size(), 1u);
    EXPECT_EQ(StubMenu::opened[0].first, "LessonMenu");
    // The cast throws unless the argument holds exactly a shared_ptr to LessonDto, so the type
    // handed to the menu is tested too.
    auto lesson = std::any_cast<std::shared_ptr<AppServices::LessonDto>>(StubMenu::opened[0].second);
    // Compares pointers: the menu must receive the same lesson object that the game keeps, not an
    // equal copy.
    EXPECT_EQ(lesson, game->CurrentLesson);
    EXPECT_TRUE(Visible("MainMenu"));
}

TEST_F(MainMenuTest, TheFeatureButtonsOpenTheirMenusOnTop) {
    LogIn();
    const std::pair<const char*, const char*> buttons[] = {{"Buttons/VirtualClassBtn", "VirtualClassMenu"},
                                                           {"Buttons/OnlinePrepsBtn", "OnlinePrepsMenu"},
                                                           {"Buttons/PrivateOnlinePrepsBtn", "PrivateOnlinePrepsMenu"},
                                                           {"Buttons/ReadOpticBtn", "OpticFormReaderMenu"}};
    for (auto [button, menu] : buttons) {
        // Empties the record so that index 0 belongs to this button and the size check sees one
        // opening.
        StubMenu::opened.clear();
        ASSERT_TRUE(Tap(P(button)).status) << button;
        Frames(1);
        ASSERT_EQ(StubMenu::opened.size(), 1u) << button;
        EXPECT_EQ(StubMenu::opened[0].first, menu);
        EXPECT_TRUE(Visible("MainMenu"));
        // Takes the opened menu away again, so the next button is tapped from the same starting
        // state.
        MenuManager::CloseMenu(menu);
        Frames(1);
    }
}

// Runs the exit question twice, first declined and then accepted. Declining must remove the popup
// and its background and leave the menu usable; accepting requests the quit but keeps the stored
// user data.
TEST_F(MainMenuTest, TheExitQuestionsNoKeepsTheMenuAndYesQuitsKeepingTheSession) {
    LogIn();
    ASSERT_TRUE(Tap(P("Header/ExitBtn")).status);
    Frames(1);
    ASSERT_TRUE(Shown("MenuManager/NotificationPopup"));
    // Expected texts come from the word table by key, so the test holds whatever the language's
    // wording is.
    EXPECT_EQ(TextOf("MenuManager/NotificationPopup/Message"), Word("LOGOUT_MESSAGE"));
    EXPECT_EQ(TextOf("MenuManager/NotificationPopup/Buttons/OkBtn/Text"), Word("YesBtn"));
    EXPECT_EQ(TextOf("MenuManager/NotificationPopup/Buttons/CancelBtn/Text"), Word("NoBtn"));
    ASSERT_TRUE(Tap("MenuManager/NotificationPopup/Buttons/CancelBtn").status);
    Frames(1);
    EXPECT_FALSE(Shown("MenuManager/NotificationPopup"));
    EXPECT_FALSE(Shown("MenuManager/NotifyBG"));
    EXPECT_FALSE(Engine::Application::IsQuitRequested());
    EXPECT_TRUE(Visible("MainMenu"));
    EXPECT_TRUE(Tap(P("Header/ExitBtn")).status);  // the menu still answers
    Frames(1);
    ASSERT_TRUE(Tap("MenuManager/NotificationPopup/Buttons/OkBtn").status);
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
    // The stored record survives the quit, so leaving the program is not the same as discarding
    // the session.
    EXPECT_TRUE(Engine::PlayerPrefs::HasKey(UserDataModel::USER_DATA_KEY));
}

TEST_F(MainMenuTest, TheProgrammesSwitchesDecideWhichButtonsShow) {
    using G = quembry::AppConfigs::GlobalSettings;
    G onlyOlcme;
    onlyOlcme.OlcmeDeneme = true;
    G personal;
    personal.OgrenciKisiselDeneme = true;
    personal.SanalSinifSekmeGoster = true;
    struct Case {
        G settings;
        bool privateUser;
        bool virtualClass, preps, privatePreps;
    };
    // OlcmeDeneme alone shows the preparations button. The personal settings show three feature
    // buttons, but a private user loses the virtual class button although its switch is on. With
    // no switch set, just the optic reading button remains, which is expected in the four cases
    // alike.
    const Case cases[] = {{onlyOlcme, false, false, true, false},
                          {personal, false, true, true, true},
                          {personal, true, false, true, true},
                          {G{}, false, false, false, false}};
    for (const Case& c : cases) {
        OpenFor(c.settings, c.privateUser);
        EXPECT_EQ(Shown(P("Buttons/VirtualClassBtn")), c.virtualClass);
        EXPECT_EQ(Shown(P("Buttons/OnlinePrepsBtn")), c.preps);
        EXPECT_EQ(Shown(P("Buttons/PrivateOnlinePrepsBtn")), c.privatePreps);
        EXPECT_TRUE(Shown(P("Buttons/ReadOpticBtn")));
        // Screens are built once; a new session gets a new main menu in a new run.
        Settle();
        StartScene();
    }
}

// Covers the bar's three buttons: form reading with and without the extra optic type, the report
// link, and the way home from a menu lying on top.
TEST_F(MainMenuTest, TheBottomBarGoesHomeReadsFormsAndOpensTheReport) {
    quembry::AppConfigs::GlobalSettings tarsel;
    tarsel.useTarselOptics = true;
    struct Case {
        bool tarsel;
        const char* menu;
    };
    for (const Case& c : {Case{false, "OpticFormReaderMenu"}, Case{true, "SelectOpticTypePopup"}}) {
        LogIn();
        // Changed after login, when the menu is already built, so the bar has to read the switch
        // at the moment of the tap.
        game->ClientDetail->programAyar.useTarselOptics = c.tarsel;
        StubMenu::opened.clear();
        ASSERT_TRUE(Tap(P("BottomBar/ReadOpticFormsBtn")).status);
        Frames(1);
        ASSERT_EQ(StubMenu::opened.size(), 1u);
        EXPECT_EQ(StubMenu::opened[0].first, c.menu);
        // With the switch off, the reader opens at once and is told to use Fmt_Classic. With it
        // on, the choice is left to a popup, which therefore gets no argument.
        if (!c.tarsel) {
            auto param = std::any_cast<quembry::OpticReads::OpticReadParam>(StubMenu::opened[0].second);
            EXPECT_EQ(param.opticSystem, quembry::OpticReads::OpticSystem::Fmt_Classic);
        } else {
            EXPECT_FALSE(StubMenu::opened[0].second.has_value());
        }
        MenuManager::CloseMenu(c.menu);
        Frames(1);
        // Starts a new run so that the next LogIn begins from a fresh scene.
        StartScene();
    }
    LogIn();
    ASSERT_TRUE(Tap(P("BottomBar/ReportsBtn")).status);
    ASSERT_EQ(openedUrls.size(), 1u);
    // The expected link is built by the same service, so the test fixes the two ids and not the
    // address itself.
    EXPECT_EQ(openedUrls[0], service->LoginReports(-1, -1));
    // Additive mode keeps the main menu below. The home button must then remove the upper menu
    // entirely, which is why FindMenu is expected to return null.
    MenuManager::OpenMenu("LessonMenu", MenuMode::Additive);
    Frames(1);
    ASSERT_TRUE(Tap(P("BottomBar/MainMenuBtn")).status);
    Frames(2);
    EXPECT_TRUE(Visible("MainMenu"));
    EXPECT_EQ(MenuManager::FindMenu("LessonMenu"), nullptr);
}

}  // namespace
