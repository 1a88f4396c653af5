/*
 * Puts a sheet's four corners into a fixed order, using their distances from one QR point. Ranking
 * by distance instead of by x and y keeps the order the same when the sheet is turned in the
 * frame.
 */
#include "omr/detect/GetSortedPoints.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace quembry::Detect {

std::optional<std::array<cv::Point2f, 4>> GetSortedPoints(const std::vector<cv::Point2f>& val,
                                                          const std::vector<cv::Point2f>& qrPoints,
                                                          const std::vector<int>& order) {
    if (qrPoints.empty() || val.size() != 4 || order.size() != 4) {
        return std::nullopt;
    }
    const cv::Point2f reference = qrPoints.front();
    std::array<float, 4> distance{};
    for (std::size_t i = 0; i < val.size(); ++i) {
        distance[i] = std::hypot(val[i].x - reference.x, val[i].y - reference.y);
    }
    std::array<std::size_t, 4> ranked{};
    std::iota(ranked.begin(), ranked.end(), 0);
    // `ranked` holds indices into `val`, nearest corner first; corners at equal distance keep
    // their input order.
    std::stable_sort(ranked.begin(), ranked.end(), [&](std::size_t a, std::size_t b) { return distance[a] < distance[b]; });

    std::array<cv::Point2f, 4> sorted;
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (order[k] < 0 || order[k] >= static_cast<int>(ranked.size())) {
            return std::nullopt;
        }
        // With an order of {1, 0, 3, 2}, place 0 receives the second nearest corner and place 1
        // the nearest.
        sorted[k] = val[ranked[static_cast<std::size_t>(order[k])]];
    }
    return sorted;
}

}  // namespace quembry::Detect
