#pragma once

#include <opencv2/core.hpp>

#include <cstdint>
#include <vector>

namespace quembry::OpticReads {

enum class TarselQuestionOption : std::int32_t { A = 0, B = 1, C = 2, D = 3, E = 4, O = 5 };

// A rectangle of cells, in cells from the read area's top-left.
struct TarselFormPanel {
    std::int32_t cols = 0;
    std::int32_t rows = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
};
struct TarselExamPanel : TarselFormPanel {};
struct TarselStudentNoPanel : TarselFormPanel {};
struct TarselExamIdPanel : TarselFormPanel {};

// One question as read: the centre of each option cell in option order, the marked options (the
// single value 5 when none is marked) and the radius its marks are drawn with.
struct TarselQuestionAnswer {
    std::vector<cv::Point> points;
    std::vector<std::int32_t> signed_;  // "signed" is a C++ keyword
    std::int32_t radius = 0;
};

}  // namespace quembry::OpticReads
