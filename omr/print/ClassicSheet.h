#pragma once

#include "forms/catalog/Models.h"
#include "omr/classic/ClassicTemplates.h"

#include <opencv2/core.hpp>

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace quembry::OpticReads::Print {

// Sheet units of a classic form: the catalogue's form units. The corner marks are squares of
// `kClassicMarkerSide` centred on O1..O4, whose distances are the design's evaluation size; the QR
// code (version 1, `ClassicQrModule` units a module) is printed upside down in a header above them.
inline constexpr int kClassicMarkerSide = 28;
inline constexpr int kClassicRoiSize = 30;
inline constexpr float kClassicCornerEff = 4.5f;
inline constexpr int kClassicQrModules = 21;

// Sheet units a QR module: larger sheets are photographed from further away and get a larger code.
int ClassicQrModule(const ClassicDesign& design);

// The catalogue entry that the printed sheet of `design` is read with.
OpticalForm ClassicCatalogEntry(const ClassicDesign& design);

// Where a point of the evaluation picture lies on the sheet, in sheet units.
cv::Point2d EvalToSheet(const ClassicDesign& design, cv::Point2d eval);

// What is filled in: bubbles of the answer area by flat option index, and student-number bubbles
// as (position, digit).
struct ClassicMarks {
    std::vector<int> bubbles;
    std::vector<std::pair<int, int>> digits;
};

// The marks of `answers` (a letter a question in question order, "O" for none) and `student` (one
// digit a position); false with `error` for a letter that is no option of the design, more letters
// than questions, a non-digit, or more digits than the sheet has positions.
bool ClassicMarksOf(const ClassicDesign& design, const std::string& answers, const std::string& student,
                    ClassicMarks& marks, std::string& error);

struct ClassicPage {
    bool ok = false;
    std::string error;
    cv::Mat rgba;             // the page; its edges are the paper's edges
    double unitPixels = 0;    // pixels per sheet unit
    OpticalForm form;         // the catalogue entry
    // The inner corners of the marks, in page pixels: the evaluation picture's top-left, top-right,
    // bottom-left and bottom-right.
    std::array<cv::Point2f, 4> evalCorners{};

    bool isValid() const { return ok; }
};

// The printed sheet of optic type `code` with `qrText` as its code and `marks` filled in.
ClassicPage RenderClassicSheet(const std::string& code, const std::string& qrText, const ClassicMarks& marks,
                               double unitPixels = 2.0);

}  // namespace quembry::OpticReads::Print
