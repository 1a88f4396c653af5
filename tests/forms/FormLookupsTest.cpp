/*
 * Checks two lookups over data held by a GameManager: the exam and form type that belong to a
 * sitting's QR code, and the optical form that belongs to a code. Each test first asks while the
 * data is still absent and expects null, then fills the lists and asks again.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Runtime.h"
#include "forms/lookup/FormLookups.h"
#include "framework/core/SingletonState.h"

namespace quembry::OpticReads {
namespace {

// Each pair is a sitting's QR code and its form type.
AppServices::PrepDto Exam(std::string name, std::vector<std::pair<std::string, std::string>> sittings) {
    AppServices::PrepDto exam;
    exam.SinavAdi = std::move(name);
    for (auto& [qr, type] : sittings) exam.OturumQRKodlari.push_back({qr, type});
    return exam;
}

class FormLookupsTest : public ::testing::Test {
protected:
    void SetUp() override { Pleko::Core::ResetSingletons(); }
    Engine::Runtime runtime;
    // The component belongs to an object of the runtime, so runtime has to be declared, and
    // thereby constructed, first.
    Pleko::Core::GameManager& game = runtime.CreateObject("GameManager").AddComponent<Pleko::Core::GameManager>();
};

TEST_F(FormLookupsTest, PreparationExamIsTheFirstInListOrderWithTheSittingCode) {
    std::string type = "stale";
    EXPECT_EQ(GetPreparationExam(game, type, "Q2"), nullptr);  // the exams have not arrived
    // A failed lookup clears the type, so a value from an earlier call cannot be taken for a
    // result.
    EXPECT_EQ(type, "");

    game.PrepExams = std::make_shared<AppServices::PrepsServiceDto>();
    game.PrepExams->Data = {Exam("A", {{"Q1", "201"}}), Exam("B", {{"Q9", "101"}, {"Q2", "202"}}),
                            Exam("C", {{"Q2", "301"}})};
    const AppServices::PrepDto* found = GetPreparationExam(game, type, "Q2");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->SinavAdi, "B");
    // Q2 is in both B and C, and B comes first. The type is that of the matching sitting, not the
    // 101 of B's first one.
    EXPECT_EQ(type, "202");
    EXPECT_EQ(GetPreparationExam(game, type, "Q7"), nullptr);
    EXPECT_EQ(type, "");
}

TEST_F(FormLookupsTest, OpticFormMatchesTheCodeExactly) {
    EXPECT_EQ(GetOpticForm(game, "40"), nullptr);  // no catalogue loaded
    game.OpticalSheets = std::make_shared<OpticalForms>();
    game.OpticalSheets->Data.resize(3);
    game.OpticalSheets->Data[0].OpticCode = "04";
    game.OpticalSheets->Data[1].OpticCode = "40";
    game.OpticalSheets->Data[2].OpticCode = "40";
    // Two forms share the code and the first wins. Comparing addresses shows that the result
    // points into the catalogue and is not a copy.
    EXPECT_EQ(GetOpticForm(game, "40"), &game.OpticalSheets->Data[1]);
    EXPECT_EQ(GetOpticForm(game, "4"), nullptr);
}

}  // namespace
}  // namespace quembry::OpticReads
