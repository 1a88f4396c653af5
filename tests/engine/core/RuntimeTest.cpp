/*
 * Records the lifecycle callbacks of components in one shared journal and compares their order
 * with what the runtime promises. Tests build objects, clear the journal to drop the setup
 * callbacks, then tick, destroy or shut down and read what was added. The remaining tests check
 * time scaling, the object tree and cloning through their state instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"

using namespace Engine;

namespace {

// Shared by every Recorder in this file, so the fixture clears it before each test.
std::vector<std::string> journal;

// Writes one entry per callback, as tag and callback name, for instance "r.Awake". The order value
// decides its place among other components; equal values fall back to creation order.
struct Recorder : Component {
    std::string tag;
    int order = 0;
    explicit Recorder(std::string t, int o = 0) : tag(std::move(t)), order(o) {}
    int ExecutionOrder() const override { return order; }
    void Awake() override { journal.push_back(tag + ".Awake"); }
    void OnEnable() override { journal.push_back(tag + ".OnEnable"); }
    void Start() override { journal.push_back(tag + ".Start"); }
    void Update() override { journal.push_back(tag + ".Update"); }
    void LateUpdate() override { journal.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { journal.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(tag + ".OnDestroy"); }
    void OnApplicationQuit() override { journal.push_back(tag + ".Quit"); }
};

class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    Runtime rt;
};

TEST_F(RuntimeTest, StartAndUpdateFollowExecutionOrderThenCreationOrder) {
    rt.CreateObject("c").AddComponent<Recorder>("ctx", -10000);
    rt.CreateObject("g").AddComponent<Recorder>("game", -10001);
    rt.CreateObject("m").AddComponent<Recorder>("menu", -15000);
    rt.CreateObject("w").AddComponent<Recorder>("web", -10001);
    // Awake and OnEnable already ran when the components were added to active objects, so they are
    // dropped here.
    journal.clear();
    rt.Tick(0.016);
    std::vector<std::string> starts, updates;
    for (auto& j : journal) {
        if (j.ends_with(".Start")) starts.push_back(j);
        if (j.ends_with(".Update")) updates.push_back(j);
    }
    // Lower numbers run first: -15000, then -10001 twice, then -10000. Game comes before web
    // because it was created earlier.
    EXPECT_EQ(starts, (std::vector<std::string>{"menu.Start", "game.Start", "web.Start", "ctx.Start"}));
    EXPECT_EQ(updates, (std::vector<std::string>{"menu.Update", "game.Update", "web.Update", "ctx.Update"}));
}

TEST_F(RuntimeTest, InactiveObjectAwakesOnlyWhenActivated) {
    auto& o = rt.CreateObject("o");
    // The object must be inactive before the component is added, or Awake would run straight away.
    o.SetActive(false);
    o.AddComponent<Recorder>("r");
    rt.Tick(0.1);
    EXPECT_TRUE(journal.empty());
    o.SetActive(true);
    // No tick lies between the two calls, so Awake, OnEnable and OnDisable run inside SetActive
    // itself, and Start, which waits for a tick, does not appear.
    o.SetActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.OnDisable"}));
}

TEST_F(RuntimeTest, ParentDeactivationDisablesChildren) {
    auto& parent = rt.CreateObject("p");
    auto& child = parent.AddChild("c");
    child.AddComponent<Recorder>("c");
    journal.clear();
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    // The child keeps its own flag; only the state worked out through its parents changes.
    EXPECT_TRUE(child.ActiveSelf());
    rt.Tick(0.1);
    // Start was still due when the parent was switched off, and the tick must not run it.
    EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable"}));
}

TEST_F(RuntimeTest, DestroyIsDeferredAndHandlesReadNullAfterwards) {
    auto& o = rt.CreateObject("o");
    auto& r = o.AddComponent<Recorder>("r");
    Handle<GameObject> ho(&o);
    Handle<Recorder> hr(&r);
    rt.Tick(0.1);
    journal.clear();
    Destroy(&o);
    EXPECT_TRUE(ho);  // still there until the end of the frame
    EXPECT_EQ(rt.Find("o"), nullptr);  // but no longer found
    // The destruction is carried out in this tick, without another Update of the doomed component.
    rt.Tick(0.1);
    EXPECT_FALSE(ho);
    EXPECT_FALSE(hr);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
}

TEST_F(RuntimeTest, DestroyedDuringUpdateSkipsTheRestOfTheFrame) {
    struct Killer : Component {
        GameObject* victim;
        explicit Killer(GameObject* v) : victim(v) {}
        // Places the killer before the victim, whose order is 0, so that the victim's Update is
        // still to come when it is destroyed.
        int ExecutionOrder() const override { return -1; }
        void Update() override { Destroy(victim); }
    };
    auto& victim = rt.CreateObject("v");
    victim.AddComponent<Recorder>("v");
    rt.CreateObject("k").AddComponent<Killer>(&victim);
    journal.clear();
    rt.Tick(0.1);
    // Start is there because it ran before the Update that destroyed the object. Update and
    // LateUpdate are missing, and the destruction is finished within the same tick.
    EXPECT_EQ(journal, (std::vector<std::string>{"v.Start", "v.OnDisable", "v.OnDestroy"}));
}

TEST_F(RuntimeTest, ComponentDestroyLeavesTheObject) {
    auto& o = rt.CreateObject("o");
    auto& r = o.AddComponent<Recorder>("r");
    Destroy(&r);
    // The lookup hides the component at once, before the tick that carries out the removal.
    EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
    rt.Tick(0.1);
    EXPECT_TRUE(o.Components().empty());
    EXPECT_EQ(rt.Find("o"), &o);
}

TEST_F(RuntimeTest, ScaledAndUnscaledTime) {
    Time::timeScale = 0;
    rt.Tick(0.5);
    EXPECT_DOUBLE_EQ(Time::deltaTime, 0);
    EXPECT_DOUBLE_EQ(Time::unscaledDeltaTime, 0.5);
    EXPECT_DOUBLE_EQ(Time::time, 0);
    EXPECT_DOUBLE_EQ(Time::unscaledTime, 0.5);
    Time::timeScale = 2;
    rt.Tick(0.5);
    // The paused tick added nothing and this one adds 0.5 times 2, giving 1.0. The frame count
    // also includes the paused tick.
    EXPECT_DOUBLE_EQ(Time::time, 1.0);
    EXPECT_EQ(Time::frameCount, 2);
}

TEST_F(RuntimeTest, TreeFindSiblingsAndReparent) {
    auto& root = rt.CreateObject("Root");
    auto& a = root.AddChild("A");
    auto& b = root.AddChild("B");
    a.AddChild("Inner").AddChild("Leaf");
    // Path starts with the scene's own name, while Find on the runtime takes a path below the
    // scene.
    EXPECT_EQ(rt.Find("Root/A/Inner/Leaf")->Path(), "Scene/Root/A/Inner/Leaf");
    EXPECT_EQ(root.Find("A/Missing"), nullptr);
    a.SetAsLastSibling();
    // The children were A, B and are now B, A.
    EXPECT_EQ(root.Child(0), &b);
    EXPECT_EQ(a.SiblingIndex(), 1);
    a.SetParent(b);
    EXPECT_EQ(rt.Find("Root/B/A/Inner/Leaf") != nullptr, true);
    // A is already a child of B, so this would make each the parent of the other. The call leaves
    // the tree as it was.
    b.SetParent(a);  // a cycle is refused
    EXPECT_EQ(a.Parent(), &b);
}

TEST_F(RuntimeTest, ShutdownCallsQuitThenDestroys) {
    rt.CreateObject("o").AddComponent<Recorder>("r");
    journal.clear();
    rt.Shutdown();
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Quit", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(RuntimeTest, InstantiateUsesTheCloner) {
    auto& tpl = rt.CreateObject("Row");
    // A template without a cloner cannot be copied, and the result is null.
    EXPECT_EQ(Instantiate(tpl, rt.Scene()), nullptr);
    tpl.SetCloner([](const GameObject& src) {
        // The cloner builds the copy without a parent and hands over ownership; Instantiate then
        // attaches it to the given parent.
        auto copy = std::make_unique<GameObject>(src.Name());
        copy->AddComponent<Recorder>("copy");
        return copy;
    });
    GameObject* copy = Instantiate(tpl, tpl);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), &tpl);
    EXPECT_NE(copy->GetComponent<Recorder>(), nullptr);
}

}  // namespace
