/*
 * Checks how ObjectPool makes, hands out, reuses and destroys copies of a template under a parent
 * object. A row counts as free while it is hidden: GetObject shows one, and HideAllObjects gives
 * them all back. Destruction is deferred, so tests call FlushDestroyed before they count children
 * or test handles. Dispose destroys the rows, whereas merely dropping the pool leaves them in the
 * scene.
 */
#include "framework/pooling/ObjectPool.h"

#include <memory>

#include "FrameworkFixture.h"

using Engine::GameObject;
using Pleko::Extensions::Pooling::ObjectPool;
using Pleko::Utils::LogLevel;

namespace {

class ObjectPoolTest : public FrameworkFixture {
protected:
    ObjectPoolTest() : rowTemplate("Row") {
        rowTemplate.SetCloner([](const GameObject& source) { return std::make_unique<GameObject>(source.Name()); });
        list = &rt().CreateObject("List");
    }
    // Dereferences each handle, so it may be called only while no pooled row has been destroyed
    // behind the pool's back.
    static int Visible(const ObjectPool& pool) {
        int n = 0;
        for (auto& h : pool.PooledObjects()) n += h->ActiveSelf();
        return n;
    }
    GameObject rowTemplate;
    GameObject* list = nullptr;
};

TEST_F(ObjectPoolTest, ConstructionMakesTheInitialObjectsHiddenUnderTheTarget) {
    ObjectPool pool(&rowTemplate, list, 3, 3, false);
    EXPECT_TRUE(Logged(LogLevel::Info, "[ObjectPool] in the constructor"));
    ASSERT_EQ(pool.PooledObjects().size(), 3u);
    EXPECT_EQ(list->ChildCount(), 3);
    EXPECT_EQ(Visible(pool), 0);
    EXPECT_EQ(pool.PooledObjects()[0]->Parent(), list);
}

TEST_F(ObjectPoolTest, AGrowingPoolServesALongerListAndReusesRowsInOrder) {
    ObjectPool pool(&rowTemplate, list, 5, 5, true);
    for (int i = 0; i < 8; ++i) ASSERT_NE(pool.GetObject(), nullptr);
    EXPECT_EQ(pool.PooledObjects().size(), 8u);
    EXPECT_EQ(Visible(pool), 8);

    pool.HideAllObjects();
    EXPECT_EQ(list->ChildCount(), 8);
    // Hidden rows are handed out again from the front, so a refilled list keeps its order and
    // makes no new objects.
    EXPECT_EQ(pool.GetObject(), pool.PooledObjects()[0].Get());
    EXPECT_EQ(pool.GetObject(), pool.PooledObjects()[1].Get());
    EXPECT_EQ(Visible(pool), 2);
    EXPECT_EQ(pool.PooledObjects().size(), 8u);
}

TEST_F(ObjectPoolTest, APoolThatMayNotGrowStopsAtItsLimit) {
    struct Case {
        int initial, max;
        bool willGrow;
        int served;  // of 6 requests
    };
    // Without growth the larger of the two sizes decides: 1/3 fills up to 3, and 3/1 still serves
    // its 3 initial rows. With growth the limit does not hold, so all 6 requests succeed.
    const Case cases[] = {
        {3, 3, false, 3},
        {1, 3, false, 3},
        {3, 1, false, 3},  // the limit never takes away what was made at the start
        {3, 3, true, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.initial << "/" << c.max << "/" << c.willGrow);
        ObjectPool pool(&rowTemplate, list, c.initial, c.max, c.willGrow);
        int served = 0;
        for (int i = 0; i < 6; ++i) served += pool.GetObject() != nullptr;
        EXPECT_EQ(served, c.served);
        // The rounds share one parent, and a pool dropped without this would leave its rows there.
        pool.Dispose();
    }
}

TEST_F(ObjectPoolTest, ShrinkDestroysHiddenObjectsBeyondTheInitialSize) {
    ObjectPool pool(&rowTemplate, list, 28, 28, true);
    for (int i = 0; i < 31; ++i) pool.GetObject();
    // A copy of the handles, taken before Shrink removes entries from the pool's own list. A
    // handle turns false once its object is destroyed, which shows that exactly rows 28 to 30
    // went.
    auto kept = pool.PooledObjects();
    pool.HideAllObjects();
    pool.Shrink();
    rt().FlushDestroyed();
    EXPECT_EQ(pool.PooledObjects().size(), 28u);
    EXPECT_EQ(list->ChildCount(), 28);
    for (int i = 0; i < 31; ++i) EXPECT_EQ(static_cast<bool>(kept[static_cast<std::size_t>(i)]), i < 28) << i;
}

TEST_F(ObjectPoolTest, ShrinkKeepsVisibleObjects) {
    ObjectPool pool(&rowTemplate, list, 1, 1, true);
    for (int i = 0; i < 3; ++i) pool.GetObject();
    pool.PooledObjects()[1]->SetActive(false);
    // Shrinking to the initial size of 1 would mean removing two rows, but only one is hidden, so
    // two remain.
    pool.Shrink();
    rt().FlushDestroyed();
    EXPECT_EQ(pool.PooledObjects().size(), 2u);
    EXPECT_EQ(Visible(pool), 2);
}

TEST_F(ObjectPoolTest, DisposeDestroysEverythingOnce) {
    ObjectPool pool(&rowTemplate, list, 2, 2, false);
    pool.Dispose();
    // The second call has to do nothing, which the log counts of 1 below confirm.
    pool.Dispose();
    rt().FlushDestroyed();
    EXPECT_EQ(list->ChildCount(), 0);
    EXPECT_EQ(CountLogged("[ObjectPool] Not in the destructor"), 1);
    EXPECT_EQ(CountLogged("[ObjectPool] Clear Objects"), 1);
    // The pool is still in scope here, so its destructor has not logged yet.
    EXPECT_EQ(CountLogged("[ObjectPool] in the destructor"), 0);
}

TEST_F(ObjectPoolTest, APoolDroppedWithoutDisposeLeavesItsObjects) {
    { ObjectPool pool(&rowTemplate, list, 2, 2, false); }
    rt().FlushDestroyed();
    EXPECT_EQ(list->ChildCount(), 2);
    EXPECT_EQ(CountLogged("[ObjectPool] in the destructor"), 1);
}

TEST_F(ObjectPoolTest, RowsDestroyedWithTheirScreenAreForgotten) {
    ObjectPool pool(&rowTemplate, list, 2, 2, false);
    Engine::Destroy(pool.PooledObjects()[0].Get());
    rt().FlushDestroyed();
    // One of the two rows is left. The first request takes it, the second makes a replacement, and
    // the third meets the limit of 2.
    EXPECT_NE(pool.GetObject(), nullptr);
    EXPECT_NE(pool.GetObject(), nullptr);  // room again below the limit
    EXPECT_EQ(pool.GetObject(), nullptr);
}

TEST_F(ObjectPoolTest, ATemplateFromAResourcePath) {
    std::string asked;
    ObjectPool pool(
        "Tabs/Row",
        [&](const std::string& path) {
            asked = path;
            return &rowTemplate;
        },
        list, 1, 1, false);
    EXPECT_EQ(asked, "Tabs/Row");
    EXPECT_EQ(pool.PooledObjects().size(), 1u);

    // A loader that finds nothing gives an empty pool and a logged error, and later requests
    // return null.
    ObjectPool missing("Tabs/None", [](const std::string&) { return nullptr; }, list, 2, 2, false);
    EXPECT_TRUE(missing.PooledObjects().empty());
    EXPECT_EQ(missing.GetObject(), nullptr);
    EXPECT_TRUE(Logged(LogLevel::Error, "[ObjectPool] no template or no parent: the pool stays empty"));
}

}  // namespace
