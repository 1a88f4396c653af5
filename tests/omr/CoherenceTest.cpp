/*
 * Checks whether a scanned form fits the exam data it is to be read with. Two helper functions
 * return a verdict with an ok flag and a message key, and are tested with tables of flag
 * combinations. CoherenceQR applies the checks to a pair of codes for a given reader, passes the
 * form's flags on to that reader and reports a refusal through the popup service. The tests
 * therefore look at the return value, the reader and the recorded popups together.
 */
#include "omr/read/OpticReadModule.h"
#include "omr/read/OpticReadUtils.h"

#include "engine/core/Runtime.h"
#include "framework/core/SingletonState.h"

#include <gtest/gtest.h>

namespace quembry::OpticReads {
namespace {

// Builds a form from three states of the exam type. With nullopt, hasIsTest is false and isTest is
// merely filled with false, so the value must not be read as "preparation".
FormQRData Flags(std::optional<bool> isTest, bool general = false, bool student = false) {
    FormQRData f;
    f.isTest = isTest.value_or(false);
    f.hasIsTest = isTest.has_value();
    f.isGeneralOptic = general;
    f.isStudentForm = student;
    return f;
}

TEST(CheckExamTypeCohorence, RefusesStudentFormsAndDifferingExamTypes) {
    struct Case {
        const char* name;
        FormQRData form;
        FormQRData data;
        bool ok;
        std::string message;
    };
    // A student's own form is refused even when the exam types agree. The type comparison is
    // skipped for a general form, or when either side's type is unknown. Otherwise a difference is
    // refused, and the message depends on the form's type.
    const std::vector<Case> cases = {
        {"same test", Flags(true), Flags(true), true, ""},
        {"student's own form", Flags(true, false, true), Flags(true), false, "NOT_FOR_TEACHER_STUDENT_FORM"},
        {"form test, data preparation", Flags(true), Flags(false), false, "NOT_EQUAL_EXAM_TYPE_EXAM"},
        {"form preparation, data test", Flags(false), Flags(true), false, "NOT_EQUAL_EXAM_TYPE_PREPARATION"},
        {"general form", Flags(true, true), Flags(false), true, ""},
        {"form type unknown", Flags(std::nullopt), Flags(true), true, ""},
        {"data type unknown", Flags(false), Flags(std::nullopt), true, ""},
    };
    for (const Case& c : cases) {
        const auto verdict = OpticReadUtils::CheckExamTypeCohorence(c.form, c.data);
        EXPECT_EQ(verdict.ok, c.ok) << c.name;
        EXPECT_EQ(verdict.message, c.message) << c.name;
    }
}

TEST(CheckEstablishmentCoherence, ComparesTheInstitutionExceptForTestsOnGeneralForms) {
    struct Case {
        const char* name;
        QrState state;
        std::string establishment;
        FormQRData form;
        bool ok;
        std::string message;
    };
    // Institutions are compared with "007". Classic sheets carry the message even when they pass,
    // so callers must go by ok and not by an empty message. An FMT test on a general form passes
    // with "008", while an FMT form of unknown type is refused even though the institution
    // matches.
    const std::vector<Case> cases = {
        {"classic, same", QrState::Classic, "007", Flags(true), true, "NOT_COHERENCE_ESTABLISHMENT"},
        {"classic, other", QrState::Classic, "008", Flags(true), false, "NOT_COHERENCE_ESTABLISHMENT"},
        {"classic, empty", QrState::Classic, "", Flags(true), false, "NOT_COHERENCE_ESTABLISHMENT"},
        {"fmt, same", QrState::FMT, "007", Flags(false), true, ""},
        {"fmt, other", QrState::FMT, "008", Flags(false), false, "NOT_COHERENCE_ESTABLISHMENT_FORM"},
        {"fmt test on a general form", QrState::FMT, "008", Flags(true, true), true, ""},
        {"fmt, type unknown", QrState::FMT, "007", Flags(std::nullopt), false, "NOT_FOUND_EXAM_DATA"},
    };
    for (const Case& c : cases) {
        const auto verdict = OpticReadUtils::CheckEstablishmentCoherence(c.state, c.establishment, c.form, "007");
        EXPECT_EQ(verdict.ok, c.ok) << c.name;
        EXPECT_EQ(verdict.message, c.message) << c.name;
    }
}

class CoherenceQRTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears singletons left by an earlier test before the reader is created.
        Pleko::Core::ResetSingletons();
        // Just the popup callback is filled in. It records the message key and ignores the
        // buttons' actions, so no answer is ever simulated.
        OpticServices services;
        services.showPopup = [this](const std::string& msg, const std::string&, const std::string&,
                                    std::function<void()>, std::function<void()>) { popups.push_back(msg); };
        // The runtime owns the component; the fixture keeps a plain pointer that is valid as long
        // as rt lives.
        reader = &rt.CreateObject("reader").AddComponent<OpticReadModule>(services);
    }
    Engine::Runtime rt;
    OpticReadModule* reader = nullptr;
    std::vector<std::string> popups;
};

TEST_F(CoherenceQRTest, FmtSheetsAreJudgedByTheirCodesClassicSheetsByTheExamType) {
    // The adjacent literals join into one string of 28 digits. The other code differs from it in
    // the third group, 124 for 123, and the student form in the fourth, 0004567 for zeros.
    const auto fmt = QRCOde::BaseQr::FromText(
        "001"
        "04"
        "000000123"
        "0000000"
        "101"
        "1"
        "01"
        "0");
    const auto other = QRCOde::BaseQr::FromText(
        "001"
        "04"
        "000000124"
        "0000000"
        "101"
        "1"
        "01"
        "0");
    const auto studentForm = QRCOde::BaseQr::FromText(
        "001"
        "04"
        "000000123"
        "0004567"
        "101"
        "1"
        "01"
        "0");

    EXPECT_TRUE(OpticReadUtils::CoherenceQR(*reader, {QrState::FMT, fmt, fmt})) << "the same object";
    EXPECT_TRUE(OpticReadUtils::CoherenceQR(*reader, {QrState::FMT, studentForm, studentForm}))
        << "for FMT the exam-type verdict decides nothing";
    EXPECT_TRUE(reader->IsStudentForm()) << "the reader takes the form code's flags";
    EXPECT_TRUE(popups.empty());

    // Two different codes fail for FMT. The student form that passed as FMT above is refused as
    // Classic, where the exam-type check does decide.
    EXPECT_FALSE(OpticReadUtils::CoherenceQR(*reader, {QrState::FMT, fmt, other}));
    EXPECT_FALSE(OpticReadUtils::CoherenceQR(*reader, {QrState::Classic, studentForm, studentForm}));
    EXPECT_EQ(popups, (std::vector<std::string>{"NOT_EQUAL_QRS", "NOT_FOR_TEACHER_STUDENT_FORM"}));

    // A missing code gives false silently, so the popup count stays at the two from before.
    EXPECT_FALSE(OpticReadUtils::CoherenceQR(*reader, {QrState::FMT, fmt, nullptr})) << "no data code, no verdict";
    EXPECT_EQ(popups.size(), 2u) << "and no message";
}

}  // namespace
}  // namespace quembry::OpticReads
