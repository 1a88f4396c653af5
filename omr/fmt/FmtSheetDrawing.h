#pragma once

#include "forms/fmt/FmtDto.h"

#include <opencv2/core.hpp>

namespace quembry::OpticReads {

// What was read, drawn on a copy of the working image (RGBA): rings around the marks of the
// answered questions with each exam panel's count above it, and the marks of the other panels
// filled blue, or red where a line holds two. Sets `fmtDto.isMissingMarks` when a panel reports
// missing marks.
cv::Mat DrawMarkedCells(FmtDto& fmtDto, const cv::Mat& working);

// The evaluated sheet, drawn on the working image itself: answers filled green when right and red
// when wrong, the other panels as above.
void DrawExamResult(FmtDto& fmtDto, cv::Mat& working);

}  // namespace quembry::OpticReads
