#pragma once

#include "forms/fmt/FmtEnums.h"
#include "forms/fmt/FmtPanel.h"
#include "forms/fmt/Models.h"

#include <opencv2/core/mat.hpp>
#include <opencv2/core/types.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quembry::OpticReads {

// One parsed FMT template and the reading of one sheet against it. `cells` is the mark grid
// (Rows x Cols, 3 double channels: marked flag, centre x, centre y) the reader fills.
class FmtDto {
public:
    FmtDto() = default;
    explicit FmtDto(std::vector<std::string> rawLines) : raw(std::move(rawLines)) {}

    std::vector<std::string> raw;
    cv::Vec3f _dimensions;
    std::int32_t _columns = 0;
    std::int32_t _rows = 0;
    bool IsVertical = false;
    FmtRefType RefType = FmtRefType::D;
    std::optional<std::vector<std::int32_t>> cornerOrder;
    cv::Mat cells;
    std::vector<FmtPanel> panels;
    std::optional<std::vector<FMTSeance>> seances;
    std::optional<FMTSeance> selectedSeance;
    // Indices into `panels` of the exam panels read for the current sitting.
    std::vector<std::size_t> selectedExamPanels;
    std::vector<std::int32_t> questionAnswersVal;
    std::string answerKeys;
    std::string studentAnswers;
    bool isMissingMarks = false;
    std::string SinavAdi;
    std::string OturumAdi;
    bool HasBrans = false;
    std::int32_t BransId = 0;
    std::vector<cv::RotatedRect> rowDotPoints;
    double unitSize = 0;
    std::int32_t radius = 0;
    double leftRectWidth = 0;
    double dotRectHeight = 0;
    cv::Point2d refPointOffset;

    const std::vector<std::string>& Raw() const { return raw; }
    const cv::Vec3f& Dimensions() const { return _dimensions; }
    std::int32_t Cols() const { return _columns; }
    std::int32_t Rows() const { return _rows; }
    std::vector<FmtPanel>& Panels() { return panels; }
    std::vector<FmtPanel*> SelectedExamPanels();

    std::vector<FmtPanel>& SortPanelsByName();
    // The whole key as one string, laid over the exam panels in name order; characters
    // without a cell value are dropped.
    void SetQuestionAnswer(const std::string& cevapAnahtari);
    // One key entry per exam panel; false when a key character has no cell value.
    bool SetQuestionAnswer(const std::vector<FmtKeyEntry>& val);
    // Columns of the first exam panel, or 4 without one.
    int OptionsCount() const;
    void SetMarkedCells();
    void SetExamPanelResults();
    // The first panel whose name contains `panelName`, or null.
    FmtPanel* GetPanel(const std::string& panelName);

private:
    std::vector<FmtPanel*> ExamPanels();
    void AppendKey(FmtPanel& panel, char32_t c, std::int32_t value);
};

}  // namespace quembry::OpticReads
