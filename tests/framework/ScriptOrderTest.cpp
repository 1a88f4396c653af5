/*
 * Checks that building a ScriptOrder with -500 moves a shared counter, so the two default-built
 * ones after it get -499 and -498.
 */
#include "framework/core/ScriptOrder.h"

#include <gtest/gtest.h>

using Pleko::Core::ScriptOrder;

namespace {

TEST(ScriptOrderTest, AnExplicitOrderMovesTheCounterThatImplicitOrdersFollow) {
    ScriptOrder fixed(-500);
    ScriptOrder next;
    ScriptOrder after;
    EXPECT_EQ(fixed.Order, -500);
    EXPECT_EQ(next.Order, -499);
    EXPECT_EQ(after.Order, -498);
    EXPECT_EQ(ScriptOrder::ReserveOrder, -498);
}

}  // namespace
