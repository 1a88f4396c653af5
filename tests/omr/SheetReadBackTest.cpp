/*
 * Marks answers and panel text on a rendered form, turns the page into a camera frame and checks
 * that the offline reader gets the same content back. The reader receives only the frame and a
 * folder of templates, so it has to find the layout through the QR code; the FmtDto used for
 * drawing is never handed to it. One parameterised test runs the same steps over a table of cases,
 * from straight frames to distorted ones, double marks and faint marks. Two plain tests cover
 * pictures that must be refused with a fixed reason, and a picture much larger than a frame.
 */
#include "omr/read/OfflineReader.h"
#include "tests/omr/SheetFixtures.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <map>
#include <ostream>

namespace quembry::OpticReads {
namespace {

using Print::GridCell;
using Print::MarkStyle;

// Text is laid out one character per panel line, in the order the lines are marked, which need not
// be the order in which it is read back.
struct PanelText {
    std::string panel;
    std::string text;
};

// The table fills this by position, so a new or moved field has to be matched in every entry.
struct ReadBackCase {
    std::string name;
    // Chooses the template that is drawn, while the reader goes by the code in qr; both must name
    // the same layout, such as 101.
    std::string templateName;
    std::string qr;
    std::string answers;                        // marked with --answers
    std::vector<PanelText> written;             // non-exam panels filled in
    // Positions are grid cells, not question and option: on template 101, {3, 10} is option C of
    // EXAM1 question 3 and {4, 11} is option D of question 4.
    std::vector<GridCell> extraCells;           // more marks (double marks, faint ones)
    std::optional<std::uint64_t> seed;          // none: a straight, clean frame
    std::map<std::string, std::string> panels;  // expected panel results (others: not checked)
    std::map<std::string, std::string> exams;   // expected exam answers
    std::vector<std::string> review;            // expected "panel question why" lines
};

// GoogleTest finds this through the argument's namespace, so it must stay beside ReadBackCase;
// failures then show the case name instead of raw bytes.
void PrintTo(const ReadBackCase& c, std::ostream* os) { *os << c.name; }

// Joins fixed-width fields without checking them, so arguments must keep their 2, 3 and 7 digits
// or the later fields shift. Code("04", "101", "0004567") gives the 28 digits
// 0010400000012300045671012010.
std::string Code(const std::string& examType, const std::string& opticType, const std::string& student = "0000000") {
    return "001" + examType + "000000123" + student + opticType + "2" + "01" + "0";
}

class SheetReadBack : public ::testing::TestWithParam<ReadBackCase> {};

TEST_P(SheetReadBack, ReadsBackWhatWasMarked) {
    const ReadBackCase& c = GetParam();
    FmtDto dto = Testing::LoadTemplate(c.templateName);
    // The extra marks go in first, so the test relies on CellsOfAnswers adding to this list rather
    // than replacing it.
    std::vector<GridCell> cells = c.extraCells;
    std::string error;
    ASSERT_TRUE(Print::CellsOfAnswers(dto, c.answers, cells, error)) << error;
    // CellsOfText gives no error for an unknown panel or a character the panel lacks; such a mark
    // is simply absent, and only the comparisons below can reveal it.
    for (const PanelText& w : c.written) {
        const auto more = Testing::CellsOfText(dto, w.panel, w.text);
        cells.insert(cells.end(), more.begin(), more.end());
    }
    const Print::SheetPage page = Print::RenderFmtSheet(dto, c.qr, cells, 150);
    ASSERT_TRUE(page.isValid()) << page.error;

    // No expected answers are passed here, and questions without a mark are expected back as O.
    OfflineReader reader(Testing::ReaderTemplatesDir(), std::nullopt);
    OfflineRead read = reader.Read(Testing::FrameOf(page.rgba, c.seed));
    // This stops the test at once, because the reason explains a failed read better than the
    // mismatches that would follow.
    ASSERT_TRUE(read.found) << read.reason;

    EXPECT_EQ(read.qr, c.qr);
    EXPECT_EQ(read.family, "FMT");
    ASSERT_TRUE(read.dto.has_value());
    for (const auto& [name, text] : c.panels) {
        const FmtPanel* panel = read.dto->GetPanel(name);
        ASSERT_NE(panel, nullptr) << name;
        EXPECT_EQ(panel->panelResult, text) << name;
    }
    // The map walks the exams in name order, which matches the sheet for EXAM1 to EXAM4; a name
    // like EXAM10 would sort before EXAM2 and break the joined text.
    std::string all;
    for (const auto& [name, text] : c.exams) {
        const FmtPanel* panel = read.dto->GetPanel(name);
        ASSERT_NE(panel, nullptr) << name;
        EXPECT_EQ(panel->studentAnswers, text) << name;
        all += text;
    }
    // Compares the whole sheet, so a case must list every exam of its template, including those
    // left blank.
    EXPECT_EQ(read.dto->studentAnswers, all);
    std::vector<std::string> review;
    for (const ReviewItem& item : read.review)
        review.push_back(item.panel + " " + std::to_string(item.question) + " " + item.why);
    // Order counts, and an empty expected list asserts that nothing was put up for review.
    EXPECT_EQ(review, c.review);
    EXPECT_FALSE(read.markedSheet.empty());
}

// Forty letters, ten for each of the four exams on template 101; O leaves a question unmarked, as
// in question 1 and 2 of the second exam... only its first letter O is blank there.
const std::string k101Answers =
    "ABCDEABCDE"
    "OOBBCCDDEE"
    "AABBCCDDEE"
    "EDCBAEDCBA";

// Names are written reversed where the panel reads right to left: REKEŞ is marked and ŞEKER
// expected. In the first case the QR code carries student 0004567 while 120459 is marked, so the
// panel result must come from the marks. For the double mark, the answers leave question 1 as O
// and the extra cells add A and C; the result keeps A and lists the question for review.
INSTANTIATE_TEST_SUITE_P(
    Sheets, SheetReadBack,
    ::testing::Values(
        ReadBackCase{
            "CleanTestSheetWithNumberBookletAndSitting",
            "101",
            Code("04", "101", "0004567"),
            k101Answers,
            {{"STUDENTNUMBER", "120459"}, {"BOOKLET", "B"}, {"SEANCETYPE", "2"}},
            {},
            std::nullopt,
            {{"STUDENTNUMBER", "120459"}, {"BOOKLET", "B"}, {"SEANCETYPE", "2"}},
            {{"EXAM1", "ABCDEABCDE"}, {"EXAM2", "OOBBCCDDEE"}, {"EXAM3", "AABBCCDDEE"}, {"EXAM4", "EDCBAEDCBA"}},
            {}},
        ReadBackCase{
            "PhotographedPreparationSheet",
            "101",
            Code("11", "101"),
            k101Answers,
            {{"STUDENTNUMBER", "987"}},
            {},
            3,
            {{"STUDENTNUMBER", "987"}, {"BOOKLET", ""}},
            {{"EXAM1", "ABCDEABCDE"}, {"EXAM2", "OOBBCCDDEE"}, {"EXAM3", "AABBCCDDEE"}, {"EXAM4", "EDCBAEDCBA"}},
            {}},
        ReadBackCase{"PhotographedTallSheetWithSittings",
                     "201",
                     Code("04", "201"),
                     "ABCDEABCDEABCDE"
                     "EDCBAEDCBAEDCBA"
                     "AAAAABBBBBCCCCC"
                     "OOOOODDDDDEEEEE",
                     {{"STUDENTNUMBER", "4455667"}},
                     {},
                     5,
                     {{"STUDENTNUMBER", "4455667"}},
                     {{"EXAM1", "ABCDEABCDEABCDE"},
                      {"EXAM2", "EDCBAEDCBAEDCBA"},
                      {"EXAM3", "AAAAABBBBBCCCCC"},
                      {"EXAM4", "OOOOODDDDDEEEEE"}},
                     {}},
        ReadBackCase{"PhotographedNameInTurkishLettersReadRightToLeft",
                     "301",
                     Code("04", "301"),
                     "ABCDEABCDEABCDEABCDE"
                     "EEEEEDDDDDCCCCCBBBBB",
                     {{"USERNAME_L_", "REKEŞ"}, {"STUDENTNUMBER", "2024"}},
                     {},
                     7,
                     {{"USERNAME_L_", "ŞEKER"}, {"STUDENTNUMBER", "2024"}},
                     {{"EXAM1", "ABCDEABCDEABCDEABCDE"}, {"EXAM2", "EEEEEDDDDDCCCCCBBBBB"}},
                     {}},
        ReadBackCase{"PhotographedMarksOnTheRight",
                     "901",
                     Code("04", "901"),
                     "ABCDEEDCBA",
                     {{"USERNAME_L_", "KEM"}},
                     {},
                     11,
                     {{"USERNAME_L_", "MEK"}},
                     {{"EXAM1", "ABCDEEDCBA"}},
                     {}},
        // EXAM1 question 1 holds A and C; the number's second line two digits, its fourth none.
        ReadBackCase{
            "DoubleMarksAndEmptyLines",
            "101",
            Code("04", "101"),
            "OBCDEOOOOO",
            {{"STUDENTNUMBER", "12 4"}},
            {{1, 8, MarkStyle::Full}, {1, 10, MarkStyle::Full}, {4, 1, MarkStyle::Full}},
            std::nullopt,
            {{"STUDENTNUMBER", ""}},
            {{"EXAM1", "ABCDEOOOOO"}, {"EXAM2", "OOOOOOOOOO"}, {"EXAM3", "OOOOOOOOOO"}, {"EXAM4", "OOOOOOOOOO"}},
            {"EXAM1 1 two marks", "STUDENTNUMBER 2 two marks"}},
        ReadBackCase{
            "FaintAndPartialMarksAreReviewed",
            "101",
            Code("04", "101"),
            "ABOOOOOOOO",
            {},
            {{3, 10, MarkStyle::Faint}, {4, 11, MarkStyle::Partial}},
            9,
            {},
            {{"EXAM1", "ABCDOOOOOO"}, {"EXAM2", "OOOOOOOOOO"}, {"EXAM3", "OOOOOOOOOO"}, {"EXAM4", "OOOOOOOOOO"}},
            {"EXAM1 3 faint or partial mark", "EXAM1 4 faint or partial mark"}}));

}  // namespace
}  // namespace quembry::OpticReads

namespace quembry::OpticReads {
namespace {

// One reader serves all the pictures, so a refused picture must not spoil the reads after it.
TEST(OfflineReader, BadPicturesAndTemplatesGiveAReasonNotACrash) {
    OfflineReader reader(Testing::ReaderTemplatesDir(), std::nullopt);
    struct Case {
        const char* name;
        cv::Mat picture;
        std::string reason;
    };
    // Each picture gets past the checks that stop the ones before it: the second has pixels but
    // three channels, the third has four channels but sides of 10, and the last is large enough
    // but shows no code.
    const std::vector<Case> cases = {
        {"empty", cv::Mat(), "the picture is empty or not RGBA"},
        {"three channels", cv::Mat(480, 640, CV_8UC3, cv::Scalar::all(200)), "the picture is empty or not RGBA"},
        {"tiny", cv::Mat(10, 10, CV_8UC4, cv::Scalar::all(200)), "the picture is smaller than 32 pixels on a side"},
        {"blank", cv::Mat(480, 640, CV_8UC4, cv::Scalar::all(200)), "no form QR code in the picture"},
    };
    for (const Case& c : cases) {
        const OfflineRead read = reader.Read(c.picture);
        EXPECT_FALSE(read.found) << c.name;
        EXPECT_EQ(read.reason, c.reason) << c.name;
    }

    // Drawn with template 101 but coded as 999, so the QR code can be read and the refusal comes
    // from the template lookup.
    FmtDto dto = Testing::LoadTemplate("101");
    const auto page = Print::RenderFmtSheet(dto, "0010400000012300000009991010", {}, 150);
    const OfflineRead missing = reader.Read(Testing::FrameOf(page.rgba, std::nullopt));
    EXPECT_FALSE(missing.found);
    EXPECT_EQ(missing.reason, "NOT_DEFINED_OPTIC_FORM") << "layout 999 has no template";
}

TEST(OfflineReader, AHugePhotoIsScaledDownToAFrame) {
    FmtDto dto = Testing::LoadTemplate("101");
    std::vector<Print::GridCell> cells;
    std::string error;
    Print::CellsOfAnswers(dto, "ABC", cells, error);
    const auto page = Print::RenderFmtSheet(dto, "0010400000012300000001011010", cells, 150);
    cv::Mat huge;
    cv::resize(Testing::FrameOf(page.rgba, std::nullopt), huge, cv::Size(2560, 1920), 0, 0, cv::INTER_CUBIC);
    // With the three-letter string given, the answers are expected back three long, although the
    // sheet holds forty questions.
    OfflineReader reader(Testing::ReaderTemplatesDir(), std::string("ABC"));
    const OfflineRead read = reader.Read(huge);
    ASSERT_TRUE(read.found) << read.reason;
    EXPECT_EQ(read.dto->studentAnswers, "ABC");
}

}  // namespace
}  // namespace quembry::OpticReads
