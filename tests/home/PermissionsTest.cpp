/*
 * Checks the rule that turns a menu mark and a set of switches into shown or hidden, and the
 * lower-casing of Turkish text. Both are called directly with plain values, without a scene.
 */
#include "home/mainmenu/TabPermission.h"

#include <gtest/gtest.h>

#include "home/TurkishText.h"

namespace {

using quembry::AppConfigs::GlobalSettings;
using quembry::AppMenu::AppLessonMenu::IsMenuShown;
using quembry::AppMenu::AppLessonMenu::TabPermission;

// Tests the two extremes, with the listed switches on and with defaults.
TEST(MenuPermission, EachMarkFollowsItsSwitch) {
    GlobalSettings all;
    for (bool* b : {&all.OlcmeDeneme, &all.OgrenciHazirTest, &all.OgrenciKisiselTest, &all.OgrenciKisiselDeneme,
                    &all.OgretmenHazirTest, &all.OgretmenOgrenciKisiselTest, &all.IdareKurumsalDeneme,
                    &all.RaporKazanim, &all.KonuAnlatimGoster, &all.SozlesmeOnay, &all.OdevSekmeGoster,
                    &all.IcerikSekmeGoster, &all.SanalSinifSekmeGoster, &all.KilavuzGoster})
        *b = true;
    for (int p = 0; p <= 16; ++p) {
        const auto mark = static_cast<TabPermission>(p);
        // These two marks stay hidden even when the switches are on. None is the opposite case and
        // shows even with default settings.
        const bool never = mark == TabPermission::BenzerSoruSay || mark == TabPermission::DISABLE;
        EXPECT_EQ(IsMenuShown(mark, all), !never) << p;
        EXPECT_EQ(IsMenuShown(mark, GlobalSettings{}), mark == TabPermission::None) << p;
    }
}

// The mark's name points to one switch, but the result follows OgretmenHazirTest.
TEST(MenuPermission, TheStudentTestMarkFollowsTheTeacherTestSwitch) {
    GlobalSettings s;
    s.OgrenciHazirTest = true;
    EXPECT_FALSE(IsMenuShown(TabPermission::OgrenciHazirTest, s));
    s = {};
    s.OgretmenHazirTest = true;
    EXPECT_TRUE(IsMenuShown(TabPermission::OgrenciHazirTest, s));
}

TEST(TurkishText, LowerCasesTheTurkishWay) {
    const std::pair<const char*, const char*> cases[] = {
        {"MATEMATİK", "matematik"}, {"FIZIK", "fızık"}, {"ÇĞÖŞÜ", "çğöşü"}, {"Türkçe", "türkçe"}, {"ABC xyz 12", "abc xyz 12"}};
    for (auto [in, out] : cases) EXPECT_EQ(quembry::Home::ToLowerTurkish(in), out) << in;
}

}  // namespace
