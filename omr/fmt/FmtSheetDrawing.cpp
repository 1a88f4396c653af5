/*
 * Paints reading results onto the sheet picture, as rings and discs at the marks the panels
 * already hold. DrawMarkedCells works on a copy and DrawExamResult on the caller's picture; both
 * walk the selected exam panels first and finish with DrawPanelMarks for the marks kept by line.
 * Besides the picture they change fmtDto.isMissingMarks, which they raise and never clear.
 */
#include "omr/fmt/FmtSheetDrawing.h"

#include "omr/fmt/FmtCellReader.h"

#include "framework/utils/AppLogger.h"

#include <opencv2/imgproc.hpp>

#include <string>

namespace quembry::OpticReads {
namespace {

using Pleko::Utils::AppLogger;

const cv::Scalar kBlue(0, 0, 255, 255);
const cv::Scalar kRed(255, 0, 0, 255);
const cv::Scalar kGreen(0, 255, 0, 255);
const cv::Scalar kCountColour(0, 40, 173, 255);

void DrawCount(FmtDto& fmtDto, const FmtPanel& panel, int count, cv::Mat& image) {
    // The panel rectangle is in grid units, x as column and y as row. One unit is taken off y to
    // lift the number above the rectangle's corner.
    const cv::Point2d at =
        GetPointByCellAdress(fmtDto, panel.panelRect.x, panel.panelRect.y) - cv::Point2d(0, fmtDto.unitSize);
    cv::putText(image, std::to_string(count), at, cv::FONT_HERSHEY_SIMPLEX, 0.8, kCountColour, 2, cv::LINE_AA);
}

void DrawPanelMarks(FmtDto& fmtDto, cv::Mat& image, bool logResults) {
    for (FmtPanel& panel : fmtDto.panels) {
        for (const auto& [line, points] : panel.markedCells) {
            // One point on a line gives blue; two or more turn all of that line's points red.
            const cv::Scalar& colour = points.size() >= 2 ? kRed : kBlue;
            for (const cv::Point2d& p : points) cv::circle(image, p, fmtDto.radius, colour, cv::FILLED, cv::LINE_AA);
        }
        if (panel.isMissingMarks) fmtDto.isMissingMarks = true;
        if (logResults) AppLogger::Info("FMTReadUtils", panel.name + ": " + panel.panelResult);
    }
}

}  // namespace

cv::Mat DrawMarkedCells(FmtDto& fmtDto, const cv::Mat& working) {
    cv::Mat image = working.clone();
    for (FmtPanel* panel : fmtDto.SelectedExamPanels()) {
        int count = 0;
        for (const ExamResultParam& result : panel->examResults) {
            // Empty results are neither drawn nor counted, so three results with one empty print
            // 2.
            if (result.isEmpty) continue;
            ++count;
            for (const cv::Point2d& p : result.markedList) {
                cv::circle(image, p, fmtDto.radius, kBlue, 2, cv::LINE_AA);
            }
        }
        if (panel->isMissingMarks) fmtDto.isMissingMarks = true;
        DrawCount(fmtDto, *panel, count, image);
    }
    // Drawn last, so these discs cover a ring or number at the same place.
    DrawPanelMarks(fmtDto, image, false);
    return image;
}

void DrawExamResult(FmtDto& fmtDto, cv::Mat& working) {
    for (FmtPanel* panel : fmtDto.SelectedExamPanels()) {
        int count = 0;
        for (const ExamResultParam& result : panel->examResults) {
            if (result.isEmpty) continue;
            ++count;
            for (const cv::Point2d& p : result.markedList) {
                cv::circle(working, p, fmtDto.radius, result.isCorrect ? kGreen : kRed, cv::FILLED, cv::LINE_AA);
            }
        }
        if (panel->isMissingMarks) fmtDto.isMissingMarks = true;
        AppLogger::Error("FMTReadUtils",
                         panel->name + ": \n" + panel->studentAnswers + "\n" + panel->correctAnswerSheet);
        DrawCount(fmtDto, *panel, count, working);
    }
    DrawPanelMarks(fmtDto, working, true);
}

}  // namespace quembry::OpticReads
