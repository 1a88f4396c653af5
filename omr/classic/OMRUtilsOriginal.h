#pragma once

#include "forms/catalog/Models.h"
#include "omr/classic/StudentExamAnswers.h"

#include <opencv2/core.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quembry::OpticReads {

// The built-in bubble evaluator of classic sheets: templates by optic type, the fill test, the
// student number and the drawing of what was found.
class OMRUtilsOriginal {
public:
    static constexpr int OFFSET_X = 30;
    static constexpr int OFFSET_Y = 30;

    // Bubbles judged marked in the last evaluation, by flat option index.
    static std::map<int, cv::Point2f> studentDictionary;
    // The student number of the last evaluation (empty without one, or with a double mark).
    static std::string lastStudentNo;

    // Reads the straightened, resized sheet (RGBA) against the answer key (upper case, a letter a
    // question) into `studentAnswers` and returns the sheet with the marks drawn; none without an
    // image, a template for the type and size, or an option count.
    static std::optional<cv::Mat> evaluateAnswerSheet(const cv::Mat& imgMat, const std::string& opticType,
                                                      std::map<int, StudentExamAnswers>& studentAnswers,
                                                      const std::string& correctAnswers, int optionLength,
                                                      const OpticalForm& form, std::string& studentNo);
    static std::vector<cv::Point2f> createEvaluationTemplate(const cv::Mat& srcMat, const std::string& opticSheetType);
    static int getRadiusFromOpticType(const std::string& opticType);
    // Digit position -> its ten bubble centres, digit 0 first; empty when the layout's block is unusable.
    static std::map<int, std::vector<cv::Point2f>> CreateStudentNumberTemplate(const cv::Mat& imgMat, const OpticalForm& form);
    // Share of the box of half-size `s` around `p` that is ink in `marks`.
    static double FillOf(const cv::Mat& marks, cv::Point2f p, int s);
    // The ink picture the fill test counts on: ink non-zero.
    static cv::Mat MarkImage(const cv::Mat& rgba);
};

}  // namespace quembry::OpticReads
