#pragma once

#include <opencv2/core.hpp>

#include <array>
#include <optional>
#include <vector>

namespace quembry::Detect {

// Orders the four corners of a located sheet. The corners are ranked by their distance to the
// QR code's first result point (`qrPoints[0]`, the centre of its bottom-left finder pattern, in
// the frame's pixels) and output place k gets the corner of rank `order[k]`. Nothing when there is
// no QR point, the sheet has not four corners, or `order` is not four ranks that exist.
std::optional<std::array<cv::Point2f, 4>> GetSortedPoints(const std::vector<cv::Point2f>& val,
                                                          const std::vector<cv::Point2f>& qrPoints,
                                                          const std::vector<int>& order);

}  // namespace quembry::Detect
