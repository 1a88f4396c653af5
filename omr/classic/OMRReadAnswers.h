#pragma once

#include "omr/classic/StudentExamAnswers.h"

#include <opencv2/core.hpp>

#include <map>
#include <string>

namespace quembry::OpticReads {

// The question table of the current classic evaluation and what is made of it.
class OMRReadAnswers {
public:
    static std::map<int, StudentExamAnswers> studentExamAnswers;

    // The letters read, question 0 first; "O" for an unmarked question.
    static std::string GetStudentAnswersString();
    // A copy of `imgMat` with missed answers' correct bubbles in yellow, right marks in green and
    // wrong marks in red.
    static cv::Mat checkAnswersOnImage(const cv::Mat& imgMat, int radius, const std::string& opticSheetType);
    static int getLineThicknessByOpticType(const std::string& opticSheetType);
};

}  // namespace quembry::OpticReads
