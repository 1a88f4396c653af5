/*
 * Checks the steps of reading a Tarsel sheet one at a time, without a photograph: answers from
 * marks and key, the coloured result picture, the cell panels and the corner geometry. The answer
 * tests build questions by hand, while the cell tests draw dark circles at panel positions taken
 * from the layouts and pass the same picture and unit to the readers. Options are numbered from 0
 * for A, and 5 stands for no mark.
 */
#include "forms/tarsel/TarselRead.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <string>
#include <vector>

namespace quembry::OpticReads {
namespace {

// Puts the option centres in one row at x = 20 + 40 * c, so five of them (20 to 180) fit the 200 x
// 40 picture used below. An empty mark list becomes {5}, the form in which the panel reader
// reports an unmarked question.
TarselQuestionAnswer Question(std::vector<int> marks, int options = 5) {
    TarselQuestionAnswer answer;
    answer.radius = 8;
    for (int c = 0; c < options; ++c) answer.points.emplace_back(20 + 40 * c, 20);
    answer.signed_ = marks.empty() ? std::vector<int>{5} : std::move(marks);
    return answer;
}

// With several marks the last one that is not the key's option wins, so a double mark does not
// pass as right: {0, 1, 2} against C (option 2) gives B. {2, 2} holds no mark that differs from C
// and gives O, as an unmarked question does. A key character that names no option, such as x or *,
// differs from every mark, so the last mark stands.
TEST(TarselAnswers, OneMarkIsItsOptionTwoMarksTheLastThatDiffersFromTheKey) {
    struct Case {
        std::vector<int> marks;
        std::string key;
        std::string answer;
    };
    const std::vector<Case> cases = {
        {{1}, "B", "B"},       {{1}, "A", "B"},       {{}, "C", "O"},        {{1, 3}, "C", "D"},
        {{1, 3}, "D", "B"},    {{1, 3}, "B", "D"},    {{0, 1, 2}, "C", "B"}, {{2, 2}, "C", "O"},
        {{4}, "x", "E"},       {{1, 3}, "x", "D"},    {{0}, "a", "A"},       {{3}, "*", "D"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AnswerCharacters({Question(c.marks)}, c.key), c.answer) << c.key;
    }
}

// The shorter side sets the length: three questions give two characters for a key of two and three
// for a key of five.
TEST(TarselAnswers, OnlyTheQuestionsTheKeyAndTheSheetBothHave) {
    const std::vector<TarselQuestionAnswer> three = {Question({0}), Question({}), Question({2})};
    EXPECT_EQ(AnswerCharacters(three, "AB"), "AO");
    EXPECT_EQ(AnswerCharacters(three, "ABCDE"), "AOC");
    EXPECT_EQ(AnswerCharacters(three, ""), "");
    // Letters count in either case. F and z name no option and become 5 instead of being dropped,
    // so the entries after them keep their question numbers.
    EXPECT_EQ(KeyOptions("aBcDeFz"), (std::vector<int>{0, 1, 2, 3, 4, 5, 5}));
    EXPECT_EQ(KeyOptions("Ç").size(), 1U) << "one question per character, not per byte";
}

// All cases draw from the same cut, and the comparisons with it at the end hold only if
// DrawExamResult paints on a picture of its own.
TEST(TarselAnswers, ResultPictureColoursEachMarkAgainstTheKey) {
    const cv::Scalar white(255, 255, 255, 255);
    const cv::Vec4b green(0, 255, 0, 255);
    const cv::Vec4b red(255, 0, 0, 255);
    const cv::Vec4b paper(255, 255, 255, 255);
    const cv::Mat cut(40, 200, CV_8UC4, white);
    const auto at = [](const cv::Mat& m, const TarselQuestionAnswer& q, int option) {
        return m.at<cv::Vec4b>(q.points[option]);
    };
    // Looks one radius to the right of the centre, at (68, 20) for option 1, and at the centre
    // itself: a green edge around a white middle tells a ring from a filled mark.
    const auto outlined = [](const cv::Mat& m, const TarselQuestionAnswer& q, int option) {
        const cv::Point p = q.points[option] + cv::Point(q.radius, 0);
        return m.at<cv::Vec4b>(p) == cv::Vec4b(0, 255, 0, 255) && m.at<cv::Vec4b>(q.points[option]) == cv::Vec4b(255, 255, 255, 255);
    };

    const TarselQuestionAnswer right = Question({1});
    cv::Mat m = DrawExamResult(cut, {right}, "B");
    EXPECT_EQ(at(m, right, 1), green);

    const TarselQuestionAnswer wrong = Question({2});
    m = DrawExamResult(cut, {wrong}, "B");
    EXPECT_EQ(at(m, wrong, 2), red);
    EXPECT_TRUE(outlined(m, wrong, 1)) << "the key's option outlined";

    const TarselQuestionAnswer empty = Question({});
    m = DrawExamResult(cut, {empty}, "D");
    EXPECT_TRUE(outlined(m, empty, 3));

    // D is both marked and the key, yet it gets the ring and not the green fill, because the
    // double mark makes B the answer.
    const TarselQuestionAnswer twice = Question({1, 3});
    m = DrawExamResult(cut, {twice}, "D");
    EXPECT_EQ(at(m, twice, 1), red);
    EXPECT_TRUE(outlined(m, twice, 3));

    // A key option the row does not have, or no option at all, is not drawn.
    const TarselQuestionAnswer four = Question({0}, 4);
    m = DrawExamResult(cut, {four}, "E");
    EXPECT_EQ(at(m, four, 0), red);
    // Comparing two four-channel pictures gives a four-channel mask, and countNonZero accepts one
    // channel, hence the reshape.
    EXPECT_EQ(cv::countNonZero(cv::Mat(m != cut).reshape(1)) > 0, true);
    cv::Mat greenPixels;
    // Equal lower and upper bounds select the exact green, so a count of zero rules out both a
    // ring and a fill.
    cv::inRange(m, cv::Scalar(0, 255, 0, 255), cv::Scalar(0, 255, 0, 255), greenPixels);
    EXPECT_EQ(cv::countNonZero(greenPixels), 0);
    m = DrawExamResult(cut, {Question({})}, "?");
    EXPECT_EQ(cv::countNonZero(cv::Mat(m != cut).reshape(1)), 0);
    EXPECT_EQ(at(DrawExamResult(cut, {empty}, ""), empty, 0), paper) << "no key, nothing drawn";
}

// A straightened read area of `cols` x 12 square cells on white paper, with dark cells.
class CellPicture {
public:
    // The height is cut to whole pixels before it is divided by 12, so that twelve units span the
    // picture exactly. For 17 columns, 7680 / 17 gives 451 rows and a unit of about 37.65 x 37.58.
    explicit CellPicture(int cols) : unit(640.0 / cols, static_cast<int>(640.0 * 12 / cols) / 12.0) {
        mat = cv::Mat(static_cast<int>(640.0 * 12 / cols), 640, CV_8UC4, cv::Scalar(245, 245, 245, 255));
    }
    // A radius of 0.42 cell widths fills most of the cell but leaves a light rim towards the
    // neighbouring cells.
    void Mark(int x, int y) {
        const cv::Rect cell = CellRect(x, y, unit);
        cv::circle(mat, CellCentre(cell), static_cast<int>(cell.width * 0.42), cv::Scalar(30, 30, 30, 255), cv::FILLED);
    }
    cv::Mat mat;
    cv::Size2d unit;
};

// Column n of the panel adds 2^n to 100000, so columns 0 and 2 give 100005 and no mark leaves
// 100000.
TEST(TarselCells, IdentifierBitsReadFromTheFirstColumnUp) {
    const TarselForms forms = MakeTarselForms();
    struct Case {
        std::vector<int> columns;
        int examId;
    };
    const std::vector<Case> cases = {
        {{0, 2}, 100005}, {{}, 100000}, {{1}, 100002}, {{0, 1, 2, 3}, 100015}, {{16}, 100000 + (1 << 16)},
    };
    for (const Case& c : cases) {
        CellPicture picture(19);
        const auto& panel = forms[1]->ExamIdPanel();
        for (const int col : c.columns) picture.Mark(panel.x + col, panel.y);
        // The reader draws on the picture it is given, and a plain cv::Mat copy would share those
        // pixels, so the comparison needs a clone.
        const cv::Mat before = picture.mat.clone();
        EXPECT_EQ(ReadExamId(picture.mat, panel, picture.unit), c.examId);
        EXPECT_EQ(cv::countNonZero(cv::Mat(picture.mat != before).reshape(1)) > 0, !c.columns.empty())
            << "marked identifier cells are circled";
    }
}

// An empty column adds no digit, so {0}, {}, {9}, {5} reads as "095" with its leading zero kept.
// Four empty columns give an empty string, which differs from the nullopt that one doubly marked
// column causes for the whole number.
TEST(TarselCells, StudentNumberSkipsEmptyColumnsAndRefusesDoubleMarks) {
    const TarselForms forms = MakeTarselForms();
    const auto& panel = forms[0]->StudentNoPanel();
    struct Case {
        std::vector<std::vector<int>> rows;  // per column
        std::optional<std::string> number;
    };
    const std::vector<Case> cases = {
        {{{1}, {2}, {3}, {4}}, "1234"},
        {{{0}, {}, {9}, {5}}, "095"},
        {{{}, {}, {}, {}}, ""},
        {{{1}, {2, 7}, {3}, {4}}, std::nullopt},
        {{{0, 9}, {}, {}, {}}, std::nullopt},
    };
    for (const Case& c : cases) {
        CellPicture picture(17);
        for (std::size_t col = 0; col < c.rows.size(); ++col) {
            for (const int row : c.rows[col]) picture.Mark(panel.x + static_cast<int>(col), panel.y + row);
        }
        EXPECT_EQ(ReadStudentNumber(picture.mat, panel, picture.unit), c.number);
    }
}

// Questions are numbered down each panel and then on to the next, so row 9 of the fourth panel is
// index 39.
TEST(TarselCells, ExamPanelsGiveOneQuestionPerRowWithItsMarks) {
    const TarselForms forms = MakeTarselForms();
    const TarselFormModel& form = *forms[2];  // 27: four panels of four options
    CellPicture picture(form.cols);
    const auto& panels = form.ExamPanels();
    picture.Mark(panels[0].x + 1, panels[0].y);      // question 1: B
    picture.Mark(panels[0].x + 1, panels[0].y + 1);  // question 2: B and D
    picture.Mark(panels[0].x + 3, panels[0].y + 1);
    picture.Mark(panels[3].x + 2, panels[3].y + 9);  // question 40: C
    const auto answers = ReadExamPanels(picture.mat, panels, picture.unit);
    ASSERT_EQ(answers.size(), 40U);
    EXPECT_EQ(answers[0].signed_, std::vector<int>{1});
    EXPECT_EQ(answers[1].signed_, (std::vector<int>{1, 3}));
    EXPECT_EQ(answers[2].signed_, std::vector<int>{5});
    EXPECT_EQ(answers[39].signed_, std::vector<int>{2});
    EXPECT_EQ(answers[0].points.size(), 4U);
    EXPECT_EQ(answers[0].radius, static_cast<int>(picture.unit.width / 3));
    EXPECT_EQ(answers[0].points[1], CellCentre(CellRect(panels[0].x + 1, panels[0].y, picture.unit)));
}

// The order is top left, bottom left, top right, bottom right, whichever corner the outline starts
// from. The ratio is the short side over the long one, here 100 / 300.
TEST(TarselGeometry, CornersAreOrderedWithTheShortSideVertical) {
    // Approximations that start on the short side and on the long side.
    const std::vector<cv::Point2f> tall = {{0, 0}, {0, 100}, {300, 100}, {300, 0}};
    CutCorners c = SortCornersForCut(tall);
    EXPECT_EQ(c.points[0], cv::Point2f(0, 0));
    EXPECT_EQ(c.points[1], cv::Point2f(0, 100));
    EXPECT_EQ(c.points[2], cv::Point2f(300, 0));
    EXPECT_EQ(c.points[3], cv::Point2f(300, 100));
    EXPECT_DOUBLE_EQ(c.ratio, 100.0 / 300);
    const std::vector<cv::Point2f> wide = {{300, 0}, {0, 0}, {0, 100}, {300, 100}};
    c = SortCornersForCut(wide);
    EXPECT_EQ(c.points[0], cv::Point2f(0, 0));
    EXPECT_EQ(c.points[1], cv::Point2f(0, 100));
    EXPECT_EQ(c.points[2], cv::Point2f(300, 0));
    EXPECT_EQ(c.points[3], cv::Point2f(300, 100));
    EXPECT_DOUBLE_EQ(c.ratio, 100.0 / 300);
    EXPECT_EQ(SortCornersForCut({{5, 5}, {5, 5}, {5, 5}, {9, 9}}).ratio, 0) << "coincident corners measure nothing";
}

// The windows follow the corner order of SortCornersForCut. The far ones start at size - 10 - 26,
// which gives x = 604 and y = 204; the pixels are left unset because the size alone decides the
// result.
TEST(TarselGeometry, CornerWindowsSitTenPixelsInside) {
    const cv::Mat cut(240, 640, CV_8UC4);
    const auto w = CornerWindows(cut);  // unit 20, side 26
    EXPECT_EQ(w[0], cv::Rect(10, 10, 26, 26));
    EXPECT_EQ(w[1], cv::Rect(10, 204, 26, 26));
    EXPECT_EQ(w[2], cv::Rect(604, 10, 26, 26));
    EXPECT_EQ(w[3], cv::Rect(604, 204, 26, 26));
}

}  // namespace
}  // namespace quembry::OpticReads
