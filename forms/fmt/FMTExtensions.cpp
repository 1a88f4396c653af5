/*
 * Puts corner points into a fixed sequence by ranking them by distance from the first QR result
 * point and picking ranks in the requested order.
 */
#include "forms/fmt/FMTExtensions.h"

#include "forms/fmt/Models.h"

#include <algorithm>
#include <cmath>

namespace quembry::OpticReads {

std::optional<std::vector<cv::Point2d>> FMTExtensions::GetSortedPoints(
    const std::vector<cv::Point2d>& val, const std::optional<Engine::QrDecodeResult>& qrResult,
    const std::vector<std::int32_t>& order) {
    if (!qrResult || qrResult->resultPoints.empty()) return std::nullopt;
    const auto& ref = qrResult->resultPoints[0];
    std::vector<OrderedPoint> sorted;
    for (const auto& p : val) {
        const auto d = static_cast<float>(std::hypot(p.x - ref.x, p.y - ref.y));
        sorted.push_back({p, d});
    }
    // `order` holds zero-based ranks, not indices into `val`: {2, 0} returns the third nearest
    // point, then the nearest.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const OrderedPoint& a, const OrderedPoint& b) { return a.distance < b.distance; });
    std::vector<cv::Point2d> out;
    for (const auto k : order) {
        // One bad rank discards the whole result, so a caller never gets a shorter list.
        if (k < 0 || static_cast<std::size_t>(k) >= sorted.size()) return std::nullopt;
        out.push_back(sorted[static_cast<std::size_t>(k)].pnt);
    }
    return out;
}

}  // namespace quembry::OpticReads
