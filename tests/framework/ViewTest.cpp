/*
 * Checks when a view registers, when it drops its event listeners, and what happens to them on
 * destruction and shutdown. A small view writes its OnRegister and OnRemove calls to a shared
 * journal and counts the events it hears. The tests toggle the object's active state or destroy
 * it, then look at the journal, the dispatcher's list and the count. The last test covers the
 * helpers that add and remove components.
 */
#include "framework/views/View.h"

#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "framework/views/PlekoUtils.h"

using namespace Pleko::Observer;
using Pleko::Utils::PlekoUtils;
using Pleko::Views::View;

namespace {

enum class ScreenEvent { Refresh = 0 };

struct RowView : View {
    // Null until MakeView sets it; views added directly leave it null, which is why Note tests it
    // first.
    std::vector<std::string>* journal = nullptr;
    int heard = 0;
    void OnRegister() override { Note("OnRegister"); }
    void OnRemove() override { Note("OnRemove"); }
    void OnRefresh(const ObserverParam&) { ++heard; }
    // The callback is bound to this view's address, so the entry must be gone before the view is
    // freed.
    void Listen() { Dispatcher()->AddListener(*this, ScreenEvent::Refresh, Callback::Of<&RowView::OnRefresh>(this)); }
    void Note(const std::string& s) {
        if (journal) journal->push_back(s);
    }
};

class ViewTest : public FrameworkFixture {
protected:
    RowView& MakeView(bool autoRemove) {
        auto& object = rt().CreateObject("Row");
        object.SetActive(false);  // the template's switches are set before the view wakes
        auto& view = object.AddComponent<RowView>();
        view.journal = &journal;
        view.autoRemoveDispatches = autoRemove;
        object.SetActive(true);
        return view;
    }
    // An event without an entry in the list counts as zero listeners.
    int Listeners() const {
        auto& list = DispatchManager::Instance()->DispatchList();
        auto it = list.find(ScreenEvent::Refresh);
        return it == list.end() ? 0 : static_cast<int>(it->second.size());
    }
    // Outlives the runtime, which tears the views down after the fixture's own members are gone.
    static inline std::vector<std::string> journal;
    // The journal is static and would otherwise carry entries over from the previous test.
    ViewTest() { journal.clear(); }
};

TEST_F(ViewTest, RegistersOnceAndRemovesOnEveryHide) {
    auto& view = MakeView(true);
    view.Listen();
    view.gameObject().SetActive(false);
    view.gameObject().SetActive(true);
    view.gameObject().SetActive(false);
    // The view was shown twice but registered once, while each of the two hides gave its own
    // OnRemove.
    EXPECT_EQ(journal, (std::vector<std::string>{"OnRegister", "OnRemove", "OnRemove"}));
    EXPECT_TRUE(view.dispatchKeys.empty());
    EXPECT_EQ(Listeners(), 0);
}

TEST_F(ViewTest, AutoRemoveDecidesWhetherHidingDropsTheListeners) {
    struct Case {
        bool autoRemove;
        int listenersAfterHide;
    };
    // With true, hiding leaves 0 listeners and the dispatch is not heard. With false, 1 listener
    // stays and the hidden view still hears the event once, until RemoveAllDispatches drops it.
    for (Case c : {Case{true, 0}, Case{false, 1}}) {
        SCOPED_TRACE(c.autoRemove);
        auto& view = MakeView(c.autoRemove);
        view.Listen();
        view.gameObject().SetActive(false);
        EXPECT_EQ(Listeners(), c.listenersAfterHide);
        DispatchManager::Instance()->Dispatch(ScreenEvent::Refresh);
        EXPECT_EQ(view.heard, c.listenersAfterHide);
        view.RemoveAllDispatches();
        EXPECT_EQ(Listeners(), 0);
    }
}

TEST_F(ViewTest, ADestroyedViewIsNeverCalledAgain) {
    auto& view = MakeView(false);
    view.Listen();
    // Auto-remove is off here, so it is destruction, not hiding, that has to take the listener
    // out.
    Engine::Destroy(&view.gameObject());
    rt().Tick(0.016);
    EXPECT_EQ(Listeners(), 0);
    DispatchManager::Instance()->Dispatch(ScreenEvent::Refresh);  // would reach freed memory if still listed
}

TEST_F(ViewTest, NothingIsRemovedDuringShutdown) {
    auto& view = MakeView(true);
    view.Listen();
    rt().Shutdown();
    EXPECT_TRUE(DispatchManager::IsApplicationQuit());
    // This warning would appear if a view asked for the dispatcher after it was gone, so a count
    // of 0 shows that the teardown did not ask.
    EXPECT_EQ(CountLogged("[Singleton] Instance 'Pleko::Observer::DispatchManager' already destroyed on application "
                          "quit. Won't create again - returning null."),
              0);
}

TEST_F(ViewTest, PlekoUtilsAddsAComponentOnlyWhenMissingAndRemovesIt) {
    auto& object = rt().CreateObject("Holder");
    auto& first = PlekoUtils::GetOrAddComponent<RowView>(object);
    EXPECT_EQ(&PlekoUtils::GetOrAddComponent<RowView>(object), &first);
    PlekoUtils::RemoveComponent<RowView>(object);
    rt().Tick(0.016);
    EXPECT_EQ(object.GetComponent<RowView>(), nullptr);
    PlekoUtils::RemoveComponent<RowView>(object);  // none left: nothing happens
}

}  // namespace
