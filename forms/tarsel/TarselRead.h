#pragma once

#include "forms/tarsel/Models.h"
#include "forms/tarsel/TarselFormModel.h"

#include <opencv2/core.hpp>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace quembry::OpticReads {

// The steps of reading a Tarsel sheet from one camera frame. Pictures are RGBA with the origin at
// the top-left; the frame is taken exactly as the camera delivers it.

// The sheet's outline: the four corners of the largest contour, when it is a quadrilateral of 5,000
// to 300,000 square pixels.
std::optional<std::vector<cv::Point2f>> FindTarselSheet(const cv::Mat& frame);

// The corners ordered top-left, bottom-left, top-right, bottom-right for the cut, and the ratio of
// the short side to the long side (0 when the first two sides have no length).
struct CutCorners {
    std::array<cv::Point2f, 4> points{};
    double ratio = 0;
};
CutCorners SortCornersForCut(const std::vector<cv::Point2f>& points);

// The corner mark in `window` of the straightened sheet, as a rotated rectangle of the sheet.
std::optional<cv::RotatedRect> FindRoi(const cv::Mat& cutMat, const cv::Rect& window);

// The corner windows of a straightened sheet: top-left, bottom-left, top-right, bottom-right.
std::array<cv::Rect, 4> CornerWindows(const cv::Mat& cutMat);

// The read area spanned by the bottom-left, top-right and bottom-right marks; none when one of them
// is missing or the top-left corner carries a mark as well.
std::optional<cv::Rect> FindRois(const cv::Mat& cutMat);

// The nine digits of the printed type marks: the number of contours in each strip. Empty when the
// area is too small to hold the strips.
std::string FindOpticType(const cv::Mat& cutMat, const cv::Rect& area);

// The share of a cell's pixels that are clearly darker than their surroundings.
double CellFill(const cv::Mat& cutMat, const cv::Rect& cell);

// The cell at column x, row y of the read area, truncated to whole pixels.
cv::Rect CellRect(int x, int y, const cv::Size2d& unitSize);
cv::Point CellCentre(const cv::Rect& cell);

// The identifier: 100000 + the binary value of the identifier row, its first column the least
// significant bit. Marked cells are circled on `cutMat`.
int ReadExamId(cv::Mat& cutMat, const TarselExamIdPanel& panel, const cv::Size2d& unitSize);

// The student number, none when a column has more than one mark. Marks are circled and the number
// is written on `cutMat`.
std::optional<std::string> ReadStudentNumber(cv::Mat& cutMat, const TarselStudentNoPanel& panel,
                                             const cv::Size2d& unitSize);

// One answer per row of every exam panel, panel by panel.
std::vector<TarselQuestionAnswer> ReadExamPanels(const cv::Mat& cutMat, const std::vector<TarselExamPanel>& panels,
                                                 const cv::Size2d& unitSize);

// The answer key as option numbers: A 0 ... E 4, anything else 5.
std::vector<int> KeyOptions(const std::string& key);

// The answer characters for the questions the key covers: one mark gives that option, no mark O, two
// or more marks the last one that differs from the key's option (O when none differs).
std::string AnswerCharacters(const std::vector<TarselQuestionAnswer>& answers, const std::string& key);

// Circles every mark of the questions the key covers on `markedMat`.
void DrawMarkedCells(cv::Mat& markedMat, const std::vector<TarselQuestionAnswer>& answers, const std::string& key);

// The result picture: green for marks that equal the key, red for those that do not, a green
// outline on the key's option where it was missed.
cv::Mat DrawExamResult(const cv::Mat& cutMat, const std::vector<TarselQuestionAnswer>& answers,
                       const std::string& key);

// What one frame gave.
struct TarselFrameRead {
    enum class Stage { NoSheet, NoCornerMarks, UnknownType, NoExamId, Read };
    Stage stage = Stage::NoSheet;
    std::string opticType;
    const TarselFormModel* form = nullptr;
    cv::Mat cutMat;  // the read area, square cells, identifier and student number drawn on it
    cv::Size2d unitSize;
    int examId = 0;
    std::optional<std::string> studentNumber;
    std::vector<TarselQuestionAnswer> answers;

    bool isValid() const { return stage == Stage::Read; }
};

// Steps 2 to 8 of the per-frame reading: sheet, corners, cut, corner marks, type code, panels. A
// frame that is not RGBA holds no sheet.
TarselFrameRead ReadTarselFrame(const cv::Mat& processMat, const TarselForms& forms);

const char* StageName(TarselFrameRead::Stage stage);

}  // namespace quembry::OpticReads
