#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/StartScene.h"
#include "engine/io/Paths.h"
#include "forms/tarsel/TarselReadModule.h"
#include "framework/core/GameManager.h"
#include "framework/menus/MenuManager.h"
#include "omr/read/OpticReadModule.h"

namespace quembry {
namespace {

class StartSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = std::filesystem::temp_directory_path() / ("quembry-start-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
        Engine::Paths::SetDataDir(dataDir);
        Engine::Paths::SetResourcesDir(QUEMBRY_RESOURCES_DIR);
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    std::filesystem::path dataDir;
};

TEST_F(StartSceneTest, TheFirstFrameOpensTheLoginScreenWithTheReadersConnected) {
    Engine::Runtime runtime;
    AppOptions options;
    options.domain = "http://127.0.0.1:9/";  // nothing answers: the start must not depend on the network
    BuildStartScene(runtime, options);
    runtime.Tick(1.0 / 60);

    auto* login = Pleko::Extensions::MenuSystem::MenuManager::FindMenu("LoginMenu");
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->IsVisible());

    auto* game = Pleko::Core::GameManager::Instance();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->OpticReader);
    ASSERT_TRUE(game->TarselReader);
    EXPECT_FALSE(game->OpticReader->gameObject().ActiveInHierarchy());  // until the reader screen shows it
    EXPECT_FALSE(game->TarselReader->gameObject().ActiveInHierarchy());

    // The readers load templates from the store, which copied the built-in ones at first start.
    std::string error;
    auto fmt = game->OpticReader->Services().loadTemplate("101", error);
    EXPECT_TRUE(fmt) << error;
    EXPECT_FALSE(game->OpticReader->Services().loadTemplate("../101", error));
    EXPECT_TRUE(game->OpticReader->Services().businessId().size() > 0);
    EXPECT_FALSE(game->OpticReader->Services().userId());  // nobody has logged in
}

}  // namespace
}  // namespace quembry
