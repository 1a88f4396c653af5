/*
 * Runs the application shell off-screen against fixture menus, driven by JSON scripts, and judges
 * it by exit code, message and screenshots. A test passes its steps to Run, which writes them to a
 * file in the test's own directory and starts RunShell with it. ScriptTestMenu supplies the
 * behaviour behind the fixture's buttons and must be registered before the scene is built. The
 * exit codes expected here are 0 for a script that finishes or quits, 1 for a failed step and 2
 * for a script that cannot be parsed.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>

#include "app/Shell.h"
#include "engine/io/Paths.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/HandlerTable.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/TemplateBinding.h"
#include "framework/menus/MenuBase.h"

namespace quembry {
namespace {

// The menu of the fixture LoginMenu: its button greets the typed user in a popup.
class ScriptTestMenu : public Pleko::Extensions::MenuSystem::MenuBase {
public:
    // Turns node paths, written relative to the menu, into the pointers the handlers use. The menu
    // only borrows these objects and never deletes them.
    void Bind(Engine::TemplateBinding& b) override {
        b.Get("Panel/UserName", _user);
        b.Get("Popup/Box/Message", _message);
        _popup = b.Node("Popup");
    }
    void RegisterHandlers(Engine::HandlerTable& h) override {
        // The lambdas capture this and read the bound pointers at the click, not at registration.
        // Bind must therefore have run before the first click, and the menu must outlive the
        // handlers.
        h.Add("OnClick_OpenBtn", [this] {
            _message->text = "Hoş geldin, <b>" + _user->text() + "</b>!";
            _popup->SetActive(true);
        });
        h.Add("OnClick_CloseBtn", [this] { _popup->SetActive(false); });
    }

private:
    Engine::InputField* _user = nullptr;
    Engine::Label* _message = nullptr;
    Engine::GameObject* _popup = nullptr;
};

class ShellTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Done once for the suite because the registry is shared by the whole process; in SetUp it
        // would be repeated for each test.
        Engine::ComponentRegistry::Shared().Register<ScriptTestMenu>("ScriptTestMenu");
    }
    void SetUp() override {
        // SDL picks its video driver from this variable, so it has to be set before RunShell
        // starts. The 1 replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        dir = std::filesystem::path(QUEMBRY_BINARY_DIR) / "shell-test" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Removes what an earlier run left, so that an old screenshot cannot satisfy a check.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Engine::Paths::SetResourcesDir(std::string(QUEMBRY_FIXTURES_DIR) + "/app");
        options.headless = true;
        options.dataDir = dir / "data";
        options.screenshotDir = dir / "shots";
    }
    // The resources directory is a process-wide setting, so it is cleared for whatever test runs
    // next.
    void TearDown() override { Engine::Paths::SetResourcesDir({}); }

    // The start-up template refresh finds no service and ends within a few frames; the
    // loading animation blocks taps until then, as it does for the student.
    RunResult Run(const std::string& script) {
        options.script = dir / "script.json";
        // Puts the wait in front by copying what follows the script's first '['. The steps a test
        // writes are thus numbered one higher in messages, its first being step 2. The script
        // needs at least one step: an empty list would leave a comma before the closing bracket.
        // The temporary stream is closed at the end of this statement, before RunShell reads the
        // file.
        std::ofstream(options.script) << R"([{"waitHidden": "MenuManager/LoadingAnim"}, )"
                                      << script.substr(script.find('[') + 1);
        return RunShell(options);
    }

    std::filesystem::path dir;
    AppOptions options;
};

TEST_F(ShellTest, ScriptTapsTypesAssertsAndTakesScreenshots) {
    // Typing into Password as well proves that a tap moves the focus: UserName must still read
    // "Ayşe" afterwards.
    RunResult r = Run(R"([
        {"assertHidden": "LoginMenu/Popup"},
        {"tap": "LoginMenu/Panel/UserName"},
        {"type": "Ayşe"},
        {"tap": "LoginMenu/Panel/Password"},
        {"type": "gizli"},
        {"tap": "LoginMenu/Panel/RememberMe"},
        {"assertShown": "LoginMenu/Panel/RememberMe/Box/Check"},
        {"assertText": {"path": "LoginMenu/Panel/UserName", "equals": "Ayşe"}},
        {"screenshot": "menu"},
        {"tap": "LoginMenu/Panel/OpenBtn"},
        {"waitShown": "LoginMenu/Popup", "timeout": 1},
        {"assertText": {"path": "LoginMenu/Popup/Box/Message", "contains": "Ayşe"}},
        {"wait": {"seconds": 0.5}},
        {"screenshot": "popup"},
        {"tap": "LoginMenu/Popup/Box/CloseBtn"},
        {"wait": {"frames": 2}},
        {"assertHidden": "LoginMenu/Popup"}
    ])");
    EXPECT_EQ(r.exitCode, 0) << r.message;
    for (const char* name : {"menu.png", "popup.png"}) {
        cv::Mat shot = cv::imread((options.screenshotDir / name).string());
        ASSERT_FALSE(shot.empty()) << name;
        // The options name no size, so this is the default one.
        EXPECT_EQ(shot.cols, 720);
        EXPECT_EQ(shot.rows, 1280);
    }
    // The popup dims the menu behind it.
    cv::Mat menu = cv::imread((options.screenshotDir / "menu.png").string());
    cv::Mat popup = cv::imread((options.screenshotDir / "popup.png").string());
    // at takes the row first, so this is the pixel at x 20, y 1200; index 1 is green in OpenCV's
    // blue, green, red order. The menu must be brighter there by more than 50 of 255.
    EXPECT_GT(menu.at<cv::Vec3b>(1200, 20)[1], popup.at<cv::Vec3b>(1200, 20)[1] + 50);
}

TEST_F(ShellTest, FailingStepsExitNonZeroNamingTheStepAndWhatWasFound) {
    struct Case {
        const char* script;
        const char* message;
    };
    // The messages echo the step as compact JSON with its keys sorted, so "equals" comes before
    // "path" although the script has them the other way round. The assertText is third in its
    // script and step 4 in the message because of the wait added by Run.
    const Case cases[] = {
        {R"([{"tap": "LoginMenu/Panel/UserName"}, {"type": "Ali"},
             {"assertText": {"path": "LoginMenu/Panel/UserName", "equals": "Veli"}}])",
         R"(step 4 {"assertText":{"equals":"Veli","path":"LoginMenu/Panel/UserName"}} failed: the text of 'LoginMenu/Panel/UserName' is "Ali")"},
        {R"([{"waitShown": "LoginMenu/Popup", "timeout": 0.5}])",
         R"(step 2 {"timeout":0.5,"waitShown":"LoginMenu/Popup"} failed: 'LoginMenu/Popup' is hidden ('Popup' is inactive) after 0.5 s)"},
        {R"([{"assertShown": "LoginMenu/Popup"}])", "'LoginMenu/Popup' is hidden ('Popup' is inactive)"},
        {R"([{"tap": "LoginMenu/Nothing"}])", "there is no node 'LoginMenu/Nothing'"},
    };
    for (const Case& c : cases) {
        RunResult r = Run(c.script);
        EXPECT_EQ(r.exitCode, 1) << c.script;
        EXPECT_NE(r.message.find(c.message), std::string::npos) << r.message;
    }
}

TEST_F(ShellTest, QuitEndsTheRunBeforeLaterSteps) {
    // The popup starts hidden, so the second step would fail with exit code 1 if it were reached.
    RunResult r = Run(R"([{"quit": true}, {"assertShown": "LoginMenu/Popup"}])");
    EXPECT_EQ(r.exitCode, 0) << r.message;
}

TEST_F(ShellTest, MalformedScriptIsAnInputError) {
    // The faulty wait is the second step written here and the third in the file. The tap before it
    // is valid, yet the code is 2 and not 1, since the script is refused as a whole.
    RunResult r = Run(R"([{"tap": "LoginMenu/Panel/OpenBtn"}, {"wait": {"minutes": 1}}])");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.message.find("step 3"), std::string::npos) << r.message;
}

TEST_F(ShellTest, StartSceneSaysWhyItsScreensDidNotLoad) {
    std::filesystem::create_directories(dir / "resources" / "Scene");
    std::ofstream(dir / "resources" / "Scene" / "MenuManager.json") << R"({"name": "MenuManager", "menuClass": "NoSuchManager"})";
    // Replaces the fixture directory chosen in SetUp and must come before Run, which builds the
    // scene from it.
    Engine::Paths::SetResourcesDir(dir / "resources");
    // A scene that fails to load does not fail the run: the reason appears as text in the node
    // Fault, where the script can read it.
    RunResult r = Run(R"([{"assertText": {"path": "Fault", "contains": "could not be loaded"}},
                          {"assertText": {"path": "Fault", "contains": "NoSuchManager"}}])");
    EXPECT_EQ(r.exitCode, 0) << r.message;
}

}  // namespace
}  // namespace quembry
