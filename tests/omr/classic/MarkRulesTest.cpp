/*
 * Fixes the rules that turn dark bubbles into answers, from a single question up to a whole
 * printed sheet. The first tests feed bubble indexes or hand-painted pixels straight in, so that
 * each limit can be hit exactly; the later ones print a sheet, straighten it and evaluate it
 * through ReadPrinted. The evaluated answers live in a static table that the string and drawing
 * functions read, so a test has to fill or clear it before calling them.
 */
#include "ClassicFixtures.h"

#include "omr/classic/OMRReadAnswers.h"
#include "omr/classic/OMRUtilsOriginal.h"
#include "omr/classic/OpticTypes.h"
#include "omr/classic/StudentExamAnswers.h"
#include "omr/print/ClassicSheet.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

namespace quembry::OpticReads {
namespace {

// The points lie on one row, 10 pixels apart, so bubble i is at x = 10 * i.
std::vector<cv::Point2f> Bubbles(int count) {
    std::vector<cv::Point2f> points;
    for (int i = 0; i < count; ++i) points.emplace_back(static_cast<float>(10 * i), 5.0f);
    return points;
}

struct MarkCase {
    const char* key;
    std::vector<int> marks;  // options of question 1, in the order they are found
    MarkedQuestionState state;
    const char* letter;
};

TEST(ClassicMarkRules, MarksOfOneQuestion) {
    const std::vector<MarkCase> cases = {
        {"C", {}, MarkedQuestionState::Empty, "O"},
        {"C", {2}, MarkedQuestionState::Correct, "C"},
        {"C", {0}, MarkedQuestionState::Wrong, "A"},
        {"C", {2, 0}, MarkedQuestionState::Wrong, "A"},
        {"C", {0, 2}, MarkedQuestionState::Wrong, "A"},
        {"X", {0}, MarkedQuestionState::Correct, "A"},  // a key outside A-E counts as A
        {"E", {4}, MarkedQuestionState::Correct, "E"},
    };
    const auto bubbles = Bubbles(10);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("key ") + c.key + " marks " + std::to_string(c.marks.size()));
        // Question indexes start at 0 while questionNum starts at 1. With 5 options, question
        // index 1 owns bubbles 5 to 9, which is why ten points are needed.
        StudentExamAnswers q(1, c.key, 5, bubbles);
        EXPECT_EQ(q.questionNum, 2);
        // Marks are passed as bubble indexes over the whole sheet, so option 2 is bubble 7. The
        // letter need not belong to the last mark: with key C and marks {0, 2} the letter stays A,
        // the wrong one, while studentAnswerIndex ends at 7.
        for (int option : c.marks) q.SetStudentAnswer(5 + option, 5, bubbles);
        EXPECT_EQ(q.answer, c.state);
        EXPECT_EQ(q.studentAnswer, c.letter);
        EXPECT_EQ(q.studentAnswerPoints.size(), c.marks.size());
        if (!c.marks.empty()) {
            EXPECT_EQ(q.studentAnswerIndex, 5 + c.marks.back());
        }
    }
    EXPECT_EQ(StudentExamAnswers::GetOption(6, 7), "*");
    // Whole-number division: with 4 options, bubble 9 belongs to question index 2, since 9 / 4 =
    // 2.
    EXPECT_EQ(StudentExamAnswers::GetQuestionIndex(9, 4), 2);
}

// A white picture of the size of type "06" with `ink` dark pixels in the box of its first bubble.
cv::Mat BoxWithInk(int ink) {
    cv::Mat sheet(400, 760, CV_8UC4, cv::Scalar(250, 250, 250, 255));
    const auto first = CreateBubbleTemplate("06", sheet.size()).front();
    const int s = OpticTypeOf("06").boxHalfSize;
    // Fills the box row by row from its top-left pixel, 2 * s pixels to a row. With s = 5, for
    // example, 13 dark pixels would be one full row of 10 and 3 pixels of the next. More than 4 *
    // s * s would run out below the box.
    for (int i = 0; i < ink; ++i) {
        sheet.at<cv::Vec4b>(static_cast<int>(first.y) - s + i / (2 * s), static_cast<int>(first.x) - s + i % (2 * s)) =
            cv::Vec4b(0, 0, 0, 255);
    }
    return sheet;
}

TEST(ClassicEvaluatorRules, FillEqualToTheThresholdIsAMark) {
    const auto& form = Print::ClassicCatalogEntry(*FindClassicDesign("06"));
    // The box is 2 * s pixels on each side, so its area is 4 * s * s. That is always even, so box
    // / 2 is exactly half and one pixel less is the nearest value below the threshold.
    const int box = 4 * OpticTypeOf("06").boxHalfSize * OpticTypeOf("06").boxHalfSize;  // threshold 0.5
    for (const auto& [ink, letter] : std::vector<std::pair<int, std::string>>{{box / 2, "A"}, {box / 2 - 1, "O"}}) {
        std::map<int, StudentExamAnswers> answers;
        std::string studentNo;
        ASSERT_TRUE(OMRUtilsOriginal::evaluateAnswerSheet(BoxWithInk(ink), "06", answers, "B", 5, form, studentNo));
        EXPECT_EQ(answers.at(0).studentAnswer, letter) << ink;
    }
}

TEST(ClassicEvaluatorRules, NoTemplateEndsWithoutAResult) {
    // A template belongs to one picture size: one pixel less in width gives no points at all
    // instead of scaled ones.
    EXPECT_TRUE(CreateBubbleTemplate("04", {639, 480}).empty());
    EXPECT_EQ(CreateBubbleTemplate("04", {640, 480}).size(), 200u);
    EXPECT_TRUE(CreateBubbleTemplate("90", {640, 480}).empty());
    EXPECT_TRUE(CreateBubbleTemplate("77", {640, 480}).empty());
    // An unknown type still gets a radius, so a radius does not show that the type has a template.
    EXPECT_EQ(OMRUtilsOriginal::getRadiusFromOpticType("77"), 6);
    EXPECT_EQ(OpticTypeOf("08").boxHalfSize, 5);
    EXPECT_EQ(OpticTypeOf("08").radius, 7);
    const OpticalForm form;
    // Starts with text in it, so that the last check proves a failed evaluation empties the number
    // instead of leaving it alone.
    std::string studentNo = "x";
    std::map<int, StudentExamAnswers> answers;
    // cv::Mat takes rows first: this is 639 wide and 480 high, the size that has no template for
    // type 04.
    const cv::Mat narrow(480, 639, CV_8UC4, cv::Scalar(250, 250, 250, 255));
    EXPECT_FALSE(OMRUtilsOriginal::evaluateAnswerSheet(narrow, "04", answers, "ABCD", 5, form, studentNo));
    EXPECT_FALSE(OMRUtilsOriginal::evaluateAnswerSheet(cv::Mat(), "04", answers, "ABCD", 5, form, studentNo));
    EXPECT_FALSE(OMRUtilsOriginal::evaluateAnswerSheet(narrow, "77", answers, "A", 5, form, studentNo));
    EXPECT_TRUE(studentNo.empty());
}

struct SheetRead {
    std::string answers;
    std::string studentNo;
    std::map<int, StudentExamAnswers> table;
};

// A printed sheet of `code` with `marks`, straightened on its marks and evaluated against `key`.
SheetRead ReadPrinted(const std::string& code, const Print::ClassicMarks& marks, const std::string& key) {
    const ClassicDesign& d = *FindClassicDesign(code);
    const auto page = Print::RenderClassicSheet(code, "12320001234" + code + "1", marks, 1.5);
    EXPECT_TRUE(page.isValid()) << page.error;
    const float w = static_cast<float>(d.evalSize.width), h = static_cast<float>(d.evalSize.height);
    const cv::Point2f dst[4] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
    cv::Mat sheet;
    cv::warpPerspective(page.rgba, sheet, cv::getPerspectiveTransform(page.evalCorners.data(), dst), d.evalSize);
    SheetRead read;
    OMRReadAnswers::studentExamAnswers.clear();
    EXPECT_TRUE(OMRUtilsOriginal::evaluateAnswerSheet(sheet, code, OMRReadAnswers::studentExamAnswers, key, d.options, page.form,
                                                      read.studentNo));
    read.answers = OMRReadAnswers::GetStudentAnswersString();
    // A copy, because the next ReadPrinted clears the static table.
    read.table = OMRReadAnswers::studentExamAnswers;
    return read;
}

TEST(ClassicEvaluatorRules, TwoMarksInAQuestionAreWrong) {
    // Question 1 keyed A and marked A and C; question 2 keyed B and marked A and C.
    Print::ClassicMarks marks{{0, 2, 4, 6}, {}};
    // With 4 options, marks 0 and 2 are A and C of question 1, and 4 and 6 are A and C of question
    // 2. The key has four letters, so four questions are evaluated and the two unmarked ones give
    // O. Question 1 reports C, its wrong mark, although the right bubble is marked as well.
    const SheetRead read = ReadPrinted("74", marks, "ABAA");
    EXPECT_EQ(read.answers, "CAOO");
    EXPECT_EQ(read.table.at(0).answer, MarkedQuestionState::Wrong);
    EXPECT_EQ(read.table.at(1).answer, MarkedQuestionState::Wrong);
    EXPECT_EQ(read.table.at(2).answer, MarkedQuestionState::Empty);
    EXPECT_EQ(read.table.at(1).studentAnswerPoints.size(), 2u);
}

TEST(ClassicEvaluatorRules, StudentNumberPositions) {
    // Each pair is a position in the number and the digit marked there: {0, 4}, {1, 0}, {2, 7}
    // reads 407.
    struct Case {
        std::vector<std::pair<int, int>> digits;
        std::string number;
    };
    const std::vector<Case> cases = {
        {{{0, 4}, {1, 0}, {2, 7}}, "407"},
        {{{0, 4}, {2, 7}}, "47"},                  // an empty position adds nothing
        {{{0, 4}, {1, 2}, {1, 3}, {2, 7}}, ""},    // a double position clears the number
        {{}, ""},
    };
    for (const std::string code : {"40", "83" /* vertical, no positions */}) {
        for (const auto& c : cases) {
            // This design has no number positions to mark, so only the case without digits applies
            // to it.
            if (code == "83" && !c.digits.empty()) continue;
            SCOPED_TRACE(code + " " + c.number);
            // One key letter and no answer marks: the answers must be O whatever happens to the
            // number.
            const SheetRead read = ReadPrinted(code, {{}, c.digits}, "A");
            EXPECT_EQ(read.studentNo, c.number);
            EXPECT_EQ(read.answers, "O");
        }
    }
}

TEST(ClassicEvaluatorRules, ResultDrawingColours) {
    Print::ClassicMarks marks{{0, 6}, {}};  // question 1 right (A), question 2 wrong (C for B), question 3 empty
    const SheetRead read = ReadPrinted("74", marks, "ABD");
    // checkAnswersOnImage takes its answers from the static table, not from an argument, so the
    // table is set explicitly here.
    OMRReadAnswers::studentExamAnswers = read.table;
    const cv::Mat blank(480, 640, CV_8UC4, cv::Scalar(0, 0, 0, 255));
    const cv::Mat drawn = OMRReadAnswers::checkAnswersOnImage(blank, 18, "74");
    const auto bubbles = CreateBubbleTemplate("74", {640, 480});
    // The drawing is moved 18 pixels to the right by the argument above, so the lookup adds the
    // same amount to x. Indexes count bubbles over the sheet: 6 is C and 5 is B of question 2, and
    // 11 is D of question 3.
    const auto at = [&](int index) {
        const cv::Point2f p = bubbles[static_cast<std::size_t>(index)] + cv::Point2f(18, 0);
        return drawn.at<cv::Vec4b>(cvRound(p.y), cvRound(p.x));
    };
    EXPECT_EQ(at(0), cv::Vec4b(0, 255, 0, 255));    // right mark: green
    EXPECT_EQ(at(6), cv::Vec4b(255, 0, 0, 255));    // wrong mark: red
    EXPECT_EQ(at(5), cv::Vec4b(255, 255, 0, 255));  // its correct bubble: yellow
    EXPECT_EQ(at(11), cv::Vec4b(255, 255, 0, 255)); // an empty question's correct bubble
    EXPECT_EQ(OMRReadAnswers::getLineThicknessByOpticType("74"), 2);
}

}  // namespace
}  // namespace quembry::OpticReads
