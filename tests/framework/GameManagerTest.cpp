/*
 * Checks GameManager's paths, device id and loading callbacks against a data folder private to the
 * running test. The fixture points Engine::Paths at that folder before the test body first asks
 * for the singleton, and undoes this afterwards.
 */
#include "framework/core/GameManager.h"

#include "FrameworkFixture.h"
#include "engine/io/Application.h"
#include "engine/io/Paths.h"

using Pleko::Core::GameManager;

namespace {

class GameManagerTest : public FrameworkFixture {
protected:
    GameManagerTest() {
        // One folder a test: CTest runs the tests of this suite side by side.
        dataDir = std::filesystem::path(QUEMBRY_BINARY_DIR) / "gamemanager-test-data" /
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(dataDir);
        Engine::Paths::SetDataDir(dataDir);
    }
    ~GameManagerTest() override {
        // The override is process-wide, so it is dropped before the folder it points to is
        // deleted.
        Engine::Paths::SetDataDir({});
        std::filesystem::remove_all(dataDir);
    }
    std::filesystem::path dataDir;
};

TEST_F(GameManagerTest, GetPathJoinsTheDataFolderAndTheName) {
    EXPECT_EQ(GameManager::Instance()->GetPath("FMT"), dataDir.string() + "/FMT");
}

TEST_F(GameManagerTest, DeviceIdIsThePlatformsAndStaysTheSame) {
    auto* game = GameManager::Instance();
    std::string id = game->DeviceId();
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(id, Engine::Application::DeviceUniqueIdentifier());
    // A second call has to return the same id, not a newly made one.
    EXPECT_EQ(game->DeviceId(), id);
}

TEST_F(GameManagerTest, WithoutAServiceClientCompletingHidesTheAnimation) {
    auto* game = GameManager::Instance();
    bool loading = false;
    game->showLoadingAnimation = [&] { loading = true; };
    game->hideLoadingAnimation = [&] { loading = false; };
    game->InitServiceManager();  // no service client yet: nothing to wire, nothing fails
    // The flag follows the two callbacks: this call shows the animation, and completing hides it
    // even with no service client.
    game->CallServiceAction();
    EXPECT_TRUE(loading);
    game->CompleteServiceAction();
    EXPECT_FALSE(loading);
}

}  // namespace
