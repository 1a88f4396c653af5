/*
 * Drives the login screen the way a user would and checks what it shows, sends and stores. Each
 * test starts from a fresh scene, opens the screen, fills the fields and taps a button. Answers
 * arrive over loopback, so the tests run frames until a message or the main menu appears. Requests
 * are counted from the demo service's own log lines, which shows whether a tap reached the service
 * at all.
 */
#include "home/login/LoginMenu.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Utf8.h"
#include "home/login/UserDataStore.h"
#include "tests/home/HomeFixture.h"

namespace {

using quembry::AppMenu::Login::UserDataStore;
using quembry::AppMenu::Login::Models::UserDataModel;

class LoginMenuTest : public HomeFixture {
protected:
    void SetUp() override { StartScene(); }

    Engine::InputField* Field(const char* name) { return Get<Engine::InputField>(std::string(kLogin) + "Panel/" + name); }
    Engine::Toggle* Remember() { return Get<Engine::Toggle>(std::string(kLogin) + "Panel/RememberMe"); }
    std::string P(const char* rest) { return std::string(kLogin) + rest; }
    // Counts the service's log lines that contain UserLogin; each comparison adds 0 or 1. The lock
    // is needed because the service may be writing lines at the same time.
    int LoginRequests() {
        std::lock_guard guard(demoLinesMutex);
        int n = 0;
        for (auto& line : demoLines) n += line.find("UserLogin") != std::string::npos;
        return n;
    }
};

TEST_F(LoginMenuTest, AStoredRecordFillsTheFieldsOnlyWhenItAskedToBeRemembered) {
    struct Case {
        bool rememberMe;
        std::string name, pass;
    };
    for (const Case& c : {Case{false, "", ""}, Case{true, kUser, kPass}}) {
        auto record = std::make_shared<UserDataModel>();
        record->loginName = kUser;
        record->loginPass = kPass;
        record->rememberMe = c.rememberMe;
        // The record travels in a std::any, which gives back only the exact type put in, here a
        // shared_ptr to UserDataModel.
        OpenLogin(record);
        EXPECT_EQ(Field("UserName")->text(), c.name);
        EXPECT_EQ(Field("Password")->text(), c.pass);
        EXPECT_EQ(Remember()->isOn, c.rememberMe);
        // What the password field shows is one bullet per character, never the password.
        EXPECT_EQ(Field("Password")->DisplayText().find(kPass), std::string::npos);
        // Compares characters, not bytes, because a bullet takes several bytes in UTF-8.
        EXPECT_EQ(Engine::Utf8::Length(Field("Password")->DisplayText()), Engine::Utf8::Length(c.pass));
        // Closing the screen and running a frame makes the next case open it anew instead of
        // reusing the filled one.
        MenuManager::CloseMenu("LoginMenu");
        Frames(1);
    }
    EXPECT_EQ(LoginRequests(), 0);  // nothing is sent before the button is pressed
}

TEST_F(LoginMenuTest, WithoutARecordTheFieldsAreEmptyAndTheVersionShows) {
    OpenLogin();
    EXPECT_EQ(Field("UserName")->text(), "");
    EXPECT_EQ(Field("Password")->text(), "");
    EXPECT_FALSE(Remember()->isOn);
    EXPECT_EQ(TextOf(P("VersionTxt")), "v" + Engine::Application::Version());
    EXPECT_EQ(Field("UserName")->placeholder, Word("Login_UserNamePlaceholder"));
    EXPECT_EQ(TextOf(P("Header/CompanyName")), "Demo Eğitim Kurumu");
}

TEST_F(LoginMenuTest, AMissingFieldShakesAndNamesWhatIsMissing) {
    // One row holds the field texts, the field that must shake, the key of the expected message
    // and the button to tap.
    struct Case {
        std::string name, pass;
        const char* shaken;
        const char* word;
        const char* button;
    };
    // With both fields empty, LostPasswordBtn complains about the user name alone, as it does not
    // need a password.
    const Case cases[] = {{"", "x", "UserName", "Login_MissingUserName", "LoginBtn"},
                          {kUser, "", "Password", "Login_MissingPass", "LoginBtn"},
                          {"", "", "UserName", "Register_EmailMiss", "LostPasswordBtn"}};
    for (const Case& c : cases) {
        OpenLogin();
        Field("UserName")->SetText(c.name);
        Field("Password")->SetText(c.pass);
        auto* rect = Node(P("Panel/") + c.shaken)->GetComponent<Engine::RectTransform>();
        // Taken before the tap, as the position to which the field has to return.
        const Engine::Vector2 rest = rect->anchoredPosition;
        ASSERT_TRUE(Tap(P("Panel/") + c.button).status);
        // Three frames are 0.05 s, early enough to catch the field away from its place.
        Frames(3);
        EXPECT_NE(rect->anchoredPosition.x, rest.x) << c.word;
        EXPECT_EQ(TopMessage(), Word(c.word));
        // A second tap in the middle of the shake must not move the field's resting place.
        ASSERT_TRUE(Tap(P("Panel/") + c.button).status);
        // Two seconds of frames let the shake finish. Had the second tap taken the shifted
        // position as the resting one, the field would end up displaced.
        Frames(120);
        EXPECT_EQ(rect->anchoredPosition.x, rest.x);
        EXPECT_EQ(rect->anchoredPosition.y, rest.y);
        MenuManager::CloseMenu("LoginMenu");
        Frames(1);
    }
    // The missing input is caught on the screen, so no login request leaves.
    EXPECT_EQ(LoginRequests(), 0);
}

TEST_F(LoginMenuTest, AWrongPasswordShowsTheServicesMessageAndTheScreenStays) {
    OpenLogin();
    Type(P("Panel/UserName"), kUser);
    Type(P("Panel/Password"), "   ");  // blanks only are sent like any other password
    ASSERT_TRUE(Tap(P("Panel/LoginBtn")).status);
    ASSERT_TRUE(RunUntil([&] { return !TopMessage().empty(); }));
    ASSERT_TRUE(Settle());
    // Exactly one request shows that the blanks passed the empty-field check and that the failure
    // was not retried.
    EXPECT_EQ(LoginRequests(), 1);
    // Looks for one word of the message, since the full wording belongs to the service.
    EXPECT_NE(TopMessage().find("hatalı"), std::string::npos) << TopMessage();
    EXPECT_TRUE(Visible("LoginMenu"));
    EXPECT_FALSE(Visible("MainMenu"));
    EXPECT_EQ(game->ClientDetail, nullptr);
    // A refused login must leave neither a session nor a stored record behind.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(UserDataModel::USER_DATA_KEY));
}

TEST_F(LoginMenuTest, TheRightPasswordStoresTheSessionAndOpensTheMainMenuAlone) {
    LogIn(true);
    EXPECT_FALSE(Visible("LoginMenu"));
    ASSERT_NE(game->ClientDetail, nullptr);
    EXPECT_EQ(game->ClientDetail->name, "Ayşe");
    EXPECT_TRUE(game->ClientDetail->rememberMe);
    // These two lists arrive by requests of their own, so their presence is waited for, not
    // assumed.
    ASSERT_TRUE(RunUntil([&] { return game->PrepExams && game->VimeoTokens; }));
    // The stored form: every field, the password empty; the password only in the secure store.
    auto stored = UserDataStore::Read();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->loginName, kUser);
    // Read() puts the record together again, password included, although the preferences file
    // checked below does not contain it.
    EXPECT_EQ(stored->loginPass, kPass);
    EXPECT_TRUE(stored->rememberMe);
    // Reads the raw file, so the check sees what is on disk and not what the preferences class
    // reports.
    const std::string prefs = ReadFile(Engine::PlayerPrefs::FilePath());
    EXPECT_NE(prefs.find("USER_DATA_KEY"), std::string::npos);
    EXPECT_EQ(prefs.find(kPass), std::string::npos);
    // The log sink has been collecting since the constructor, so this covers the whole login.
    EXPECT_FALSE(AnyLogContains(kPass));
}

TEST_F(LoginMenuTest, AServiceThatIsDownShowsTheConnectivityMessageAndTheScreenStaysUsable) {
    // Starting a second peer and stopping it yields an address whose port was free a moment ago
    // and no longer answers.
    LoopbackPeer closed;
    closed.Start();
    const std::string url = closed.Url("/");
    closed.server.stop();
    SetServiceUrl(url);
    // SetUp has already built a scene with the demo address. SetServiceUrl only stores the new
    // one, so the scene is built again to apply it.
    StartScene();
    OpenLogin();
    Type(P("Panel/UserName"), kUser);
    Type(P("Panel/Password"), kPass);
    ASSERT_TRUE(Tap(P("Panel/LoginBtn")).status);
    ASSERT_TRUE(RunUntil([&] { return !TopMessage().empty(); }));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(TopMessage(), Word("NotConnectionMessage"));
    EXPECT_TRUE(Visible("LoginMenu"));
    EXPECT_FALSE(Shown("MenuManager/LoadingAnim"));
    // Still usable: the fields take input and the button answers again.
    Type(P("Panel/UserName"), "x");
    // Typing adds to what the field holds, so the earlier name is still there with one letter
    // more.
    EXPECT_EQ(Field("UserName")->text(), std::string(kUser) + "x");
    EXPECT_TRUE(Tap(P("Panel/LoginBtn")).status);
    // The second attempt fails as well; it is allowed to end here, so no request is still running
    // at teardown.
    EXPECT_TRUE(Settle());
}

TEST_F(LoginMenuTest, LostPasswordShowsTheServicesAnswer) {
    OpenLogin();
    Type(P("Panel/UserName"), kUser);
    ASSERT_TRUE(Tap(P("Panel/LostPasswordBtn")).status);
    ASSERT_TRUE(RunUntil([&] { return !TopMessage().empty(); }));
    // Only rules out the screen's own message about a missing name; what the service answers is
    // left open.
    EXPECT_NE(TopMessage(), Word("Register_EmailMiss"));
    EXPECT_TRUE(Visible("LoginMenu"));
}

TEST_F(LoginMenuTest, TheVideoPageButtonFollowsTheCompanysLink) {
    OpenLogin();
    // Without a link in the company's configuration the button stays hidden.
    EXPECT_FALSE(Shown(P("VideoSolutionBtn")));
    MenuManager::CloseMenu("LoginMenu");
    Frames(1);
    // Changed while the screen is closed, because the link takes effect when the screen opens. The
    // trailing blank, tab and newline are there to be trimmed.
    quembry::AppConfigs::ConfigManager::Instance()->Config().companies.at(0).videoWebPageLink = "https://video.example.org/cozumler \t\n";
    OpenLogin();
    ASSERT_TRUE(Shown(P("VideoSolutionBtn")));
    ASSERT_TRUE(Tap(P("VideoSolutionBtn")).status);
    // Comparing the whole list also shows that one tap opened one page, with the blanks gone from
    // the address.
    EXPECT_EQ(openedUrls, std::vector<std::string>{"https://video.example.org/cozumler"});
}

}  // namespace
