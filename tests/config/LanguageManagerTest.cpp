/*
 * Checks word lookup against a TR.json that each test writes into its temporary resource folder,
 * or leaves out. The fixture turns key and text pairs into that file, and the table is read during
 * a lookup, since none of these tests loads it explicitly. The captured log shows whether a failed
 * load was reported.
 */
#include "TempResources.h"

#include "config/localization/LanguageManager.h"

#include <nlohmann/json.hpp>

using Localizations::LanguageManager;

namespace {

class LanguageManagerTest : public TempResources {
protected:
    // A vector keeps repeated keys and their order, which the first-entry-wins test depends on.
    void Table(const std::vector<std::pair<std::string, std::string>>& words) {
        nlohmann::json j = {{"languageKey", "TR"}, {"words", nlohmann::json::array()}};
        for (const auto& [k, v] : words) j["words"].push_back({{"key", k}, {"val", v}});
        Write("Data/Languages/TR.json", j.dump());
    }
};

TEST_F(LanguageManagerTest, MissingTableGivesBracketedKeyAndIsLookedForAgain) {
    LanguageManager words;
    EXPECT_EQ(words.GetText("OkBtn"), "[OkBtn]");
    // A table that is absent leaves no log line, unlike one that cannot be parsed.
    EXPECT_TRUE(log.empty());
    Table({{"OkBtn", "Tamam"}});
    EXPECT_EQ(words.GetText("OkBtn"), "Tamam");
}

TEST_F(LanguageManagerTest, LookupIsExactAndTheFirstEntryWins) {
    Table({{"OkBtn", "Tamam"}, {"OkBtn", "İkinci"}, {"okbtn", "küçük"}});
    LanguageManager words;
    EXPECT_EQ(words.GetText("OkBtn"), "Tamam");
    EXPECT_EQ(words.GetText("okbtn"), "küçük");
    EXPECT_EQ(words.GetText("OKBTN"), "[OKBTN]");
    // Keys are not trimmed: the trailing space makes this a different key.
    EXPECT_EQ(words.GetText("OkBtn "), "[OkBtn ]");
    EXPECT_EQ(words.GetText("Missing", 1, 2), "[Missing]");
}

TEST_F(LanguageManagerTest, PlaceholdersAreFilledByTheirCount) {
    Table({{"Window", "{0} ile {1} arasında"},
           {"Plain", "Düz metin"},
           {"Twice", "{0} ve {0}"},
           {"OnlyOne", "yalnız {1}"},
           {"Order", "{0}/{1}/{2}/{3}/{4}/{5}"},
           {"Braces", "{x} {} {0}"}});
    LanguageManager words;
    struct Case { const char* key; std::vector<std::string> args; const char* expected; };
    // The number of placeholders in the text limits the filling. "OnlyOne" holds one, so its {1}
    // stays although two arguments are given; "Window" with one argument gets {0} filled and keeps
    // {1}.
    const Case cases[] = {
        {"Window", {"01/02/2024", "15/02/2024"}, "01/02/2024 ile 15/02/2024 arasında"},
        {"Plain", {"a", "b"}, "Düz metin"},
        {"Twice", {"a", "b"}, "a ve a"},
        {"OnlyOne", {"a", "b"}, "yalnız {1}"},
        {"Window", {"a"}, "a ile {1} arasında"},
        {"Window", {}, "{0} ile {1} arasında"},
        {"Braces", {"a", "b"}, "{x} {} a"},
    };
    for (const auto& c : cases) EXPECT_EQ(words.GetText(c.key, c.args), c.expected) << c.key;
    // 28.75 must come out without padding, where std::to_string would give 28.750000.
    EXPECT_EQ(words.GetText("Order", 120, 7, 30, 5, 5, 28.75), "120/7/30/5/5/28.75");
}

TEST_F(LanguageManagerTest, MalformedTableIsLoggedOnceWithItsFile) {
    Write("Data/Languages/TR.json", "{\"words\": [ {\"key\": \"OkBtn\", ");
    LanguageManager words;
    EXPECT_EQ(words.GetText("OkBtn"), "[OkBtn]");
    EXPECT_EQ(words.GetText("NoBtn"), "[NoBtn]");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("[LanguageManager] malformed word table"), std::string::npos);
    EXPECT_NE(log[0].find("TR.json"), std::string::npos);
}

TEST_F(LanguageManagerTest, MonthAndDayNamesComeFromTheTable) {
    Table({{"February", "Şubat"}, {"Sunday", "Pazar"}});
    LanguageManager words;
    EXPECT_EQ(words.GetMonthName(2), "Şubat");
    EXPECT_EQ(words.GetDayName(0), "Pazar");
    EXPECT_EQ(words.GetMonthName(3), "[March]");
    // Months count from 1 and days from 0, Sunday. March has a name but no entry, so its key is
    // bracketed; 13 has no name, so the number is.
    EXPECT_EQ(words.GetMonthName(13), "[13]");
}

}  // namespace
