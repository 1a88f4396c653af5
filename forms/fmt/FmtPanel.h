#pragma once

#include "forms/fmt/FmtEnums.h"
#include "forms/fmt/Models.h"

#include <opencv2/core/mat.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quembry::OpticReads {

// One block of bubbles of a template. `panelMat` has 7 double channels per cell: grid row,
// grid column, cell value, marked flag, 0, mark centre x, mark centre y.
class FmtPanel {
public:
    // Builds a panel from its template line against a grid `gridWidth` (columns + 2) by
    // `gridHeight`; none with `error` set when the line cannot be a panel.
    static std::optional<FmtPanel> FromLine(const std::string& line, FmtRefType refType, int gridWidth,
                                            int gridHeight, std::string& error);

    std::string name;
    std::string panelName;
    std::optional<std::string> qrCode;
    std::u32string cellData;
    FmtPanelRefType panelRefType = FmtPanelRefType::K;
    PanelDirectionType directionType = PanelDirectionType::D;
    cv::Rect panelRect;
    cv::Mat panelMat;
    std::map<int, std::vector<cv::Point2d>> markedCells;
    std::string panelResult;
    std::int32_t questionLength = 0;
    std::vector<std::int32_t> questionAnswersVal;
    std::string correctAnswerSheet;
    std::string studentAnswers;
    std::vector<ExamResultParam> examResults;
    bool isMissingMarks = false;

    const std::string& CorrectAnswerSheet() const { return correctAnswerSheet; }
    bool IsExamPanel() const;

    // Copies the marks of the form's mark grid (3 channels: flag, x, y) that fall inside
    // the panel; marks are only added.
    void SetMarkedCells(const cv::Mat& cells);
    // The text of a non-exam panel; empty with `isMissingMarks` when a line holds two marks.
    std::string GetPanelResult();
    // One answer per keyed question; `compareAnswers` has no effect.
    const std::vector<ExamResultParam>& ReadExamPanel(bool compareAnswers = true);

    // Number of lines (rows for direction Y, columns for D) and the cell of `index` on `line`.
    int LineCount() const;
    int LineLength() const;
    const cv::Vec<double, 7>& Cell(int line, int index) const;
};

}  // namespace quembry::OpticReads
