#pragma once

#include <cstdint>

namespace quembry::OpticReads {

// Form-wide reference of panel coordinates: D from the top-left, T from the opposite corner.
enum class FmtRefType : std::int32_t { D = 0, T = 1 };

// Per panel; under reference T an H panel has its cell characters reversed.
enum class FmtPanelRefType : std::int32_t { K = 0, H = 1 };

// D: each grid column of the panel is one line; Y: each grid row is one line.
enum class PanelDirectionType : std::int32_t { D = 0, Y = 1 };

// Known names of the panels that are not exam panels ("EXAM" + number).
enum class PanelName : std::int32_t {
    SCOPE = 0,
    USERNAME = 1,
    STUDENTNUMBER = 2,
    TCNO = 3,
    STATE = 4,
    GROUP = 5,
    LANGUAGE = 6,
    SEANCETYPE = 7,
    BOOKLET = 8,
    CLASS = 9,
    CLASSNAME = 10,
    BRANCH = 11,
};

}  // namespace quembry::OpticReads
