/*
 * Checks the printing side of the answer sheets: RenderFmtSheet draws a template with its QR code
 * and marked cells, and CellsOfAnswers turns a string of answers into such cells. Templates come
 * from short texts, from the resources, or from a resource text with altered dimensions. Error
 * messages are compared in full, so their wording is part of what is tested.
 */
#include "omr/print/FmtSheet.h"
#include "tests/omr/SheetFixtures.h"

#include <gtest/gtest.h>

#include <fstream>

namespace quembry::OpticReads {
namespace {

// A parse failure is recorded without ending the test, so an empty FmtDto is returned instead of
// dereferencing an empty optional.
FmtDto Parse(const std::string& text) {
    std::string error;
    auto dto = FmtParser::FromText(text, error);
    EXPECT_TRUE(dto) << error;
    return dto ? *dto : FmtDto();
}

// A built-in template on a narrower sheet than its own.
FmtDto Narrowed(const std::string& name, const std::string& dimensions, const std::string& narrower) {
    std::ifstream in(std::filesystem::path(QUEMBRY_RESOURCES_DIR) / "FMT" / (name + ".txt"), std::ios::binary);
    std::ostringstream text;
    // A file that cannot be opened leaves the text empty, and the search for the dimensions below
    // then fails the test.
    text << in.rdbuf();
    std::string t = text.str();
    auto at = t.find(dimensions);
    EXPECT_NE(at, std::string::npos) << dimensions;
    if (at != std::string::npos) t.replace(at, dimensions.size(), narrower);
    return Parse(t);
}

TEST(RenderFmtSheet, RefusesWhatCannotBePrintedOrRead) {
    struct Case {
        const char* name;
        FmtDto dto;
        std::string qr;
        std::vector<Print::GridCell> marks;
        int dpi;
        std::string error;
    };
    const std::string qr = "0010400000012300000001012010";
    // A sheet 31 units wide holds 28 columns, so column 28 is the first one past the edge. The
    // order 0012 repeats rank 0 and lacks 3; GetSortedPoints accepts repeated ranks, but printing
    // refuses them.
    const std::vector<Case> cases = {
        {"a panel off the sheet",
         Narrowed("101", "DIMENSIONS=34,18", "DIMENSIONS=31,16"),
         qr,
         {},
         150,
         "panel EXAM4 has grid column 28 off the sheet (a sheet 31 units wide holds columns 0 to 27)"},
        {"no room for the code in the corner order",
         Parse("12=/DIMENSIONS=16,12,0/=D=/C=3210/\n2=11=2=13=K=Y=ABCDEFGHIJKL=/EXAM1/\n"),
         qr,
         {},
         150,
         "no free place on the sheet for the QR code gives the corner order 3210"},
        {"a corner order that is not four ranks",
         Parse("12=/DIMENSIONS=16,12,0/=D=/C=0012/\n"),
         qr,
         {},
         150,
         "the template's corner order is not the four ranks 0 to 3"},
        {"no grid",
         Parse("2=11=2=6=K=Y=ABCDE=/EXAM1/\n"),
         qr,
         {},
         150,
         "the template has no grid (DIMENSIONS and rows)"},
        {"a mark off the grid",
         Testing::LoadTemplate("101"),
         qr,
         {{16, 0, Print::MarkStyle::Full}},
         150,
         "cell [16, 0] is not on the sheet"},
        {"an empty code", Testing::LoadTemplate("101"), "", {}, 150, "the QR text is empty"},
        {"a resolution out of range",
         Testing::LoadTemplate("101"),
         qr,
         {},
         20,
         "the resolution must be 50 to 1200 dpi"},
    };
    for (const Case& c : cases) {
        const auto page = Print::RenderFmtSheet(c.dto, c.qr, c.marks, c.dpi);
        EXPECT_FALSE(page.isValid()) << c.name;
        EXPECT_EQ(page.error, c.error) << c.name;
    }
}

TEST(RenderFmtSheet, ThePageIsThePaperAtTheResolutionAndTheCodeSitsWhereTheCornerOrderWantsIt) {
    FmtDto dto = Testing::LoadTemplate("101");
    // At 254 dpi a millimetre is 10 pixels, so a unit is 60 and the 34 by 18 sheet is 2040 by
    // 1080.
    const auto page = Print::RenderFmtSheet(dto, "0010400000012300000001012010", {}, 254);
    ASSERT_TRUE(page.isValid()) << page.error;
    EXPECT_EQ(page.rgba.size(), cv::Size(34 * 60, 18 * 60)) << "a unit is 6 mm";
    // Order 0123: the bottom-left corner nearest the code's bottom-left finder, then top-left,
    // bottom-right, top-right.
    const cv::Point2d p = page.qrBottomLeftFinder;
    // The finder's position is in sheet units from the top-left corner, so its own length is the
    // distance to that corner.
    const double bl = cv::norm(p - cv::Point2d(0, 18)), tl = cv::norm(p), br = cv::norm(p - cv::Point2d(34, 18)),
                 tr = cv::norm(p - cv::Point2d(34, 0));
    EXPECT_LT(bl, tl);
    EXPECT_LT(tl, br);
    EXPECT_LT(br, tr);
}

TEST(CellsOfAnswers, MarksOneOptionPerQuestionInPanelOrder) {
    FmtDto dto = Testing::LoadTemplate("101");
    std::vector<Print::GridCell> cells;
    std::string error;
    // O leaves a question blank and yields no cell. The string has 14 answers, fewer than the 40
    // questions, which is allowed; EXAM1 takes the first ten, so the final B is question 4 of
    // EXAM2.
    ASSERT_TRUE(Print::CellsOfAnswers(dto, "AOE" + std::string(10, 'O') + "B", cells, error)) << error;
    ASSERT_EQ(cells.size(), 3u);
    // In these panels the row equals the question number and the options run to the right: with A
    // in column 8, E is in 8 + 4 = 12.
    EXPECT_EQ(std::make_pair(cells[0].row, cells[0].col), std::make_pair(1, 8)) << "EXAM1 question 1, A";
    EXPECT_EQ(std::make_pair(cells[1].row, cells[1].col), std::make_pair(3, 12)) << "EXAM1 question 3, E";
    EXPECT_EQ(std::make_pair(cells[2].row, cells[2].col), std::make_pair(4, 15)) << "EXAM2 question 4, B";

    EXPECT_FALSE(Print::CellsOfAnswers(dto, "F", cells, error));
    EXPECT_EQ(error, "answer 1 (F) is not an option of EXAM1 question 1");
    EXPECT_FALSE(Print::CellsOfAnswers(dto, std::string(41, 'A'), cells, error));
    EXPECT_EQ(error, "there are 41 answers for 40 questions");
}

}  // namespace
}  // namespace quembry::OpticReads
