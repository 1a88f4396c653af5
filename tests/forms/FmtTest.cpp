/*
 * Feeds template texts to the form parser and checks the FmtDto that comes out, then uses that
 * object as a filled-in sheet. Text passes through SplitFmtLines and ParseFmt into panels and an
 * empty grid. Mark sets grid cells, SetMarkedCells carries them into the panels, and an answer key
 * with SetExamPanelResults or ReadExamPanel turns them into graded answers. The tests therefore
 * call SetMarkedCells after their marks and before they read a result. The rest covers corner
 * sorting, template names and the built-in templates in the resources directory.
 */
#include "forms/fmt/CellData.h"
#include "forms/fmt/FMTExtensions.h"
#include "forms/fmt/FmtDto.h"
#include "forms/fmt/FmtParser.h"
#include "tests/forms/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace quembry::OpticReads;
using Cell7 = cv::Vec<double, 7>;

// A panel line starts with its first and last row, then its first and last column, both ends
// included. Under reference D rows count from 1 and columns from 2, so 3=12=3=7 covers grid rows 2
// to 11 and columns 1 to 5. A SEANCE line holds the sitting's id and then the numbers of its exam
// panels.
const std::string kExample =
    "12=/DIMENSIONS=12,12,0/=D=/C=0123/\n"
    "3=12=3=7=K=Y=ABCDE=/EXAM1/\n"
    "2=11=11=13=K=D=0123456789=/STUDENTNUMBER/\n"
    "/SEANCE=1,1/\n";

// gtest's ASSERT macros need a void function, so a refused text is only reported here and the dto
// is still returned to the test.
FmtDto Parse(const std::string& text) {
    FmtDto dto(FmtParser::SplitFmtLines(text));
    const auto r = FmtParser::ParseFmt(dto);
    EXPECT_TRUE(r.ok) << r.message;
    return dto;
}

// Marks the grid cell at (row, col) with a centre derived from its address.
void Mark(FmtDto& dto, int row, int col) {
    // The values are a mark flag, then x, then y, so the column comes before the row: row 4,
    // column 1 gets the centre (15, 45). at<> converts nothing, so the type must match the grid's
    // element type, and the grid must already have been sized by parsing.
    dto.cells.at<cv::Vec3d>(row, col) = cv::Vec3d(1.0, col * 10.0 + 5, row * 10.0 + 5);
}

TEST(FmtParseTest, WorkedExampleParsesToItsValues) {
    FmtDto dto = Parse(kExample);
    EXPECT_EQ(dto.Rows(), 12);
    EXPECT_EQ(dto.Cols(), 12);
    EXPECT_EQ(dto.Dimensions(), (cv::Vec3f(12, 12, 0)));
    EXPECT_FALSE(dto.IsVertical);
    EXPECT_EQ(dto.RefType, FmtRefType::D);
    EXPECT_EQ(dto.cornerOrder, (std::vector<std::int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(dto.cells.rows, 12);
    EXPECT_EQ(dto.cells.cols, 12);
    ASSERT_EQ(dto.panels.size(), 2u);
    EXPECT_EQ(dto.panels[0].name, "EXAM1");  // sorted by name

    const FmtPanel* exam = dto.GetPanel("EXAM1");
    ASSERT_NE(exam, nullptr);
    EXPECT_EQ(exam->panelRect, (cv::Rect(1, 2, 5, 10)));
    EXPECT_EQ(exam->directionType, PanelDirectionType::Y);
    EXPECT_EQ(exam->questionLength, 10);
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 5; ++col) {
            // Elements 0 and 1 are the cell's grid row and column, element 2 its value. With
            // direction Y the characters run across the columns, so A to E give 1 to 5 in each
            // row, and each of the ten rows is a question.
            const auto& e = exam->panelMat.at<Cell7>(row, col);
            EXPECT_EQ(e[0], 2 + row);
            EXPECT_EQ(e[1], 1 + col);
            EXPECT_EQ(e[2], 1 + col);
        }
    }
    const FmtPanel* number = dto.GetPanel("STUDENTNUMBER");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->panelRect, (cv::Rect(9, 1, 3, 10)));
    EXPECT_EQ(number->directionType, PanelDirectionType::D);
    EXPECT_EQ(number->questionLength, 0);
    for (int row = 0; row < 10; ++row) {
        // With direction D the characters run down the rows, so 0 to 9 give 100 to 109, the same
        // in all three columns.
        for (int col = 0; col < 3; ++col) EXPECT_EQ(number->panelMat.at<Cell7>(row, col)[2], 100 + row);
    }
    ASSERT_TRUE(dto.seances);
    ASSERT_EQ(dto.seances->size(), 1u);
    EXPECT_EQ(dto.seances->at(0).id, 1);
    EXPECT_EQ(dto.seances->at(0).code, "1");
    EXPECT_EQ(dto.seances->at(0).examPanels, std::vector<std::string>{"EXAM1"});
    EXPECT_EQ(dto.OptionsCount(), 5);
}

TEST(FmtParseTest, ReferenceTCountsFromTheOppositeCornerAndReversesHPanels) {
    std::string text = kExample;
    // find stops at the first match, which is the D of the dimensions line. The student number
    // line also contains =D=, but there it is the direction and has to stay.
    text.replace(text.find("=D="), 3, "=T=");
    text.replace(text.find("=K=Y=ABCDE"), 10, "=H=Y=ABCDE");
    FmtDto dto = Parse(text);
    EXPECT_EQ(dto.RefType, FmtRefType::T);
    const FmtPanel* exam = dto.GetPanel("EXAM1");
    // Both axes are mirrored on the 12 by 12 grid: columns 1 to 5 start at 11 - 5 = 6, and rows 2
    // to 11 start at 11 - 11 = 0. The size stays the same.
    EXPECT_EQ(exam->panelRect, (cv::Rect(6, 0, 5, 10)));
    EXPECT_EQ(exam->cellData, U"EDCBA");
    EXPECT_EQ(exam->panelMat.at<Cell7>(0, 0)[2], 5);
    EXPECT_EQ(dto.GetPanel("STUDENTNUMBER")->cellData, U"0123456789");  // K panels keep their order
}

TEST(FmtParseTest, LinesAreSplitDeduplicatedAndStrippedOfAByteOrderMark) {
    // The literal is split after \xBF because the a would otherwise be read as one more hex digit.
    // Lines keep the order of their first appearance, and empty ones are dropped.
    const auto lines = FmtParser::SplitFmtLines("\xEF\xBB\xBF" "a\r\nb\rc\n\na\nb\r\n");
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c"}));
    // A file whose lines repeat parses like the file without the repeats.
    FmtDto dto = Parse(kExample + "3=12=3=7=K=Y=ABCDE=/EXAM1/\r\n" + kExample);
    // The repeated panel line ends in CRLF and still counts as a repeat, because line ends are
    // removed before lines are compared.
    EXPECT_EQ(dto.panels.size(), 2u);
    EXPECT_EQ(dto.seances->size(), 1u);
}

TEST(FmtParseTest, MissingDimensionsLineLeavesAnEmptyGrid) {
    FmtDto dto = Parse("first line\n3=12=3=7=K=Y=ABCDE=/EXAM1/\n");
    EXPECT_EQ(dto.Rows(), 0);
    EXPECT_EQ(dto.Cols(), 0);
    EXPECT_FALSE(dto.cornerOrder.has_value());
    EXPECT_TRUE(dto.cells.empty());
    ASSERT_EQ(dto.panels.size(), 1u);
    dto.SetMarkedCells();  // nothing to copy, nothing to crash
    // The question count comes from the panel's own rows, 3 to 12, so it does not depend on the
    // grid.
    EXPECT_EQ(dto.panels[0].questionLength, 10);
}

TEST(FmtParseTest, MalformedTemplatesAreRefusedWithAReason) {
    const std::string head = "12=/DIMENSIONS=12,12,0/=D=/C=0123/\n";
    struct Case {
        const char* what;
        std::string text;
        std::string reason;
    };
    // The reason is a fragment looked up in the message, so a text refused for some other fault
    // fails the test. In the case with too many cells each panel has 500 x 500 = 250,000 cells and
    // the five add up to 1,250,000; the expected reason is about that sum, not about one panel's
    // size. In the UTF-8 case \xC3 opens a two-byte sequence that the following = cannot complete.
    const Case cases[] = {
        {"few fields", head + "3=12=3=7=K=/EXAM1/\n", "fewer than 7 fields"},
        {"no name tag", head + "3=12=3=7=K=Y=ABCDE=EXAM1\n", "no name tag"},
        {"few cell characters", head + "3=12=3=7=K=Y=ABCD=/EXAM1/\n", "4 cell characters for 5 cells"},
        {"character without value", head + "3=12=3=7=K=Y=ABCDQ=/EXAM1/\n", "'Q' that has no value"},
        {"lower case", head + "3=12=3=7=K=Y=abcde=/EXAM1/\n", "'a' that has no value"},
        {"not utf-8", head + "3=12=3=7=K=Y=AB\xC3=/EXAM1/\n", "not UTF-8"},
        {"huge panel", head + "1=2000000000=3=7=K=Y=ABCDE=/EXAM1/\n", "larger than a form"},
        {"too many cells", head + "1=500=1=500=K=Y=" + std::string(500, 'A') + "=/EXAM1/\n" +
                               "1=500=1=500=K=Y=" + std::string(500, 'B') + "=/EXAM2/\n" +
                               "1=500=1=500=K=Y=" + std::string(500, 'C') + "=/EXAM3/\n" +
                               "1=500=1=500=K=Y=" + std::string(500, 'D') + "=/EXAM4/\n" +
                               "1=500=1=500=K=Y=" + std::string(500, 'E') + "=/EXAM5/\n",
         "more cells than a form"},
        {"huge grid", "99999=/DIMENSIONS=99999,12,0/=D=/C=0123/\n", "out of range"},
        {"negative grid", "-5=/DIMENSIONS=12,12,0/=D=/C=0123/\n", "out of range"},
        {"short corner order", "12=/DIMENSIONS=12,12,0/=D=/C=01/\n", "four digits"},
        {"no corner tag", "12=/DIMENSIONS=12,12,0/=D=\n", "two tags"},
    };
    // Has to exist before the loop, since it only collects lines written while it is alive.
    LogCapture log;
    for (const auto& c : cases) {
        FmtDto dto(FmtParser::SplitFmtLines(c.text));
        const auto r = FmtParser::ParseFmt(dto);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_NE(r.message.find(c.reason), std::string::npos) << c.what << ": " << r.message;
    }
    // Each refusal writes exactly one error line, so the count equals the number of cases.
    EXPECT_EQ(log.Count(Pleko::Utils::LogLevel::Error, "[FMT] FMT PARSE FAILED: "), static_cast<int>(std::size(cases)));
}

TEST(FmtParseTest, LoadingFromTextFailsForEmptyTruncatedOrBinaryFiles) {
    std::string error;
    EXPECT_TRUE(FmtParser::FromText(kExample, error).has_value());
    EXPECT_FALSE(FmtParser::FromText("\r\n\n", error).has_value());
    EXPECT_EQ(error, "the template is empty");
    // The first line takes 35 characters with its line feed, which leaves 15 of the second:
    // 3=12=3=7=K=Y=AB, without a name tag.
    EXPECT_FALSE(FmtParser::FromText(kExample.substr(0, 50), error).has_value());  // cut inside a panel line
    EXPECT_FALSE(error.empty());
    // The explicit length of 20 keeps the zero bytes, at which a plain literal would end. The
    // split after \x7f stops the E from being read as a hex digit.
    const std::string junk("\x7f" "ELF\x02\x01\x01\0\0\0\xff\xfe=\n=/=/\x80\x81", 20);
    EXPECT_FALSE(FmtParser::FromText(junk, error).has_value());
}

TEST(FmtParseTest, TurkishLettersAndTheSpaceHaveValues) {
    // Q, W and X have no value and leave no gap, so P is 16 and R is 17. The Turkish letters
    // follow Z from 24 to 29, then comes the space, and the digits end at 109 for 9.
    EXPECT_EQ(CellValue(U'A'), 1);
    EXPECT_EQ(CellValue(U'P'), 16);
    EXPECT_EQ(CellValue(U'R'), 17);
    EXPECT_EQ(CellValue(U'Z'), 23);
    EXPECT_EQ(CellValue(U'Ç'), 24);
    EXPECT_EQ(CellValue(U'Ü'), 29);
    EXPECT_EQ(CellValue(U' '), 30);
    EXPECT_EQ(CellValue(U'9'), 109);
    for (const char32_t c : {U'Q', U'W', U'X', U'a', U'ı'}) EXPECT_FALSE(CellValue(c).has_value());
    EXPECT_EQ(CellCharacter(29), U'Ü');
    // Values from 110 are a second run of digits: 113 - 110 = 3.
    EXPECT_EQ(CellCharacter(113), U'3');
    EXPECT_FALSE(CellCharacter(31).has_value());
}

// gtest builds a new fixture for each test, so each one starts with a freshly parsed dto and no
// marks. On the grid the name panel covers rows 0 to 15 and columns 0 to 2, the digit panel rows 0
// to 9 of column 4, and the sitting panel columns 0 and 1 of row 17.
class FmtPanelResultTest : public testing::Test {
protected:
    // A name panel of three letter columns, a digit panel whose bubbles run 1 to 9 and then
    // 0, and a sitting panel of one row.
    FmtDto dto = Parse(
        "20=/DIMENSIONS=20,20,0/=D=/C=0123/\n"
        "1=16=2=4=K=D=ABCDEFGHIJKLMNOP=/USERNAME_L_/\n"
        "1=10=6=6=K=D=1234567890=/TCNO/\n"
        "18=18=2=3=K=Y=12=/SEANCETYPE/\n");
    // Holds for the panel's letters A to P, which follow each other without a gap: K is row 10.
    static int Row(char c) { return c - 'A'; }
    // The tag is USERNAME_L_, but the panel is looked up by the part before _L_, which is also its
    // panelName.
    FmtPanel& Name() { return *dto.GetPanel("USERNAME"); }
};

TEST_F(FmtPanelResultTest, NamePanelIsReadReversed) {
    EXPECT_EQ(Name().panelName, "USERNAME");
    Mark(dto, Row('K'), 0);
    Mark(dto, Row('E'), 1);
    Mark(dto, Row('M'), 2);
    dto.SetMarkedCells();
    // Columns 0 to 2 hold K, E, M, and the result is put together from the last column back to the
    // first.
    EXPECT_EQ(Name().panelResult, "MEK");
    EXPECT_FALSE(Name().isMissingMarks);
    ASSERT_EQ(Name().markedCells.size(), 3u);
    // There is one list of centres for each line, here a column. E is row 4, so its centre is (15,
    // 45).
    EXPECT_EQ(Name().markedCells[1], (std::vector<cv::Point2d>{{15, Row('E') * 10.0 + 5}}));
}

TEST_F(FmtPanelResultTest, AnEmptyLineReadsAsASpace) {
    Mark(dto, Row('K'), 0);
    Mark(dto, Row('M'), 2);
    dto.SetMarkedCells();
    // The unmarked middle column keeps its place, otherwise K and M would close up and the gap
    // would be lost.
    EXPECT_EQ(Name().panelResult, "M K");
}

TEST_F(FmtPanelResultTest, TwoMarksInALineEmptyTheResult) {
    Mark(dto, Row('K'), 0);
    Mark(dto, Row('A'), 1);
    Mark(dto, Row('B'), 1);
    dto.SetMarkedCells();
    // One double mark discards the whole result, even the K that was read without doubt, and sets
    // the same flag as a panel without marks.
    EXPECT_EQ(Name().panelResult, "");
    EXPECT_TRUE(Name().isMissingMarks);
    EXPECT_EQ(Name().markedCells[1].size(), 2u);  // both kept so the double mark can be drawn
}

TEST_F(FmtPanelResultTest, AnUnmarkedPanelIsMissingMarks) {
    dto.SetMarkedCells();
    EXPECT_EQ(dto.GetPanel("SEANCETYPE")->panelResult, "");
    EXPECT_TRUE(dto.GetPanel("SEANCETYPE")->isMissingMarks);
    Mark(dto, 17, 1);
    // The second call works the result out again, so the earlier empty reading does not stick.
    dto.SetMarkedCells();
    EXPECT_EQ(dto.GetPanel("SEANCETYPE")->panelResult, "2");
}

TEST_F(FmtPanelResultTest, ADigitAfterANineReadsAsThatDigit) {
    const FmtPanel& tc = *dto.GetPanel("TCNO");
    EXPECT_EQ(tc.panelMat.at<Cell7>(8, 0)[2], 109);
    // This panel runs 1 to 9 and then 0, so the 0 after the 9 gets 110 and not 100. It still has
    // to read back as 0, which the mark in row 9 checks.
    EXPECT_EQ(tc.panelMat.at<Cell7>(9, 0)[2], 110);
    Mark(dto, 9, 4);
    dto.SetMarkedCells();
    EXPECT_EQ(tc.panelResult, "0");
}

// The panels lie on grid rows 0 to 2, 4 to 6, 8 to 10 and 12 to 14, with the options A to D in
// columns 0 to 3. A mark for EXAM3 question 1 therefore goes into row 8.
class FmtExamTest : public testing::Test {
protected:
    // Four exam panels of 3 questions A-D in two sittings, and one panel read by columns.
    FmtDto dto = Parse(
        "20=/DIMENSIONS=20,20,0/=D=/C=0123/\n"
        "1=3=2=5=K=Y=ABCD=/EXAM1/\n"
        "5=7=2=5=K=Y=ABCD=/EXAM2/\n"
        "9=11=2=5=K=Y=ABCD=/EXAM3/\n"
        "13=15=2=5=K=Y=ABCD=/EXAM4/\n"
        "/SEANCE=1,1,2/\n"
        "/SEANCE=2,3,4/\n");
};

TEST_F(FmtExamTest, AnswerKeyIsLaidOverThePanelsInNameOrder) {
    // Each panel takes three characters in turn: ABC, DAB, CDA, BCD. EXAM2 thus holds the values
    // 4, 1, 2.
    dto.SetQuestionAnswer("ABCDABCDABCD");
    EXPECT_EQ(dto.answerKeys, "ABCDABCDABCD");
    EXPECT_EQ(dto.GetPanel("EXAM1")->correctAnswerSheet, "ABC");
    EXPECT_EQ(dto.GetPanel("EXAM4")->correctAnswerSheet, "BCD");
    EXPECT_EQ(dto.GetPanel("EXAM2")->questionAnswersVal, (std::vector<std::int32_t>{4, 1, 2}));
    EXPECT_EQ(dto.questionAnswersVal.size(), 12u);
    // A second key replaces the first in every panel.
    dto.SetQuestionAnswer("DDD");
    EXPECT_EQ(dto.GetPanel("EXAM1")->questionAnswersVal, (std::vector<std::int32_t>{4, 4, 4}));
}

TEST_F(FmtExamTest, KeyCharactersWithoutValueAreDroppedAndTheRestShiftsForward) {
    // The key is cut by position before the X is dropped: EXAM1 gets AXB and keeps AB, EXAM2 gets
    // CD. The shift stays within a panel, so C does not move up into EXAM1.
    dto.SetQuestionAnswer("AXBCD");
    EXPECT_EQ(dto.GetPanel("EXAM1")->correctAnswerSheet, "AB");
    EXPECT_EQ(dto.GetPanel("EXAM2")->correctAnswerSheet, "CD");
    EXPECT_EQ(dto.answerKeys, "ABCD");
}

TEST_F(FmtExamTest, DoubleMarkGivesTheFirstWrongMark) {
    dto.SetQuestionAnswer("BCA");
    // Question 1 marked B and D (key B), question 2 marked B and D (key C), question 3 A.
    Mark(dto, 0, 1);
    Mark(dto, 0, 3);
    Mark(dto, 1, 1);
    Mark(dto, 1, 3);
    Mark(dto, 2, 0);
    dto.SetMarkedCells();
    const auto& results = dto.GetPanel("EXAM1")->ReadExamPanel(true);
    ASSERT_EQ(results.size(), 3u);
    // In question 1 B matches the key, so the wrong mark D is reported. In question 2 neither mark
    // matches C, and B comes first. A double mark counts as wrong even when one of the two is the
    // right answer.
    EXPECT_EQ(dto.GetPanel("EXAM1")->studentAnswers, "DBA");
    EXPECT_FALSE(results[0].isCorrect);
    EXPECT_FALSE(results[1].isCorrect);
    EXPECT_TRUE(results[2].isCorrect);
    EXPECT_EQ(results[0].studentVals, (std::vector<std::int32_t>{2, 4}));
    EXPECT_EQ(results[0].markedList.size(), 2u);
}

TEST_F(FmtExamTest, TheSelectedSittingChoosesItsExamPanels) {
    dto.SetQuestionAnswer("AAABBBCCCDDD");
    Mark(dto, 8, 2);  // EXAM3 question 1: C
    dto.SetMarkedCells();
    // The sitting at index 1 has id 2 and lists panels 3 and 4. It is set before
    // SetExamPanelResults, which joins the answers of the selected panels.
    dto.selectedSeance = dto.seances->at(1);
    dto.SetExamPanelResults();
    ASSERT_EQ(dto.SelectedExamPanels().size(), 2u);
    EXPECT_EQ(dto.SelectedExamPanels()[0]->name, "EXAM3");
    // O stands for a question without a mark. Two panels of three questions give six characters.
    EXPECT_EQ(dto.studentAnswers, "COOOOO");
    EXPECT_TRUE(dto.GetPanel("EXAM3")->examResults[0].isCorrect);
    EXPECT_TRUE(dto.GetPanel("EXAM3")->examResults[1].isEmpty);

    // With no sitting selected all four panels count, so there are 4 x 3 = 12 answers.
    dto.selectedSeance.reset();
    dto.SetExamPanelResults();
    EXPECT_EQ(dto.SelectedExamPanels().size(), 4u);
    EXPECT_EQ(dto.studentAnswers.size(), 12u);
}

TEST_F(FmtExamTest, KeyEntriesSpillIntoTheFollowingPanels) {
    // Entries and panels advance together. T1 has six characters and fills EXAM1 and EXAM2, so the
    // second entry, whose turn was EXAM2, is passed over, and EXAM3 takes T3. Nothing is left for
    // EXAM4.
    const std::vector<FmtKeyEntry> entries{{"T1", "ABCDAB"}, {"skipped", "DDD"}, {"T3", "CCC"}};
    ASSERT_TRUE(dto.SetQuestionAnswer(entries));
    EXPECT_EQ(dto.GetPanel("EXAM1")->correctAnswerSheet, "ABC");
    EXPECT_EQ(dto.GetPanel("EXAM2")->correctAnswerSheet, "DAB");
    EXPECT_EQ(dto.GetPanel("EXAM3")->correctAnswerSheet, "CCC");
    EXPECT_EQ(dto.GetPanel("EXAM3")->qrCode, "T3");
    EXPECT_EQ(dto.GetPanel("EXAM4")->correctAnswerSheet, "");  // entries ran out
    EXPECT_EQ(dto.answerKeys, "ABCDABCCC");

    // This overload refuses a key that has a character without value, whereas the plain string
    // overload drops the character.
    EXPECT_FALSE(dto.SetQuestionAnswer({{"T1", "AXB"}}));
    // A key longer than every panel keeps what fits.
    EXPECT_TRUE(dto.SetQuestionAnswer({{"T1", std::string(20, 'A')}}));
    EXPECT_EQ(dto.answerKeys.size(), 12u);
}

TEST(FmtExamByColumnsTest, QuestionsOfAColumnPanelAreItsColumns) {
    FmtDto dto = Parse("10=/DIMENSIONS=10,10,0/=D=/C=0123/\n1=4=2=6=K=D=ABCD=/EXAM1/\n");
    // Direction D turns the panel round: grid columns 0 to 4 are the questions and rows 0 to 3 the
    // options A to D.
    ASSERT_EQ(dto.panels[0].questionLength, 5);
    dto.SetQuestionAnswer("ABCDA");
    Mark(dto, 3, 4);  // question 5 (column 4) marked D, key A
    Mark(dto, 1, 1);  // question 2 marked B, key B
    dto.SetMarkedCells();
    dto.SetExamPanelResults();
    EXPECT_EQ(dto.studentAnswers, "OBOOD");
    EXPECT_TRUE(dto.panels[0].examResults[1].isCorrect);
    EXPECT_FALSE(dto.panels[0].examResults[4].isCorrect);
}

TEST(FmtSortedPointsTest, CornersAreSortedByDistanceFromTheBottomLeftFinder) {
    const std::vector<cv::Point2d> corners{{100, 0}, {0, 100}, {100, 100}, {0, 0}};
    // The first point, (0, 95), is the bottom left finder, as y grows downwards. From there (0,
    // 100) is 5 away, (0, 0) is 95, (100, 100) about 100.1 and (100, 0) about 137.9, which gives
    // the order expected below.
    const Engine::QrDecodeResult qr{"x", "QRCode", true, {{0, 95}, {0, 0}, {90, 0}}};
    const auto sorted = FMTExtensions::GetSortedPoints(corners, qr, {0, 1, 2, 3});
    ASSERT_TRUE(sorted);
    EXPECT_EQ(*sorted, (std::vector<cv::Point2d>{{0, 100}, {0, 0}, {100, 100}, {100, 0}}));
    // The order digits are indexes into the sorted corners, so a leading 3 puts the farthest
    // corner first.
    const auto reordered = FMTExtensions::GetSortedPoints(corners, qr, {3, 2, 1, 0});
    EXPECT_EQ(reordered->front(), cv::Point2d(100, 0));
    // Index 4 lies past the four corners, and without a QR code there is no point to measure from;
    // both give no result.
    EXPECT_FALSE(FMTExtensions::GetSortedPoints(corners, qr, {0, 1, 2, 4}).has_value());
    EXPECT_FALSE(FMTExtensions::GetSortedPoints(corners, std::nullopt, {0, 1, 2, 3}).has_value());
}

TEST(FmtNameTest, OnlyPlainFileNamesAreTemplateNames) {
    for (const std::string name : {"101", "101.txt", "HATALI_7", "a-b.c"}) {
        EXPECT_TRUE(FmtParser::IsPlainTemplateName(name)) << name;
    }
    // The name with a zero byte needs its explicit length of 3, and its literal is split so that
    // \0 and 2 are not read as one octal escape.
    for (const std::string& name : std::vector<std::string>{"", "../101", "..", ".", "a/b", "/etc/passwd", "a\\b", "C:x", std::string("1\0" "2", 3),
                                   "a..b", std::string(65, '1'), "a\nb"}) {
        EXPECT_FALSE(FmtParser::IsPlainTemplateName(name)) << name;
    }
    // A lower-case .fmt ending becomes .txt, while .FMT is kept as it is.
    EXPECT_EQ(FmtParser::FmtFileNameFromUrl("https://t.example/files/101.fmt"), "101.txt");
    EXPECT_EQ(FmtParser::FmtFileNameFromUrl("https://t.example/files/101.FMT"), "101.FMT");
    EXPECT_FALSE(FmtParser::FmtFileNameFromUrl("https://t.example/files/").has_value());
    EXPECT_FALSE(FmtParser::FmtFileNameFromUrl("https://t.example/files/..").has_value());
    EXPECT_FALSE(FmtParser::FmtFileNameFromUrl("https://t.example/a\\..\\b.fmt").has_value());
}

// What one built-in template must contain. A sittings value of 0 covers both a missing list and an
// empty one.
struct BuiltIn {
    std::string code;
    bool vertical;
    int examPanels;
    int questions;
    int sittings;
    bool namePanel;
};

class BuiltInTemplateTest : public testing::TestWithParam<BuiltIn> {};

TEST_P(BuiltInTemplateTest, ParsesWithTheFormPanels) {
    const BuiltIn& b = GetParam();
    // Binary mode passes the stored bytes on unchanged, so the line ends are left to
    // SplitFmtLines.
    std::ifstream in(std::filesystem::path(QUEMBRY_RESOURCES_DIR) / "FMT" / (b.code + ".txt"), std::ios::binary);
    ASSERT_TRUE(in) << b.code;
    std::stringstream text;
    text << in.rdbuf();
    FmtDto dto = Parse(text.str());
    EXPECT_EQ(dto.IsVertical, b.vertical);
    EXPECT_EQ(dto.OptionsCount(), 5);
    int exams = 0;
    int questions = 0;
    for (const auto& p : dto.panels) {
        if (!p.IsExamPanel()) continue;
        ++exams;
        questions += p.questionLength;
        // Every panel lies on the grid.
        EXPECT_EQ(p.panelRect & cv::Rect(0, 0, dto.Cols(), dto.Rows()), p.panelRect) << p.name;
    }
    EXPECT_EQ(exams, b.examPanels);
    EXPECT_EQ(questions, b.questions);
    EXPECT_EQ(dto.seances ? static_cast<int>(dto.seances->size()) : 0, b.sittings);
    for (const char* name : {"STUDENTNUMBER", "BOOKLET", "SEANCETYPE"}) EXPECT_NE(dto.GetPanel(name), nullptr) << name;
    EXPECT_EQ(dto.GetPanel("_L_") != nullptr, b.namePanel);
    // Panels do not overlap.
    for (std::size_t i = 0; i < dto.panels.size(); ++i) {
        // Starting at i + 1 visits each pair once and never compares a panel with itself.
        // Rectangles that share only an edge have an empty intersection, so panels may touch.
        for (std::size_t j = i + 1; j < dto.panels.size(); ++j) {
            EXPECT_TRUE((dto.panels[i].panelRect & dto.panels[j].panelRect).empty())
                << dto.panels[i].name << " " << dto.panels[j].name;
        }
    }
}

// gtest allows only letters, digits and underscores in a generated test name, so a template code
// with other characters would need converting first.
INSTANTIATE_TEST_SUITE_P(Resources, BuiltInTemplateTest,
                         testing::Values(BuiltIn{"101", false, 4, 40, 0, false}, BuiltIn{"201", true, 4, 60, 2, false},
                                         BuiltIn{"301", true, 2, 40, 0, true}),
                         [](const testing::TestParamInfo<BuiltIn>& info) { return "code_" + info.param.code; });

TEST(BuiltInTemplateNameTest, TheNamePanelReadsTurkishLetters) {
    std::ifstream in(std::filesystem::path(QUEMBRY_RESOURCES_DIR) / "FMT" / "301.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    FmtDto dto = Parse(text.str());
    FmtPanel& name = *dto.GetPanel("USERNAME");
    EXPECT_EQ(name.panelName, "USERNAME");
    // "ŞÜ" written into the first two letter columns reads reversed.
    const int x = name.panelRect.x;
    const int y = name.panelRect.y;
    // cellData holds one char32_t per character, so find gives the row within the panel even for
    // letters of two UTF-8 bytes. Mark takes grid addresses, hence the added y.
    Mark(dto, y + static_cast<int>(name.cellData.find(U'Ş')), x);
    Mark(dto, y + static_cast<int>(name.cellData.find(U'Ü')), x + 1);
    dto.SetMarkedCells();
    EXPECT_EQ(name.panelResult, "ÜŞ");
}

}  // namespace
