/*
 * Gives each service test its own runtime, data folder and log buffer, and undoes the process-wide
 * settings afterwards. SetUp resets the singletons, redirects paths and log output, loads the
 * scene, and then fetches the game and service objects the tests work with. A test picks its
 * servers with PointAt, starts an operation and calls RunUntil, which ticks the runtime on the
 * test's own thread until the awaited result is there. A derived fixture must call this SetUp
 * before it touches `game` or `service`.
 */
#pragma once

#include "config/ConfigComponents.h"
#include "config/ConfigManager.h"
#include "config/localization/LanguageManager.h"
#include "engine/core/Runtime.h"
#include "engine/io/Paths.h"
#include "engine/net/HttpPoller.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/TemplateLoader.h"
#include "framework/core/GameManager.h"
#include "framework/core/SingletonState.h"
#include "framework/menus/MenuManager.h"
#include "framework/utils/AppLogger.h"
#include "services/WebServiceManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

// The start scene's service side on a fresh runtime: the menu manager (loading animation and
// notifications), the application object with its hooks wired, the configuration and the
// service client. Log lines are kept; the data folder is a fresh temporary one.
class ServiceFixture : public ::testing::Test {
protected:
    using WebServiceManager = AppServices::WebServiceManager;

    void SetUp() override {
        // The registry is shared by the process, so a static initialiser registers the components
        // once, however many tests run.
        static const bool registered = [] {
            auto& r = Engine::ComponentRegistry::Shared();
            Pleko::Extensions::MenuSystem::RegisterMenuComponents(r);
            quembry::AppConfigs::RegisterConfigComponents(r);
            return true;
        }();
        (void)registered;
        // The process id keeps parallel test processes apart and the counter keeps tests of one
        // process apart: the second test of process 4242 gets quembry-services-4242-2.
        dataDir = std::filesystem::temp_directory_path() /
                  ("quembry-services-" + std::to_string(::getpid()) + "-" + std::to_string(++runNumber));
        std::filesystem::create_directories(dataDir / "FMT");
        Engine::Paths::SetDataDir(dataDir);
        Engine::Paths::SetResourcesDir(QUEMBRY_RESOURCES_DIR);

        Pleko::Core::ResetSingletons();
        Pleko::Utils::AppLogger::SetEnabled(true);
        // The sink holds `this`, so TearDown has to replace it before the fixture is destroyed.
        Pleko::Utils::AppLogger::SetSink([this](Pleko::Utils::LogLevel, const std::string& line) { logs.push_back(line); });
        runtime = std::make_unique<Engine::Runtime>();
        auto scene = Engine::TemplateLoader(QUEMBRY_RESOURCES_DIR).Load("Scene/MenuManager");
        // A fatal failure here skips the test body, but TearDown still runs and must cope with a
        // half-built fixture.
        ASSERT_TRUE(scene.ok()) << scene.Message();
        runtime->Scene().Adopt(std::move(scene.root));
        game = Pleko::Core::GameManager::Instance();
        service = WebServiceManager::Instance();
        ASSERT_NE(service, nullptr);
        game->InitServiceManager();
        runtime->Tick(0.016);
        ASSERT_NE(Pleko::Extensions::MenuSystem::MenuManager::Instance(), nullptr);
        // Shorter than RunUntil's default 20 seconds, so a stuck request can fail by itself before
        // the wait gives up.
        Engine::HttpPoller::Client()->SetTimeout(std::chrono::seconds(10));
    }

    void TearDown() override {
        // The runtime goes first, while the sink and `logs` can still take lines written during
        // its destruction.
        runtime.reset();
        Pleko::Utils::AppLogger::SetSink({});
        Pleko::Utils::AppLogger::SetEnabled(false);
        Pleko::Core::ResetSingletons();
        Engine::Paths::SetDataDir({});
        // With an error code, a folder that can't be removed doesn't throw and fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }

    // Institution domain and template service (with its probe) at `base`, which ends with "/".
    void PointAt(const std::string& domain, const std::string& templateBase) {
        quembry::AppConfigs::ConfigManager::Instance()->SetDomainOverride(domain);
        service->SetTemplateServiceUrl(templateBase);
        service->SetCheckConnectionUrl("");
    }

    // Runs frames until `done` holds; the wall-clock bound only stops a broken test from hanging.
    bool RunUntil(const std::function<bool()>& done, std::chrono::seconds bound = std::chrono::seconds(20)) {
        const auto until = std::chrono::steady_clock::now() + bound;
        // The condition is tested before the first tick, so one that already holds runs no frame.
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            runtime->Tick(0.016);
        }
        return true;
    }

    bool LoadingShown() const {
        auto* anim = Pleko::Extensions::MenuSystem::MenuManager::LoadingAnim();
        return anim && anim->ActiveSelf();
    }
    std::string TopNotifyText() const {
        auto* menus = Pleko::Extensions::MenuSystem::MenuManager::Instance();
        if (!menus || !menus->topNotify || !menus->topNotify->gameObject().ActiveSelf() || !menus->topNotify->msgTxt) return {};
        return menus->topNotify->msgTxt->text;
    }
    // Searches line by line, so a text spread over two log lines isn't found.
    bool LogsContain(const std::string& text) const {
        for (const auto& line : logs)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    // Puts a user record straight into the game object without a login request; a second call
    // replaces the first user.
    void LogIn(int userId, const std::string& token) {
        auto user = std::make_shared<WebServiceManager::UserDataModel>();
        user->status = true;
        user->userId = userId;
        user->programId = 3;
        user->TOKEN = token;
        game->ClientDetail = user;
    }

    static inline int runNumber = 0;
    std::filesystem::path dataDir;
    std::vector<std::string> logs;
    std::unique_ptr<Engine::Runtime> runtime;
    Pleko::Core::GameManager* game = nullptr;
    WebServiceManager* service = nullptr;
};
