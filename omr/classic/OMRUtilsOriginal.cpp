/*
 * Finds marked bubbles on a straightened sheet by measuring how much ink lies in a small box
 * around each expected bubble centre. An evaluation gets the centres, makes a record for each
 * question of the key, builds one ink picture, and runs the same fill test over the answer bubbles
 * and then the student-number digits. Results leave through the reference parameters, the returned
 * picture and two static members that a later evaluation overwrites, so evaluations must not run
 * at the same time.
 */
#include "omr/classic/OMRUtilsOriginal.h"

#include "framework/utils/AppLogger.h"
#include "omr/classic/ClassicTemplates.h"
#include "omr/classic/OpticTypes.h"
#include "omr/classic/RingStamp.h"
#include "omr/detect/GaussianThreshold.h"

#include <opencv2/imgproc.hpp>

namespace quembry::OpticReads {
namespace {

using Pleko::Utils::AppLogger;

constexpr const char* kTag = "OMRUtilsOriginal";

}  // namespace

std::map<int, cv::Point2f> OMRUtilsOriginal::studentDictionary;
std::string OMRUtilsOriginal::lastStudentNo;

int OMRUtilsOriginal::getRadiusFromOpticType(const std::string& opticType) { return OpticTypeOf(opticType).radius; }

std::vector<cv::Point2f> OMRUtilsOriginal::createEvaluationTemplate(const cv::Mat& srcMat, const std::string& opticSheetType) {
    return CreateBubbleTemplate(opticSheetType, srcMat.size());
}

std::map<int, std::vector<cv::Point2f>> OMRUtilsOriginal::CreateStudentNumberTemplate(const cv::Mat& imgMat,
                                                                                      const OpticalForm& form) {
    std::map<int, std::vector<cv::Point2f>> positions;
    const StudentNoDto& no = form.StudentNo;
    const auto o1 = form.o1();
    // With too few coordinates or no first corner mark the map stays empty, so the digit loop of
    // the evaluation has nothing to read.
    if (no.NumberPos.size() < 2 || !o1) return positions;
    // Subtracting the corner mark makes the layout position relative to the picture, and adding
    // the radius moves it to the bubble's centre: position 100, corner 40 and radius 8 give 68.
    const float sx = static_cast<float>(no.NumberPos[0]) - o1->x + static_cast<float>(no.Radius);
    const float sy = static_cast<float>(no.NumberPos[1]) - o1->y + static_cast<float>(no.Radius);
    if (form.IsVertical) {
        AppLogger::Error("TEST", "rows", imgMat.rows);
        AppLogger::Error("TEST", "cols", imgMat.cols);
    }
    for (int k = 0; k < no.NumberLength; ++k) {
        auto& bubbles = positions[k];
        for (int d = 0; d < 10; ++d) {
            if (form.IsVertical) {
                // On a vertical form the axes swap: the layout's y runs along the picture's x, and
                // its x is counted upwards from the bottom edge. With 480 rows, sx 68 and a step
                // of 20, position 1 lands at yy = 480 - 68 - 20 = 392.
                const auto xx = static_cast<float>(sy + d * no.YOffset);
                const auto yy = static_cast<float>(imgMat.rows - sx - k * no.XOffset);
                AppLogger::Error("TEST", "xx", xx);
                AppLogger::Error("TEST", "yy", yy);
                bubbles.emplace_back(xx, yy);
            } else {
                bubbles.emplace_back(static_cast<float>(sx + k * no.XOffset), static_cast<float>(sy + d * no.YOffset));
            }
        }
    }
    return positions;
}

cv::Mat OMRUtilsOriginal::MarkImage(const cv::Mat& rgba) {
    cv::Mat gray, marks;
    cv::cvtColor(rgba, gray, cv::COLOR_BGR2GRAY);
    Detect::GaussianThreshold(gray, marks, 75, 16);
    // FillOf counts non-zero pixels, so the thresholded picture is inverted to make ink the
    // non-zero side.
    cv::bitwise_not(marks, marks);
    return marks;
}

double OMRUtilsOriginal::FillOf(const cv::Mat& marks, cv::Point2f p, int s) {
    // The centre is truncated to whole pixels and the far edges are exclusive: centre 100 with s =
    // 6 covers 94 to 105, a box of 12 x 12 = 144 pixels.
    const cv::Rect box(static_cast<int>(p.x) - s, static_cast<int>(p.y) - s, 2 * s, 2 * s);
    // A box reaching past the picture counts its missing part as paper.
    const cv::Rect inside = box & cv::Rect(0, 0, marks.cols, marks.rows);
    // A half-size of 0 gives an empty box, which would otherwise divide by zero below.
    if (box.area() == 0) return 0;
    const int ink = inside.area() > 0 ? cv::countNonZero(marks(inside)) : 0;
    return static_cast<double>(ink) / box.area();
}

std::optional<cv::Mat> OMRUtilsOriginal::evaluateAnswerSheet(const cv::Mat& imgMat, const std::string& opticType,
                                                             std::map<int, StudentExamAnswers>& studentAnswers,
                                                             const std::string& correctAnswers, int optionLength,
                                                             const OpticalForm& form, std::string& studentNo) {
    // Cleared before the first early return, so a failed evaluation cannot leave the number of an
    // earlier sheet behind.
    studentNo.clear();
    lastStudentNo.clear();
    if (imgMat.empty()) return std::nullopt;
    AppLogger::Info(kTag, "OPTIC TYPE: ", opticType);
    const std::vector<cv::Point2f> answerTemplate = createEvaluationTemplate(imgMat, opticType);
    std::map<int, std::vector<cv::Point2f>> numberTemplate;
    if (form.HasStudentNumber) numberTemplate = CreateStudentNumberTemplate(imgMat, form);
    if (optionLength <= 0) return std::nullopt;
    // Every question's correct bubble must be in the template before a record is made for it.
    for (std::size_t q = 0; q < correctAnswers.size(); ++q) {
        // With 5 options, question 19 and key "C" need index 2 + 19 * 5 = 97, so at least 98
        // template points. Checking the whole key first leaves studentAnswers untouched on failure
        // and keeps the constructor's lookup in range.
        const int index = StudentExamAnswers::GetOptionIndex(static_cast<int>(q), std::string(1, correctAnswers[q]), optionLength);
        if (index >= static_cast<int>(answerTemplate.size())) return std::nullopt;
    }
    for (std::size_t q = 0; q < correctAnswers.size(); ++q) {
        const int index = static_cast<int>(q);
        // Assigning over an existing entry drops its earlier marks, so a map can be reused;
        // entries past the end of the key are left as they are.
        studentAnswers.insert_or_assign(
            index, StudentExamAnswers(index, std::string(1, correctAnswers[q]), optionLength, answerTemplate));
    }
    AppLogger::Info(kTag, "1200 evaluateAnswerSheet ", answerTemplate.size(), " ", opticType);
    studentDictionary.clear();
    const int radius = getRadiusFromOpticType(opticType);
    AppLogger::Info(kTag, "2119 ", radius);

    cv::Mat out = imgMat.clone();
    // The ink picture comes from the input, not from `out`, so the rings drawn below never count
    // as ink.
    const cv::Mat marks = MarkImage(imgMat);
    const OpticType type = OpticTypeOf(opticType);
    const double t = type.fillThreshold;
    const int s = type.boxHalfSize;

    AppLogger::Info(kTag, "2177 ", answerTemplate.size());
    for (std::size_t i = 0; i < answerTemplate.size(); ++i) {
        // A fill exactly at the threshold counts as marked.
        if (FillOf(marks, answerTemplate[i], s) < t) continue;
        const int index = static_cast<int>(i);
        const int question = index / optionLength;
        // The template may hold more questions than the key. A mark there has no record to update,
        // but it is still stored in the dictionary and ringed.
        if (auto it = studentAnswers.find(question); it != studentAnswers.end()) {
            it->second.SetStudentAnswer(index, optionLength, answerTemplate);
        }
        studentDictionary[index] = answerTemplate[i];
        DrawRing(out, answerTemplate[i], s, cv::Scalar(255, 255, 0, 255), 2);
    }

    bool doubleMark = false;
    for (const auto& [position, bubbles] : numberTemplate) {
        int found = 0;
        for (std::size_t m = 0; m < bubbles.size(); ++m) {
            if (FillOf(marks, bubbles[m], s) < t) continue;
            ++found;
            // Bubbles run from digit 0 to 9, so the loop index is the digit itself. A position
            // without a mark adds no character.
            studentNo += static_cast<char>('0' + m % 10);
            DrawRing(out, bubbles[m], s, cv::Scalar(255, 0, 255, 255), 2);
        }
        // Two marks in one position make the whole number unusable, so the remaining positions are
        // not read. Digits were already appended by then, which is why the string is cleared after
        // the loop.
        if (found >= 2) {
            doubleMark = true;
            break;
        }
    }
    if (doubleMark) studentNo.clear();
    lastStudentNo = studentNo;
    AppLogger::Error(kTag, "Student No", studentNo, t);
    return out;
}

}  // namespace quembry::OpticReads
