#pragma once

#include <opencv2/core/types.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace quembry::OpticReads {

// One sitting of a template: its id and the exam panels ("EXAM" + number) read in it.
struct FMTSeance {
    std::int32_t id = 0;
    std::string code;
    std::vector<std::string> examPanels;
};

// The reading of one question of an exam panel.
struct ExamResultParam {
    std::vector<cv::Point2d> markedList;
    std::vector<std::int32_t> studentVals;
    std::int32_t correctVal = 0;
    bool isCorrect = false;
    bool isEmpty = true;
};

// A grid cell matched with its rectangle in the picture.
struct LedRect {
    cv::Rect rect;
    cv::Rect contourRect;
    std::int32_t col = 0;
    std::int32_t row = 0;
};

struct OrderedPoint {
    cv::Point2d pnt;
    float distance = 0;
};

// The two fields of one answer-key entry of a sitting that a template needs (the service's
// answer-key record carries them as `TestKodu` and `CevapAnahtari`).
struct FmtKeyEntry {
    std::string TestKodu;
    std::string CevapAnahtari;
};

}  // namespace quembry::OpticReads
