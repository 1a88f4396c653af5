#pragma once

#include "forms/fmt/FmtDto.h"

#include <opencv2/core.hpp>

#include <string>
#include <vector>

namespace quembry::OpticReads::Print {

// How a cell is filled in: a whole dark mark, a faint (light pencil) one, or one that covers only
// part of the bubble.
enum class MarkStyle { Full, Faint, Partial };

struct GridCell {
    int row = 0;
    int col = 0;
    MarkStyle style = MarkStyle::Full;
};

// Where a template's grid lies on its printed sheet, in template units from the sheet's top-left
// corner. Column c is centred 3.1 + c units from the left edge, where the reader's column band
// lies; the row-marker dots are spread evenly down the sheet, the first and the last at least
// `kRowMargin` from the edge so that no mark comes near the outline. A dot sits in the middle of
// the marker strip (5 pixels plus 2 units from the edge in the straightened sheet), where a
// straightening a few pixels off still finds it and nothing else.
struct SheetGeometry {
    static constexpr double kRowMargin = 1.4;
    static constexpr double kDotInset = 1.4;

    double width = 0;
    double height = 0;
    double firstRow = 0;  // centre of row 0
    double rowPitch = 0;
    bool marksOnRight = false;  // reference T
    int maxCol = 0;             // the last grid column that lies wholly on the sheet

    cv::Point2d CellCentre(int row, int col) const { return {3.1 + col, firstRow + row * rowPitch}; }
    cv::Point2d DotCentre(int row) const {
        return {marksOnRight ? width - kDotInset : kDotInset, firstRow + row * rowPitch};
    }
};

// False with `error` when the template has no usable grid.
bool GeometryOf(const FmtDto& dto, SheetGeometry& geometry, std::string& error);

// The cells that the answer letters mark: one letter per question of the exam panels in name
// order, "O" for a question left empty. False with `error` for a letter that is not an option of
// its question or more letters than questions.
bool CellsOfAnswers(FmtDto& dto, const std::string& answers, std::vector<GridCell>& cells, std::string& error);

struct SheetPage {
    bool ok = false;
    std::string error;
    cv::Mat rgba;           // the page; its edges are the paper's edges
    double unitPixels = 0;  // pixels per template unit
    SheetGeometry geometry;
    cv::Rect2d qrUnits;              // the QR code's square, in units
    cv::Point2d qrBottomLeftFinder;  // its bottom-left finder centre, in units

    bool isValid() const { return ok; }
};

// A printable answer sheet of `dto` at `dpi` (a template unit is 6 mm), with `qrText` as its QR
// code and `marks` filled in. The QR code goes where the template's corner order straightens the
// sheet upright; a template whose panels leave the sheet, or that leaves the QR code no such place,
// is refused with a reason.
SheetPage RenderFmtSheet(const FmtDto& dto, const std::string& qrText, const std::vector<GridCell>& marks, int dpi);

}  // namespace quembry::OpticReads::Print
