/*
 * Runs the application inside a test, against a demo service on loopback. The constructor prepares
 * folders, settings, hooks and the service. StartScene then builds the runtime, singletons and
 * menu scene, and must run before any helper that uses runtime, events or service. Tests tap and
 * type through the event system, advance frames with RunUntil, Settle or Frames, and read the
 * outcome from nodes, logs and recorded links. The destructor undoes process-wide settings, so the
 * next test does not inherit them.
 */
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "config/ConfigComponents.h"
#include "config/ConfigManager.h"
#include "config/localization/LanguageManager.h"
#include "engine/core/Runtime.h"
#include "engine/io/Application.h"
#include "engine/io/Paths.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/SecureStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/TemplateLoader.h"
#include "framework/core/GameManager.h"
#include "framework/core/SingletonState.h"
#include "framework/menus/MenuManager.h"
#include "framework/utils/AppLogger.h"
#include "home/HomeComponents.h"
#include "services/WebServiceManager.h"
#include "tests/support/LoopbackPeer.h"
#include "tools/demo-service/DemoService.h"

// Stands in for the screens other parts build: records what it was opened with.
struct StubMenu : Pleko::Extensions::MenuSystem::MenuBase {
    // Static because the menus are built from templates and the test holds no pointer to them; the
    // fixture's constructor clears it.
    static inline std::vector<std::pair<std::string, std::any>> opened;
    void OnShowBefore(const std::any& e) override { opened.emplace_back(menuName, e); }
};

// The start scene of the application with the demo institution on loopback: the menu manager's
// scene, the configuration pointed at the demo service, a data folder of the test's own, and a
// resource folder with the shipped screens plus stand-ins for the screens the main menu opens.
class HomeFixture : public ::testing::Test {
protected:
    using MenuManager = Pleko::Extensions::MenuSystem::MenuManager;
    using MenuMode = Pleko::Extensions::MenuSystem::MenuMode;
    static constexpr const char* kUser = "demo.ogrenci";
    static constexpr const char* kPass = "Quembry2026!";

    HomeFixture() {
        // A local static runs its initializer once per process, while this constructor runs for
        // each test, so the shared registry gets each component type a single time.
        static const bool registered = [] {
            auto& r = Engine::ComponentRegistry::Shared();
            Pleko::Extensions::MenuSystem::RegisterMenuComponents(r);
            quembry::AppConfigs::RegisterConfigComponents(r);
            quembry::Home::RegisterHomeComponents(r);
            r.Register<StubMenu>("StubMenu");
            return true;
        }();
        (void)registered;
        StubMenu::opened.clear();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Each test has its own folder, named after suite and test.
        root = std::filesystem::path(QUEMBRY_BINARY_DIR) / "test-home" /
               (std::string(info->test_suite_name()) + "." + info->name());
        // Clears what an earlier run left behind. remove_all deletes symbolic links themselves and
        // does not follow them, so the shipped resources linked into this folder stay intact.
        std::filesystem::remove_all(root);
        MakeResources();
        Engine::Paths::SetDataDir(root / "data");
        Engine::Paths::EnsureDataDir();
        Engine::Paths::SetResourcesDir(root / "res");
        // Comes after SetDataDir, so the preferences are read from this test's empty folder.
        Engine::PlayerPrefs::Reload();
        Engine::SecureStore::SetBackend(nullptr);
        Engine::Application::ResetQuit();
        // Records links instead of opening them. The hook captures this, so the destructor has to
        // take it out again.
        Engine::Application::SetOpenURLHook([this](const std::string& url) { openedUrls.push_back(url); });
        Pleko::Utils::AppLogger::SetEnabled(true);
        // Also captures this and writes to logs, so it must not outlive the fixture.
        Pleko::Utils::AppLogger::SetSink([this](Pleko::Utils::LogLevel, const std::string& line) { logs.push_back(line); });

        std::string error;
        EXPECT_TRUE(demo.Load(error)) << error;
        // The handlers are installed before the peer starts, so the first request already finds
        // them.
        demo.Install(peer.server);
        peer.Start();
        SetServiceUrl(peer.Url("/"));
    }

    ~HomeFixture() override {
        // The runtime goes first, while the log sink and the link hook can still write to living
        // members.
        runtime.reset();
        Pleko::Core::ResetSingletons();
        Engine::Application::SetOpenURLHook({});
        Engine::Application::ResetQuit();
        Pleko::Utils::AppLogger::SetSink({});
        Pleko::Utils::AppLogger::SetEnabled(false);
        quembry::AppConfigs::ConfigManager::commandLineDomain.clear();
        Engine::Paths::SetResourcesDir(QUEMBRY_RESOURCES_DIR);
        // The folder is set back before Reload, so the preferences no longer come from the test's
        // folder.
        Engine::Paths::SetDataDir({});
        Engine::PlayerPrefs::Reload();
    }

    // Where the application sends every request; a closed port stands for a service that is down.
    void SetServiceUrl(const std::string& url) { serviceUrl = url; }

    // Builds the start scene: singletons, the menu manager's scene, one frame.
    void StartScene() {
        // The event system was built on the old runtime's scene, so it is dropped before that
        // runtime.
        events.reset();
        runtime.reset();
        // Cleared between the old runtime and the new one, so the Instance() calls below do not
        // return managers of the old scene.
        Pleko::Core::ResetSingletons();
        runtime = std::make_unique<Engine::Runtime>();
        // Set before the manager is first asked for, so the address is in place when it is
        // created.
        quembry::AppConfigs::ConfigManager::commandLineDomain = serviceUrl;
        auto* config = quembry::AppConfigs::ConfigManager::Instance();
        config->SetDomainOverride(serviceUrl);
        auto scene = Engine::TemplateLoader(root / "res").Load("Scene/MenuManager");
        // A failed ASSERT leaves only this function. The event system is then null, and game and
        // service are not renewed.
        ASSERT_TRUE(scene.ok()) << scene.Message();
        // The root's ownership moves to the scene; sceneRoot only points at it.
        sceneRoot = &runtime->Scene().Adopt(std::move(scene.root));
        game = Pleko::Core::GameManager::Instance();
        service = AppServices::WebServiceManager::Instance();
        service->SetTemplateServiceUrl(serviceUrl);
        service->SetCheckConnectionUrl(serviceUrl + "kutuphanenetkontrol.html");
        events = std::make_unique<Engine::EventSystem>(runtime->Scene());
        runtime->Tick(0.016);
    }

    // Frames of 1/60 s until `done` holds; false after `seconds` of wall time (network waits are real).
    bool RunUntil(const std::function<bool()>& done, double seconds = 10) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // The condition is tested before the deadline, so one that already holds returns true
        // without running a frame.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            runtime->Tick(1.0 / 60);
        }
        return true;
    }
    // Advances application time, not wall time: 120 frames at the default step are 2 seconds for
    // the scene, however fast they run.
    void Frames(int n, double step = 1.0 / 60) {
        for (int i = 0; i < n; ++i) runtime->Tick(step);
    }
    // Lets every running request end.
    bool Settle() {
        // Waits for both an empty request queue and a hidden loading animation, and gives false if
        // that takes longer than 10 seconds.
        return RunUntil([&] { return service->ServiceQueue().empty() && !Shown("MenuManager/LoadingAnim"); });
    }

    Engine::GameObject* Node(const std::string& path) { return runtime->Scene().Find(path); }
    bool Shown(const std::string& path) {
        Engine::GameObject* n = Node(path);
        // A missing node counts as not shown, so a mistyped path makes a "not shown" check pass.
        return n && n->ActiveInHierarchy();
    }
    std::string TextOf(const std::string& path) {
        Engine::GameObject* n = Node(path);
        auto* label = n ? n->GetComponent<Engine::Label>() : nullptr;
        // A missing label gives a text that names the path, so the failed comparison tells where
        // to look.
        return label ? label->text : "<no label at " + path + ">";
    }
    template <class T>
    T* Get(const std::string& path) {
        Engine::GameObject* n = Node(path);
        return n ? n->GetComponent<T>() : nullptr;
    }
    Engine::InputResult Tap(const std::string& path) { return events->Tap(runtime->Scene(), path); }
    // Taps a field and types into it.
    void Type(const std::string& path, const std::string& text) {
        // ASSERT macros return without a value, so helpers that use them have to be void.
        ASSERT_TRUE(Tap(path).status) << path;
        ASSERT_TRUE(events->Type(text).status) << path;
        runtime->Tick(1.0 / 60);
    }
    bool Visible(const std::string& menu) {
        auto* m = MenuManager::FindMenu(menu);
        // A menu that was never opened, or has been destroyed, is simply not visible.
        return m && m->IsVisible();
    }
    std::string TopMessage() {
        // Empty text means that no notice is up; tests wait for it to become non-empty.
        return Shown("MenuManager/TopNotify") ? TextOf("MenuManager/TopNotify/Message") : std::string();
    }
    static std::string Word(const char* key) { return Localizations::LanguageManager::Text(key); }

    static constexpr const char* kLogin = "MenuManager/Menus/LoginMenu/";
    static constexpr const char* kMain = "MenuManager/Menus/MainMenu/";

    void OpenLogin(const std::any& param = {}) {
        MenuManager::OpenMenu("LoginMenu", MenuMode::Single, param);
        // Runs one frame, so the screen has had an update before the test touches it.
        runtime->Tick(1.0 / 60);
    }
    // Logs in through the login screen and waits for the main menu and its lessons.
    void LogIn(bool remember = false) {
        OpenLogin();
        Type(std::string(kLogin) + "Panel/UserName", kUser);
        Type(std::string(kLogin) + "Panel/Password", kPass);
        if (remember) {
            ASSERT_TRUE(Tap(std::string(kLogin) + "Panel/RememberMe").status);
        }
        ASSERT_TRUE(Tap(std::string(kLogin) + "Panel/LoginBtn").status);
        // The login goes over a real loopback connection, so frames run until the answer has
        // opened the main menu.
        ASSERT_TRUE(RunUntil([&] { return Visible("MainMenu"); }));
        // The main menu starts requests of its own; these end here, so they do not mix with the
        // test's later steps.
        ASSERT_TRUE(Settle());
    }
    std::string ReadFile(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool AnyLogContains(const std::string& text) {
        for (auto& line : logs)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    std::filesystem::path root;
    std::string serviceUrl;
    std::vector<std::string> logs;
    std::vector<std::string> openedUrls;
    // Guards demoLines, which the service's log callback fills, possibly from another thread.
    // Tests take it too when they read the lines.
    std::mutex demoLinesMutex;
    std::vector<std::string> demoLines;
    // The callback uses the mutex and the lines. Both are declared above, so they exist before the
    // service and are destroyed after it.
    DemoService::DemoService demo{QUEMBRY_DEMO_DATA_DIR, [this](const std::string& line) {
                                      std::lock_guard guard(demoLinesMutex);
                                      demoLines.push_back(line);
                                  }};
    // Declared after demo and so destroyed before it: the server goes away before the service
    // whose handlers it calls.
    LoopbackPeer peer;
    // Null until StartScene has run.
    std::unique_ptr<Engine::Runtime> runtime;
    std::unique_ptr<Engine::EventSystem> events;
    // These three pointers own nothing, and the next StartScene makes the old values invalid.
    Engine::GameObject* sceneRoot = nullptr;
    Pleko::Core::GameManager* game = nullptr;
    AppServices::WebServiceManager* service = nullptr;

private:
    void MakeResources() {
        namespace fs = std::filesystem;
        const fs::path shipped = QUEMBRY_RESOURCES_DIR;
        fs::create_directories(root / "res/Menus");
        // Folders that are not shipped are skipped instead of leaving a dangling link.
        for (const char* folder : {"Data", "Scene", "FMT", "Images"})
            if (fs::exists(shipped / folder)) fs::create_directory_symlink(shipped / folder, root / "res" / folder);
        for (const char* menu : {"LoginMenu", "MainMenu"})
            fs::create_symlink(shipped / "Menus" / (std::string(menu) + ".json"), root / "res/Menus" / (std::string(menu) + ".json"));
        for (const char* stub : {"LessonMenu", "VirtualClassMenu", "OnlinePrepsMenu", "PrivateOnlinePrepsMenu",
                                 "OpticFormReaderMenu", "SelectOpticTypePopup"}) {
            std::ofstream out(root / "res/Menus" / (std::string(stub) + ".json"));
            // Writes a minimal template. LessonMenu.json, for example, gets the name LessonMenu
            // and the class StubMenu, so opening that menu lands in StubMenu::OnShowBefore.
            out << R"({"name": ")" << stub << R"(", "menuClass": "StubMenu", "destroyOnClose": true,
                      "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [0, 0]}})";
        }
    }
};
