/*
 * Checks the word table that ships with the program, not a made-up one, against a list of keys and
 * their placeholder counts. The fixture points the global resource path at the real resource
 * folder. One test then walks the table for duplicates and the list for missing, empty or wrongly
 * numbered texts, and the other compares a few finished texts.
 */
#include "config/localization/LanguageManager.h"
#include "engine/io/Paths.h"

#include <gtest/gtest.h>
#include <set>

using Localizations::LanguageManager;

namespace {

// Every key the code looks up, with the number of placeholders its text must carry.
struct KeySpec {
    const char* key;
    std::size_t placeholders;
};

// Spellings such as NOT_FOUNT are part of the keys and must match the table exactly. A key added
// here needs its entry in the table, and a changed placeholder count must be changed in both
// places.
const KeySpec kKeys[] = {
    {"CancelBtn", 0}, {"CLASSIC_FORM_FIT_OPTIC_SCREEN", 0}, {"CLASSIC_FORM_PARALLEL_OPTIC_SCREEN", 0},
    {"DatePickerTitle", 0}, {"EXAM_DONE_SURE", 0}, {"Enter_ExamBtn", 0}, {"Expired_VirtualClass", 0},
    {"HomeworkStatus_1Week", 0}, {"HomeworkStatus_2Week", 0}, {"HomeworkStatus_4Week", 0},
    {"HomeworkStatus_All", 0}, {"HomeworkStatus_Completed", 0}, {"HomeworkStatus_Continues", 0},
    {"Homework_NotAvailableNow", 2}, {"LOGOUT_MESSAGE", 0}, {"Login_MissingPass", 0},
    {"Login_MissingUserName", 0}, {"NOT_COHERENCE_ESTABLISHMENT", 0}, {"NOT_COHERENCE_ESTABLISHMENT_FORM", 0},
    {"NOT_DEFINED_OPTIC_FORM", 0}, {"NOT_EQUAL_EXAM_TYPE_EXAM", 0}, {"NOT_EQUAL_EXAM_TYPE_PREPARATION", 0},
    {"NOT_EQUAL_QRS", 0}, {"NOT_EQUAL_STUDENTFORM", 0}, {"NOT_FOR_TEACHER_STUDENT_FORM", 0},
    {"NOT_FOUND_ANSWERSHEET", 0}, {"NOT_FOUND_EXAM_DATA", 0}, {"NOT_FOUNT_ANY_BOOKS_EXAMS", 0},
    {"NOT_FOUNT_UNIT_SUBJECTS", 0}, {"NOT_FOUNT_VIRTUAL_EVENTS", 0}, {"NOT_USE_PRIVATE_FORM", 0}, {"NoBtn", 0},
    {"NotConnectionMessage", 0}, {"NotFoundAnyDocumnets", 0}, {"NotFoundAnyHomeworks", 0}, {"OkBtn", 0},
    {"OnlineExam_Expired", 0}, {"OnlineExam_QuestionTitle", 3}, {"OnlineExam_ShowTimeMsg", 1},
    {"OnlineExam_StartTimeMsg", 1}, {"OnlinePreparation_QuestionTitle", 4}, {"PleaseSelectDD", 0},
    {"ReTryBtn", 0}, {"Register_EmailMiss", 0}, {"SAVE_EXAM_FAIL", 0}, {"SAVE_EXAM_SUCCESS", 0},
    {"SaveExamSuccess", 0}, {"StudentOrderMsg", 6}, {"TimeCompleteMessage", 0}, {"VideoIndexTitle", 1},
    {"YesBtn", 0},
    {"January", 0}, {"February", 0}, {"March", 0}, {"April", 0}, {"May", 0}, {"June", 0}, {"July", 0},
    {"August", 0}, {"September", 0}, {"October", 0}, {"November", 0}, {"December", 0},
    {"Sunday", 0}, {"Monday", 0}, {"Tuesday", 0}, {"Wednesday", 0}, {"Thursday", 0}, {"Friday", 0},
    {"Saturday", 0},
};

class WordTableTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Paths::SetResourcesDir(QUEMBRY_RESOURCES_DIR); }
    void TearDown() override { Engine::Paths::SetResourcesDir({}); }
};

TEST_F(WordTableTest, ShippedTableHoldsEveryKeyWithATextAndItsPlaceholders) {
    LanguageManager words;
    words.InitLanguage();
    // This has to be an ASSERT, because the lines below dereference the optional.
    ASSERT_TRUE(words.CurrentLanguage().has_value());
    EXPECT_EQ(words.CurrentLanguage()->languageKey, "TR");
    std::set<std::string> seen;
    // The second member is false when the key was already in the set. Lookup takes the first
    // entry, so a later duplicate would otherwise go unnoticed.
    for (const auto& w : words.CurrentLanguage()->words) EXPECT_TRUE(seen.insert(w.key).second) << "twice: " << w.key;
    for (const auto& k : kKeys) {
        // No arguments are passed, so the placeholders remain in the text and can be searched for.
        const auto text = words.GetText(k.key);
        // A key without an entry comes back in brackets, which is how its absence is detected
        // here.
        EXPECT_NE(text, "[" + std::string(k.key) + "]") << k.key;
        EXPECT_FALSE(text.empty()) << k.key;
        // Each placeholder {0}..{n-1} appears, and none beyond.
        for (std::size_t i = 0; i <= k.placeholders; ++i) {
            // The loop goes one past the last index. With 2 placeholders, {0} and {1} must be
            // found and {2} must not; with 0, just the absence of {0} is checked.
            const bool has = text.find("{" + std::to_string(i) + "}") != std::string::npos;
            EXPECT_EQ(has, i < k.placeholders) << k.key << " placeholder " << i;
        }
    }
}

TEST_F(WordTableTest, FilledTextsOfTheShippedTable) {
    LanguageManager words;
    EXPECT_EQ(words.GetText("OnlineExam_QuestionTitle", 3, 3, 20), "3. Soru (3/20)");
    EXPECT_EQ(words.GetMonthName(2), "Şubat");
    // Days count from 0 for Sunday, so 3 is Wednesday.
    EXPECT_EQ(words.GetDayName(3), "Çarşamba");
}

}  // namespace
