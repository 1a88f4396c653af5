#pragma once

#include "engine/device/QrDecoder.h"

#include <opencv2/core/types.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace quembry::OpticReads {

class FMTExtensions {
public:
    // The corners `val` sorted by distance from the decoder's first result point (the
    // bottom-left finder centre; equal distances keep their order), then picked in `order`.
    // None without a decoder result or for an order index outside the list.
    static std::optional<std::vector<cv::Point2d>> GetSortedPoints(const std::vector<cv::Point2d>& val,
                                                                   const std::optional<Engine::QrDecodeResult>& qrResult,
                                                                   const std::vector<std::int32_t>& order);
};

}  // namespace quembry::OpticReads
