#pragma once

#include "forms/fmt/FmtDto.h"

#include <opencv2/core.hpp>

#include <vector>

namespace quembry::OpticReads {

// Pixel position of a grid address in the working image (the straightened sheet flipped
// vertically): the column's left quarter point and the row dot's centre.
cv::Point2d GetPointByCellAdress(const FmtDto& fmtDto, double col, double row);

// One dark contour that marked a cell, as the cell reader matched it.
struct MarkMatch {
    cv::Rect bounds;  // the contour's bounding rectangle
    int row = 0;      // grid row and column of the cell it marked
    int col = 0;
    int overlap = 0;   // area shared with that cell's rectangle
    int runnerUp = 0;  // the largest area shared with another candidate cell of the row
    int runnerUpCol = -1;
};

// What the cell reader saw, for judging doubtful marks afterwards.
struct CellReadTrace {
    cv::Mat gray;   // the working image in grey
    cv::Mat marks;  // the mark image (dark marks black)
    std::vector<MarkMatch> matches;
};

// The cell reader: one threshold-and-contour pass over the working image; every dark contour
// inside the grid's columns is matched against the panel cells of the first row band it touches
// and marks the cell it overlaps most. Fills `fmtDto.cells` (the grid is reset first).
void ReadFMTPaper(FmtDto& fmtDto, const cv::Mat& working, CellReadTrace* trace = nullptr);

}  // namespace quembry::OpticReads
