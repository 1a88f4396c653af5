/*
 * Runs a small start scene and checks how AppContext and GameManager find each other, run the
 * start commands and drive the loading animation. BuildScene sets everything up before the first
 * Tick, which starts the components. The commands write to a shared journal, and the fixture keeps
 * the callbacks that GameManager hands to its service client so that the tests can play that
 * client.
 */
#include "framework/core/AppContext.h"

#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "framework/command/Command.h"
#include "framework/core/AppCMDKey.h"

using Pleko::Bind::CommandType;
using Pleko::Core::GameManager;
using Pleko::Observer::DispatchManager;
using Pleko::Observer::ObserverParam;
using quembry::AppCMDKey;
using quembry::AppContext;

namespace {

std::vector<std::string> journal;

// Stand in for the start and template-list commands.
struct StartCMD : Pleko::Command::Command {
    // Records whether the game manager could be reached while the command ran, and checks that the
    // start dispatch carries neither data nor message.
    void Execute(const ObserverParam& notify) override {
        journal.push_back(std::string("StartCMD") + (gameManager() ? " with game" : " without game"));
        EXPECT_FALSE(notify.Data.has_value());
        EXPECT_FALSE(notify.Msg.has_value());
    }
};
struct ListCMD : Pleko::Command::Command {
    void Execute(const ObserverParam&) override { journal.push_back("ListCMD"); }
};

class AppContextTest : public FrameworkFixture {
protected:
    AppContextTest() { journal.clear(); }

    // The start scene, made in the opposite order to the one it must start in.
    AppContext& BuildScene() {
        auto& context = rt().CreateObject("AppContext").AddComponent<AppContext>();
        context.startCommands = {CommandType::Of<StartCMD>(), CommandType::Of<ListCMD>()};
        game = &rt().CreateObject("GameManager").AddComponent<GameManager>();
        // Stands in for the service client: it stores the two callbacks for the tests to call. The
        // hooks must be set before the first Tick, since the callbacks are handed over during
        // start.
        game->setServiceActions = [this](auto call, auto complete) {
            onCall = std::move(call);
            onComplete = std::move(complete);
        };
        game->isServiceQueueEmpty = [this] { return running == 0; };
        game->showLoadingAnimation = [this] { loading = true; };
        game->hideLoadingAnimation = [this] { loading = false; };
        return context;
    }

    GameManager* game = nullptr;
    std::function<void()> onCall, onComplete;
    int running = 0;
    bool loading = false;
};

TEST_F(AppContextTest, StartRegistersTheContextAndRunsTheStartCommandsInOrder) {
    auto& context = BuildScene();
    rt().Tick(0.016);
    EXPECT_EQ(game->GetContext<AppContext>(), &context);
    EXPECT_EQ(context.gameManager(), game);
    EXPECT_EQ(journal, (std::vector<std::string>{"StartCMD with game", "ListCMD"}));
}

// The first tick has already run the start commands, so clearing the journal leaves it to show the
// second dispatch alone. An empty journal means the commands are bound to run once.
TEST_F(AppContextTest, ASecondRunAppDispatchRunsNothing) {
    BuildScene();
    rt().Tick(0.016);
    journal.clear();
    DispatchManager::Instance()->Dispatch(AppCMDKey::RunApp);
    EXPECT_TRUE(journal.empty());
}

// The queue state is read through running, so it is set before each onComplete. With one call
// still running the animation stays; it is hidden when the count is 0.
TEST_F(AppContextTest, TheServiceClientDrivesTheLoadingAnimationUntilItsQueueIsEmpty) {
    BuildScene();
    rt().Tick(0.016);
    ASSERT_TRUE(onCall && onComplete);
    running = 2;
    onCall();
    onCall();
    EXPECT_TRUE(loading);
    running = 1;
    onComplete();
    EXPECT_TRUE(loading);
    running = 0;
    onComplete();
    EXPECT_FALSE(loading);
}

TEST_F(AppContextTest, TheContextLeavesTheMapWhenDestroyed) {
    struct CountingContext : Pleko::Core::Context {
        int removed = 0;
        void OnRemove() override { ++removed; }
    };
    BuildScene();
    auto& other = rt().CreateObject("Other").AddComponent<CountingContext>();
    rt().Tick(0.016);
    EXPECT_EQ(game->GetContext<CountingContext>(), &other);
    EXPECT_EQ(game->GetContext<Pleko::Core::Context>(), nullptr);  // registered under concrete types only
    // The lookups come after another tick, and `other` must not be used from here on because its
    // object is being destroyed.
    Engine::Destroy(&other.gameObject());
    rt().Tick(0.016);
    EXPECT_EQ(game->GetContext<CountingContext>(), nullptr);
    EXPECT_NE(game->GetContext<AppContext>(), nullptr);
}

// Removal has to go by instance and not just by type, or destroying the second context would take
// out the first one's entry.
TEST_F(AppContextTest, ASecondContextOfOneTypeLeavesTheFirstRegistered) {
    auto& first = BuildScene();
    auto& second = rt().CreateObject("AppContext2").AddComponent<AppContext>();
    rt().Tick(0.016);
    EXPECT_EQ(game->GetContext<AppContext>(), &first);
    Engine::Destroy(&second.gameObject());
    rt().Tick(0.016);
    EXPECT_EQ(game->GetContext<AppContext>(), &first);
}

}  // namespace
