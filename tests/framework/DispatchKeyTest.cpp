/*
 * Checks when two dispatch keys count as equal. A key is made from an enumeration value or,
 * through OfType, from a type, and both the enumeration and the value take part in the comparison.
 */
#include "framework/observer/DispatchKey.h"

#include <gtest/gtest.h>

#include "framework/core/AppCMDKey.h"
#include "framework/utils/CountDownTimer.h"

using Pleko::Observer::DispatchKey;
using Pleko::Observer::DispatchKeyHash;
using Pleko::Utils::CountDownEvent;
using quembry::AppCMDKey;

namespace {

enum class OpticReadEvent { ReTry = 0 };
enum PlainEnum { PlainZero = 0 };

TEST(DispatchKeyTest, KeysAreEqualOnlyForTheSameEnumerationAndValue) {
    struct Case {
        DispatchKey a, b;
        bool equal;
    };
    const Case cases[] = {
        {AppCMDKey::RunApp, AppCMDKey::RunApp, true},
        {AppCMDKey::RunApp, AppCMDKey::UpdateSchoolName, false},
        {CountDownEvent::Complete, OpticReadEvent::ReTry, false},
        {PlainZero, AppCMDKey::RunApp, false},
        {DispatchKey::OfType<AppCMDKey>(), AppCMDKey::RunApp, false},
        {DispatchKey::OfType<AppCMDKey>(), DispatchKey::OfType<AppCMDKey>(), true},
        {DispatchKey::OfType<AppCMDKey>(), DispatchKey::OfType<CountDownEvent>(), false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(c.a == c.b, c.equal) << i;
        // Hashed containers need equal keys to have equal hashes. Unequal keys may collide, so
        // nothing is asked of them.
        if (c.equal) {
            EXPECT_EQ(DispatchKeyHash{}(c.a), DispatchKeyHash{}(c.b)) << i;
        }
    }
}

}  // namespace
