#pragma once

#include "forms/fmt/FmtDto.h"
#include "omr/fmt/FmtCellReader.h"

#include <string>
#include <vector>

namespace quembry::OpticReads {

// A question (a line of a panel) whose reading a person should look at.
struct ReviewItem {
    std::string panel;
    int question = 0;  // 1-based line of the panel
    std::string why;
};

// The doubtful lines of a read sheet: a mark too light or too small to be sure of (read or not),
// a mark shared by two cells, and a line with more than one mark. Run after the marks have been
// given to the panels.
std::vector<ReviewItem> ReviewMarks(const FmtDto& fmtDto, const CellReadTrace& trace);

}  // namespace quembry::OpticReads
