#pragma once

#include <opencv2/core.hpp>

namespace quembry::OpticReads {

// Draws the anti-aliased ring that cv::circle(rgba, centre, radius, colour, thickness, LINE_AA)
// draws, blended the same way, from one drawing per radius and thickness: drawing every ring
// anew cost about 20 us, which made the circles of a 166-question sheet a third of its whole
// reading. A ring past the picture's edge is clipped; a picture other than 8-bit RGBA is drawn on
// by cv::circle itself.
void DrawRing(cv::Mat& rgba, cv::Point2f centre, int radius, const cv::Scalar& colour, int thickness);

}  // namespace quembry::OpticReads
