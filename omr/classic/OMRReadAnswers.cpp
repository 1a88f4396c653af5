#include "omr/classic/OMRReadAnswers.h"

#include <opencv2/imgproc.hpp>

namespace quembry::OpticReads {

std::map<int, StudentExamAnswers> OMRReadAnswers::studentExamAnswers;

std::string OMRReadAnswers::GetStudentAnswersString() {
    std::string answers;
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
            cv::circle(out, q.correctAnswerPoint, radius, yellow, thickness, cv::LINE_AA);
            break;
        case MarkedQuestionState::Correct:
            for (const auto& p : q.studentAnswerPoints) cv::circle(out, p, radius, green, thickness, cv::LINE_AA);
            break;
        case MarkedQuestionState::Wrong:
            cv::circle(out, q.correctAnswerPoint, radius, yellow, thickness, cv::LINE_AA);
            for (const auto& p : q.studentAnswerPoints) cv::circle(out, p, radius, red, thickness, cv::LINE_AA);
            break;
        }
    }
    return out;
}

}  // namespace quembry::OpticReads
