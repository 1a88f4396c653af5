/*
 * Checks how a singleton finds, creates or refuses its instance, using GameManager and one small
 * type defined here. Each case calls Instance() against a scene that is empty, already holds one
 * or two managers, or has been torn down. It then compares the returned pointer with the objects
 * in the runtime and, in several cases, with the log line that explains the choice.
 */
#include "framework/core/GameManager.h"

#include "FrameworkFixture.h"

using Pleko::Core::GameManager;
using Pleko::Utils::LogLevel;

namespace {

class SingletonTest : public FrameworkFixture {};

// A manager that reaches for its own instance while it wakes up.
struct SelfAware : Pleko::Core::Singleton<SelfAware> {
    // Stays null if Awake never ran, or if Instance() gave nothing from inside it.
    SelfAware* seenInAwake = nullptr;
    void Awake() override { seenInAwake = Instance(); }
};

TEST_F(SingletonTest, CreatesANamedObjectWhenTheSceneHasNone) {
    GameManager* game = GameManager::Instance();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->gameObject().Name(), "(singleton) Pleko::Core::GameManager");
    EXPECT_EQ(rt().Find("(singleton) Pleko::Core::GameManager"), &game->gameObject());
    EXPECT_TRUE(Logged(LogLevel::Info,
                       "[Singleton] An instance of Pleko::Core::GameManager is needed in the scene, so "
                       "'(singleton) Pleko::Core::GameManager' was created with DontDestroyOnLoad."));
    // A second call must return the same pointer, and the count of 1 shows that it built nothing
    // new.
    EXPECT_EQ(GameManager::Instance(), game);
    EXPECT_EQ(rt().FindObjectsOfType<GameManager>().size(), 1u);
}

TEST_F(SingletonTest, UsesTheObjectAlreadyInTheScene) {
    auto& placed = rt().CreateObject("GameManager").AddComponent<GameManager>();
    EXPECT_EQ(GameManager::Instance(), &placed);
    EXPECT_TRUE(Logged(LogLevel::Info, "[Singleton] Using instance already created: GameManager"));
}

TEST_F(SingletonTest, TwoObjectsInTheSceneLogTheErrorAndKeepTheFirst) {
    // Creation order matters here: A comes first, and the test expects A to win over B.
    auto& first = rt().CreateObject("A").AddComponent<GameManager>();
    rt().CreateObject("B").AddComponent<GameManager>();
    EXPECT_EQ(GameManager::Instance(), &first);
    EXPECT_TRUE(Logged(LogLevel::Error,
                       "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                       "Reopening the scene might fix it."));
    // Asking again after the error must not switch to B.
    EXPECT_EQ(GameManager::Instance(), &first);
}

TEST_F(SingletonTest, AfterItsObjectIsDestroyedItYieldsNothingAndCreatesNoOther) {
    GameManager* game = GameManager::Instance();
    Engine::Destroy(&game->gameObject());
    // A frame runs between Destroy and the checks, so that destruction put off until the frame's
    // end is also done.
    rt().Tick(0.016);
    EXPECT_EQ(GameManager::Instance(), nullptr);
    // The flag reads true although only the object was destroyed and Shutdown was not called.
    EXPECT_TRUE(GameManager::IsApplicationQuit());
    EXPECT_TRUE(Logged(LogLevel::Warning,
                       "[Singleton] Instance 'Pleko::Core::GameManager' already destroyed on application quit. "
                       "Won't create again - returning null."));
    EXPECT_TRUE(rt().FindObjectsOfType<GameManager>(true).empty());
}

TEST_F(SingletonTest, QuittingTheApplicationStopsCreation) {
    rt().CreateObject("GameManager").AddComponent<GameManager>();
    rt().Shutdown();
    EXPECT_TRUE(GameManager::IsApplicationQuit());
    EXPECT_EQ(GameManager::Instance(), nullptr);
}

TEST_F(SingletonTest, ASingletonAskingForItselfWhileCreatedGetsItself) {
    SelfAware* created = SelfAware::Instance();
    ASSERT_NE(created, nullptr);
    // If the instance became known only after Awake, the inner call would see null or start a
    // second creation.
    EXPECT_EQ(created->seenInAwake, created);
    EXPECT_EQ(rt().FindObjectsOfType<SelfAware>().size(), 1u);
}

}  // namespace
