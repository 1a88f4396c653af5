/*
 * Turns the shared question table into two results: the string of letters read, and a copy of the
 * sheet with rings coloured by outcome. Both walk the same static map, so it has to be filled
 * before either is called; an empty map gives an empty string and a copy without rings.
 */
#include "omr/classic/OMRReadAnswers.h"

#include "omr/classic/RingStamp.h"

#include <opencv2/imgproc.hpp>

namespace quembry::OpticReads {

std::map<int, StudentExamAnswers> OMRReadAnswers::studentExamAnswers;

std::string OMRReadAnswers::GetStudentAnswersString() {
    std::string answers;
    // std::map iterates in ascending key order, so insertion order has no effect on the string.
    for (const auto& [index, question] : studentExamAnswers) answers += question.studentAnswer;
    return answers;
}

int OMRReadAnswers::getLineThicknessByOpticType(const std::string&) { return 2; }

cv::Mat OMRReadAnswers::checkAnswersOnImage(const cv::Mat& imgMat, int radius, const std::string& opticSheetType) {
    cv::Mat out = imgMat.clone();
    const int thickness = getLineThicknessByOpticType(opticSheetType);
    const cv::Scalar yellow(255, 255, 0, 255), green(0, 255, 0, 255), red(255, 0, 0, 255);
    for (const auto& [index, q] : studentExamAnswers) {
        switch (q.answer) {
        case MarkedQuestionState::Empty:
            DrawRing(out, q.correctAnswerPoint, radius, yellow, thickness);
            break;
        case MarkedQuestionState::Correct:
            for (const auto& p : q.studentAnswerPoints) DrawRing(out, p, radius, green, thickness);
            break;
        case MarkedQuestionState::Wrong:
            // After a double mark the correct bubble can also be among the student's points; it
            // then gets yellow first and red on top.
            DrawRing(out, q.correctAnswerPoint, radius, yellow, thickness);
            for (const auto& p : q.studentAnswerPoints) DrawRing(out, p, radius, red, thickness);
            break;
        }
    }
    return out;
}

}  // namespace quembry::OpticReads
