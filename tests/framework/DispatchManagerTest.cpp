/*
 * Tests how DispatchManager delivers a key to bound commands and to listeners, and how its records
 * change as listeners come and go. Listeners and commands write to one journal, so its contents
 * show both who was called and in what order. The dispatcher keeps callbacks by key, while each
 * observer carries its own list of keys, and the tests check that the two stay in step. Later
 * tests change the listeners or dispatch again from inside a handler.
 */
#include "framework/observer/DispatchManager.h"

#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "framework/command/Command.h"
#include "framework/core/AppCMDKey.h"
#include "framework/utils/CountDownTimer.h"

using namespace Pleko::Observer;
using Pleko::Utils::CountDownEvent;
using quembry::AppCMDKey;

namespace {

enum class OpticReadEvent { ReTry = 0, CloseMenu = 1 };

std::vector<std::string> journal;

struct Listener : IObserver {
    std::string name;
    std::vector<DispatchKey> keys;
    explicit Listener(std::string n) : name(std::move(n)) {}
    // Returned by reference because the dispatcher edits this list itself as callbacks are added
    // and removed; the listener does not touch it.
    std::vector<DispatchKey>& DispatchKeys() override { return keys; }
    // The dispatcher passes the callback here, and the observer decides to call it. Without this
    // call nothing would reach OnFirst or OnSecond.
    void OnHandlerObserver(const ObserverParam& param, const Callback& callBack) override { callBack(param); }
    void OnFirst(const ObserverParam&) { journal.push_back(name + ".first"); }
    void OnSecond(const ObserverParam&) { journal.push_back(name + ".second"); }
};

struct FirstCMD : Pleko::Command::Command {
    void Execute(const ObserverParam&) override { journal.push_back("FirstCMD"); }
};
struct SecondCMD : Pleko::Command::Command {
    void Execute(const ObserverParam&) override { journal.push_back("SecondCMD"); }
};

class DispatchManagerTest : public FrameworkFixture {
protected:
    DispatchManagerTest() {
        journal.clear();
        dispatcher = DispatchManager::Instance();
    }
    DispatchManager* dispatcher = nullptr;
    Listener a{"a"}, b{"b"};
};

// The observer lists a key once however many callbacks it has there, while the dispatcher holds
// both callbacks. Removing the observer takes both out and drops the key, since no callback is
// left under it.
TEST_F(DispatchManagerTest, TwoCallbacksOfOneObserverShareTheKeyAndGoTogether) {
    dispatcher->AddListener(a, CountDownEvent::Update, Callback::Of<&Listener::OnFirst>(&a));
    dispatcher->AddListener(a, CountDownEvent::Update, Callback::Of<&Listener::OnSecond>(&a));
    EXPECT_EQ(a.keys.size(), 1u);
    ASSERT_TRUE(dispatcher->DispatchList().contains(CountDownEvent::Update));
    EXPECT_EQ(dispatcher->DispatchList().at(CountDownEvent::Update).size(), 2u);

    dispatcher->Dispatch(CountDownEvent::Update);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.first", "a.second"}));

    dispatcher->RemoveAllListeners(a);
    EXPECT_TRUE(a.keys.empty());
    EXPECT_FALSE(dispatcher->DispatchList().contains(CountDownEvent::Update));
}

// Both observers use OnFirst, so the name in the journal shows which key was matched.
TEST_F(DispatchManagerTest, EqualValuesOfDifferentEnumerationsAreDifferentKeys) {
    dispatcher->AddListener(a, CountDownEvent::Complete, Callback::Of<&Listener::OnFirst>(&a));
    dispatcher->AddListener(b, OpticReadEvent::ReTry, Callback::Of<&Listener::OnFirst>(&b));
    dispatcher->Dispatch(OpticReadEvent::ReTry);
    EXPECT_EQ(journal, (std::vector<std::string>{"b.first"}));
    journal.clear();
    dispatcher->Dispatch(CountDownEvent::Complete);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.first"}));
}

// The listener is added before the commands are bound and still comes last, so the order does not
// depend on registration time. The commands follow the order of the To calls.
TEST_F(DispatchManagerTest, BoundCommandsRunInBindingOrderBeforeListeners) {
    dispatcher->AddListener(a, AppCMDKey::RunApp, Callback::Of<&Listener::OnFirst>(&a));
    dispatcher->CommandMap().Bind(AppCMDKey::RunApp)->To<SecondCMD>().To<FirstCMD>();
    dispatcher->Dispatch(AppCMDKey::RunApp);
    EXPECT_EQ(journal, (std::vector<std::string>{"SecondCMD", "FirstCMD", "a.first"}));
}

// SingleRun limits the commands of the binding and not the key: the second dispatch still reaches
// the listener.
TEST_F(DispatchManagerTest, SingleRunCommandsRunOnceWhileListenersHearEveryDispatch) {
    dispatcher->AddListener(a, AppCMDKey::RunApp, Callback::Of<&Listener::OnFirst>(&a));
    dispatcher->CommandMap().Bind(AppCMDKey::RunApp)->To<FirstCMD>().SingleRun();
    dispatcher->Dispatch(AppCMDKey::RunApp);
    dispatcher->Dispatch(AppCMDKey::RunApp);
    EXPECT_EQ(journal, (std::vector<std::string>{"FirstCMD", "a.first", "a.first"}));
}

// The second Bind returns a separate binding that the map does not hold, so SecondCMD, added to
// it, does not run. Add further commands for a key through the first binding.
TEST_F(DispatchManagerTest, BindingAKeyTwiceKeepsTheFirstBinding) {
    auto& map = dispatcher->CommandMap();
    auto first = map.Bind(AppCMDKey::RunApp);
    first->To<FirstCMD>();
    auto second = map.Bind(AppCMDKey::RunApp);
    second->To<SecondCMD>();
    EXPECT_NE(first, second);
    EXPECT_EQ(map.GetBind(AppCMDKey::RunApp), first);
    dispatcher->Dispatch(AppCMDKey::RunApp);
    EXPECT_EQ(journal, (std::vector<std::string>{"FirstCMD"}));
}

TEST_F(DispatchManagerTest, DataAndMessageReachTheListener) {
    struct Catcher : Listener {
        using Listener::Listener;
        ObserverParam seen;
        // Keeps a copy of the parameter so that it can be examined after the dispatch has ended.
        void OnCatch(const ObserverParam& p) { seen = p; }
    } c{"c"};
    dispatcher->AddListener(c, OpticReadEvent::CloseMenu, Callback::Of<&Catcher::OnCatch>(&c));
    dispatcher->Dispatch(OpticReadEvent::CloseMenu, 42, std::string("msg"));
    ASSERT_TRUE(c.seen.Key);
    EXPECT_TRUE(c.seen.Key->Is(OpticReadEvent::CloseMenu));
    ASSERT_NE(c.seen.DataAs<int>(), nullptr);
    EXPECT_EQ(*c.seen.DataAs<int>(), 42);
    EXPECT_EQ(*c.seen.MsgAs<std::string>(), "msg");
    // Asking for a type other than the one sent gives a null pointer rather than a conversion, so
    // handlers can test the result.
    EXPECT_EQ(c.seen.DataAs<std::string>(), nullptr);
}

// Removal needs both the observer and the callback to match. The key stays in a's list until a's
// second callback goes, and in the dispatcher's until b's goes too.
TEST_F(DispatchManagerTest, RemoveListenerKeepsTheKeyWhileAnotherCallbackRemains) {
    dispatcher->AddListener(a, CountDownEvent::Update, Callback::Of<&Listener::OnFirst>(&a));
    dispatcher->AddListener(a, CountDownEvent::Update, Callback::Of<&Listener::OnSecond>(&a));
    dispatcher->AddListener(b, CountDownEvent::Update, Callback::Of<&Listener::OnFirst>(&b));
    // b's callback is not a's: removing it under a's name changes nothing.
    dispatcher->RemoveListener(a, CountDownEvent::Update, Callback::Of<&Listener::OnFirst>(&b));
    EXPECT_EQ(dispatcher->DispatchList().at(CountDownEvent::Update).size(), 3u);

    dispatcher->RemoveListener(a, CountDownEvent::Update, Callback::Of<&Listener::OnFirst>(&a));
    EXPECT_EQ(a.keys.size(), 1u);
    dispatcher->RemoveListener(a, CountDownEvent::Update, Callback::Of<&Listener::OnSecond>(&a));
    EXPECT_TRUE(a.keys.empty());
    dispatcher->RemoveListener(b, CountDownEvent::Update, Callback::Of<&Listener::OnFirst>(&b));
    EXPECT_TRUE(dispatcher->DispatchList().empty());
}

// Callbacks compare by target and method, so the second, separately built one is recognised as
// already present.
TEST_F(DispatchManagerTest, SameCallbackTwiceIsOneEntry) {
    dispatcher->AddListener(a, CountDownEvent::Update, Callback::Of<&Listener::OnFirst>(&a));
    dispatcher->AddListener(a, CountDownEvent::Update, Callback::Of<&Listener::OnFirst>(&a));
    dispatcher->Dispatch(CountDownEvent::Update);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.first"}));
}

// Dispatching a key without listeners and removing an observer that was not added are both
// harmless, and neither leaves an empty entry behind.
TEST_F(DispatchManagerTest, NothingRegisteredAndNothingToRemoveDoNothing) {
    dispatcher->Dispatch(OpticReadEvent::ReTry, 1);
    dispatcher->RemoveAllListeners(a);
    dispatcher->RemoveListener(a, OpticReadEvent::ReTry, Callback::Of<&Listener::OnFirst>(&a));
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(dispatcher->DispatchList().empty());
}

// A handler that changes the listeners of the key being delivered.
struct Meddler : Listener {
    using Listener::Listener;
    DispatchManager* dispatcher = nullptr;
    Listener* victim = nullptr;
    Listener* newcomer = nullptr;
    // Runs in the middle of a delivery: it removes one observer of the same key and adds another,
    // so the dispatcher's list changes while it is being worked through.
    void OnMeddle(const ObserverParam&) {
        journal.push_back(name + ".meddle");
        dispatcher->RemoveAllListeners(*victim);
        dispatcher->AddListener(*newcomer, CountDownEvent::Update, Callback::Of<&Listener::OnFirst>(newcomer));
    }
};

// The order is a, m, b. In the first dispatch m removes b before its turn, so b is skipped, and
// late, added at the same moment, waits for the next dispatch. In the second, b is already gone
// and a is already present, so the list stays a, m, late.
TEST_F(DispatchManagerTest, AListenerRemovedDuringADispatchIsNotCalledAfterwards) {
    Meddler m{"m"};
    Listener late{"late"};
    m.dispatcher = dispatcher;
    m.victim = &b;
    m.newcomer = &late;
    dispatcher->AddListener(a, CountDownEvent::Update, Callback::Of<&Listener::OnFirst>(&a));
    dispatcher->AddListener(m, CountDownEvent::Update, Callback::Of<&Meddler::OnMeddle>(&m));
    dispatcher->AddListener(b, CountDownEvent::Update, Callback::Of<&Listener::OnFirst>(&b));
    dispatcher->Dispatch(CountDownEvent::Update);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.first", "m.meddle"}));
    journal.clear();
    m.newcomer = &a;  // already listening: nothing new
    dispatcher->Dispatch(CountDownEvent::Update);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.first", "m.meddle", "late.first"}));
}

// Dispatches another key from within its handler and marks the journal before and after, so that
// the inner delivery can be placed between the two.
struct Relay : Listener {
    using Listener::Listener;
    DispatchManager* dispatcher = nullptr;
    void OnOuter(const ObserverParam&) {
        journal.push_back("outer.begin");
        dispatcher->Dispatch(OpticReadEvent::CloseMenu);
        journal.push_back("outer.end");
    }
};

// Delivery is a plain nested call and not a queue: a.first falls between the two outer entries,
// and b, waiting for the outer key, is called after them.
TEST_F(DispatchManagerTest, AnInnerDispatchCompletesBeforeTheOuterOneGoesOn) {
    Relay r{"r"};
    r.dispatcher = dispatcher;
    dispatcher->AddListener(r, OpticReadEvent::ReTry, Callback::Of<&Relay::OnOuter>(&r));
    dispatcher->AddListener(a, OpticReadEvent::CloseMenu, Callback::Of<&Listener::OnFirst>(&a));
    dispatcher->AddListener(b, OpticReadEvent::ReTry, Callback::Of<&Listener::OnFirst>(&b));
    dispatcher->Dispatch(OpticReadEvent::ReTry);
    EXPECT_EQ(journal, (std::vector<std::string>{"outer.begin", "a.first", "outer.end", "b.first"}));
}

// After OnApplicationQuit both ways of removal leave the observer's keys and the dispatcher's list
// as they were. Code that runs during shutdown cannot count on having been taken out.
TEST_F(DispatchManagerTest, RemovalIsIgnoredOnceTheApplicationQuits) {
    dispatcher->AddListener(a, CountDownEvent::Update, Callback::Of<&Listener::OnFirst>(&a));
    dispatcher->OnApplicationQuit();
    dispatcher->RemoveAllListeners(a);
    dispatcher->RemoveListener(a, CountDownEvent::Update, Callback::Of<&Listener::OnFirst>(&a));
    EXPECT_EQ(a.keys.size(), 1u);
    EXPECT_TRUE(dispatcher->DispatchList().contains(CountDownEvent::Update));
}

}  // namespace
