/*
 * Pins down the geometry of the four built-in sheet layouts and the way a type code selects one.
 * MakeTarselForms builds the list that both tests use, and FindTarselForm searches it by the start
 * of the code. Sizes and positions are counted in grid cells.
 */
#include "forms/tarsel/TarselFormModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quembry::OpticReads {
namespace {

TEST(TarselForms, FourLayoutsInReadingOrderWithTheirPanels) {
    struct Case {
        std::string id;
        int cols;
        int examIdWidth;
        int panelWidth;
        std::vector<int> panelXs;
    };
    // The numbers fit together: panels are one column apart, and one column stays free on the
    // right. With width 5, the panels start at 7 and 13, and 13 + 5 + 1 gives 19 columns.
    const std::vector<Case> cases = {
        {"010000120", 17, 15, 4, {7, 12}},
        {"100000111", 19, 17, 5, {7, 13}},
        {"001000111", 27, 17, 4, {7, 12, 17, 22}},
        {"110000111", 31, 17, 5, {7, 13, 19, 25}},
    };
    const TarselForms forms = MakeTarselForms();
    // The loop indexes both lists together, so a different size has to stop the test here.
    ASSERT_EQ(forms.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const TarselFormModel& form = *forms[i];
        const Case& c = cases[i];
        SCOPED_TRACE(c.id);
        EXPECT_EQ(form.Id, c.id);
        EXPECT_EQ(form.cols, c.cols);
        EXPECT_EQ(form.rows, 12);
        const auto& id = form.ExamIdPanel();
        EXPECT_EQ(std::vector<int>({id.cols, id.rows, id.x, id.y}), std::vector<int>({c.examIdWidth, 1, 1, 11}));
        const auto& student = form.StudentNoPanel();
        EXPECT_EQ(std::vector<int>({student.cols, student.rows, student.x, student.y}), std::vector<int>({4, 10, 2, 1}));
        ASSERT_EQ(form.ExamPanels().size(), c.panelXs.size());
        for (std::size_t p = 0; p < c.panelXs.size(); ++p) {
            const auto& panel = form.ExamPanels()[p];
            EXPECT_EQ(std::vector<int>({panel.cols, panel.rows, panel.x, panel.y}),
                      std::vector<int>({c.panelWidth, 10, c.panelXs[p], 1}));
        }
    }
}

TEST(TarselForms, TheFirstFourDigitsOfTheTypeCodeChooseTheLayout) {
    const TarselForms forms = MakeTarselForms();
    struct Case {
        std::string code;
        int cols;  // 0: none
    };
    // Digits after the fourth do not matter: "010098765" and "010000120" give the same 17 columns.
    // Fewer than four digits match nothing, and neither does a prefix such as "0110" that belongs
    // to no layout.
    const std::vector<Case> cases = {
        {"010098765", 17}, {"010000120", 17}, {"100012345", 19}, {"1000", 19}, {"001022222", 27},
        {"110000000", 31}, {"000000000", 0},  {"0110", 0},       {"010", 0},   {"", 0},
    };
    for (const Case& c : cases) {
        const TarselFormModel* form = FindTarselForm(forms, c.code);
        EXPECT_EQ(form ? form->cols : 0, c.cols) << "'" << c.code << "'";
    }
}

}  // namespace
}  // namespace quembry::OpticReads
