/*
 * Prints a marked sheet for each classic design, straightens its answer area, evaluates it and
 * compares the result with the strings the marks were made from. This ties the printer's bubble
 * positions to the reader's template: if either moves alone, the answers no longer match. The
 * corners reported with the rendered page take the place of finding the marks in a photo.
 */
#include "ClassicFixtures.h"

#include "omr/classic/OMRReadAnswers.h"
#include "omr/classic/OMRUtilsOriginal.h"
#include "omr/classic/OpticTypes.h"
#include "omr/print/ClassicSheet.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

namespace quembry::OpticReads {
namespace {

using namespace TestSupport;

// The answer area of a printed page, straightened on the marks' inner corners and sized as the
// reader sizes it.
cv::Mat EvaluationPicture(const Print::ClassicPage& page, cv::Size size) {
    // The corners are paired by index and run top-left, top-right, bottom-left, bottom-right;
    // page.evalCorners has to keep that order or the picture comes out twisted.
    const cv::Point2f dst[4] = {{0, 0}, {static_cast<float>(size.width), 0}, {0, static_cast<float>(size.height)},
                                {static_cast<float>(size.width), static_cast<float>(size.height)}};
    const cv::Mat m = cv::getPerspectiveTransform(page.evalCorners.data(), dst);
    cv::Mat out;
    cv::warpPerspective(page.rgba, out, m, size, cv::INTER_LINEAR);
    return out;
}

struct Read {
    std::string answers;
    std::string studentNo;
    bool evaluated = false;
};

Read Evaluate(const Print::ClassicPage& page, const ClassicDesign& d, const std::string& key) {
    Read r;
    // The table is static and GetStudentAnswersString reads it too, so it is emptied before each
    // sheet.
    OMRReadAnswers::studentExamAnswers.clear();
    const auto out = OMRUtilsOriginal::evaluateAnswerSheet(EvaluationPicture(page, d.evalSize), d.code,
                                                           OMRReadAnswers::studentExamAnswers, key, d.options, page.form,
                                                           r.studentNo);
    r.evaluated = out.has_value();
    r.answers = OMRReadAnswers::GetStudentAnswersString();
    return r;
}

TEST(ClassicEvaluator, EveryTypeReadsBackFromItsPrintedSheet) {
    for (const ClassicDesign& d : ClassicDesigns()) {
        SCOPED_TRACE("type " + d.code);
        const auto bubbles = CreateBubbleTemplate(d.code, d.evalSize);
        ASSERT_EQ(bubbles.size(), static_cast<std::size_t>(d.questions * d.options));
        for (const auto& p : bubbles) {
            // The whole circle has to lie inside the picture, not just its centre; touching an
            // edge is allowed.
            const int s = OpticTypeOf(d.code).radius;
            ASSERT_TRUE(p.x - s >= 0 && p.y - s >= 0 && p.x + s <= d.evalSize.width && p.y + s <= d.evalSize.height)
                << p.x << "," << p.y;
        }
        const std::string answers = AnswersFor(d), student = StudentFor(d);
        Print::ClassicMarks marks;
        std::string error;
        ASSERT_TRUE(Print::ClassicMarksOf(d, answers, student, marks, error)) << error;
        const auto page = Print::RenderClassicSheet(d.code, "12320001234" + d.code + "1", marks, 1.5);
        ASSERT_TRUE(page.isValid()) << page.error;
        const Read r = Evaluate(page, d, KeyFor(d));
        ASSERT_TRUE(r.evaluated);
        EXPECT_EQ(r.answers, answers);
        EXPECT_EQ(r.studentNo, student);
    }
}

}  // namespace
}  // namespace quembry::OpticReads
