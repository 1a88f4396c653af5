#pragma once

#include "forms/tarsel/TarselFormModel.h"

#include <opencv2/core.hpp>

#include <optional>
#include <string>
#include <vector>

namespace quembry::OpticReads {

// What a printed Tarsel sheet carries besides its layout.
struct TarselSheetMarks {
    int examId = 100000;                    // 100000 + the value of the identifier row; 100000 prints no bit
    std::vector<std::vector<int>> student;  // per student-number column, the rows marked in it
    std::vector<std::vector<int>> answers;  // per question, the options marked
    bool topLeftMark = false;               // a mark in the fourth corner too, which the reader refuses
};

// Draws a Tarsel sheet as printed: white paper whose edges are the picture's edges, a dark frame, the
// three corner marks, the type marks of the layout's Id, the identifier row, the student-number
// block and the exam panels, with the marks filled in. `pixelsPerUnit` scales the whole page (1 is
// a sheet 640 units wide inside its frame). Throws std::invalid_argument for an identifier the row
// cannot hold, a layout it has no geometry for, or marks outside the panels.
cv::Mat RenderTarselSheet(const TarselFormModel& form, const TarselSheetMarks& marks, double pixelsPerUnit = 2);

// A camera's view of a printed page.
struct TarselPhoto {
    double rotationDegrees = 0;
    double scale = 0.88;      // the page's width in the frame, as a share of 640 pixels
    double keystone = 0;      // the top edge is shorter than the bottom by this share
    cv::Point2d offset;       // of the page's centre from the frame's centre, pixels
    double blurSigma = 0;
    double noise = 0;         // standard deviation of the grey noise
    double gradient = 0;      // the light falls off by this share from one side to the other
    int jpegQuality = 0;      // 0 keeps the picture as it is
    int seed = 1;
};

// Mild distortions drawn from `seed`, the kind a hand-held phone gives.
TarselPhoto RandomTarselPhoto(int seed);

// The page as a 640 x 480 RGBA camera frame on a plain background.
cv::Mat PhotographTarselSheet(const cv::Mat& page, const TarselPhoto& photo);

// Marks written one position a character: a symbol of `symbols` marks that option, '-', 'O' or a
// blank marks none, and "(BD)" marks several. Empty with an error message for anything else.
std::optional<std::vector<std::vector<int>>> ParseTarselMarks(const std::string& text, const std::string& symbols,
                                                              std::string& error);

}  // namespace quembry::OpticReads
