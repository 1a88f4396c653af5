/*
 * Decides which cells of a straightened sheet are marked and records each one's centre. The row
 * dots give horizontal bands and the template's columns give vertical ones; where two bands cross
 * lies the core of a cell. Contours from the thresholded sheet are assigned to a row band, then to
 * the panel cell of that row they overlap most. The picture passed in must be the same flipped
 * working image in which the dots were found, because the bands are built from their positions.
 */
#include "omr/fmt/FmtCellReader.h"

#include "omr/detect/GaussianThreshold.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <map>

namespace quembry::OpticReads {
namespace {

constexpr double kMaxMarkArea = 10000;

struct Contour {
    std::vector<cv::Point> points;
    cv::RotatedRect box;
    cv::Rect bounds;
};

cv::Rect Truncated(double x, double y, double w, double h) {
    return {static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace

// Gives the left edge of a column and the centre height of a row's dot. The added 5 turns the
// dot's strip coordinate into an image coordinate, as the strip starts 5 pixels down. A negative
// row is read as row 0, and a row without a dot counts as height 0. With an offset of 41.6 and a
// unit of 16, column 2 starts at x = 73.6.
cv::Point2d GetPointByCellAdress(const FmtDto& fmtDto, double col, double row) {
    const double x = fmtDto.refPointOffset.x + fmtDto.unitSize * col;
    const auto index = static_cast<std::size_t>(std::max(row, 0.0));
    const double dotY = index < fmtDto.rowDotPoints.size() ? fmtDto.rowDotPoints[index].center.y : 0.0;
    return {x, dotY + fmtDto.refPointOffset.y + 5};
}

void ReadFMTPaper(FmtDto& fmtDto, const cv::Mat& working, CellReadTrace* trace) {
    // Cleared before the early return, so marks from an earlier reading cannot remain in the
    // cells.
    fmtDto.cells = cv::Mat::zeros(fmtDto.Rows(), fmtDto.Cols(), CV_64FC3);
    if (working.empty() || fmtDto.Rows() <= 0 || fmtDto.Cols() <= 0) return;
    const double unit = fmtDto.unitSize;

    std::vector<cv::Rect> rowBands;
    for (const cv::RotatedRect& dot : fmtDto.rowDotPoints) {
        // A dot centred at 100 with a band height of 8 gives a band from y = 101 to 109, including
        // the strip's 5 pixel offset.
        rowBands.push_back(
            Truncated(0, dot.center.y - 0.5 * fmtDto.dotRectHeight + 5, working.cols, fmtDto.dotRectHeight));
    }
    std::vector<cv::Rect> colBands;
    for (int c = 0; c < fmtDto.Cols(); ++c) {
        // Just the middle half of each column is used, which keeps neighbouring cells apart. With
        // an offset of 41.6 and a unit of 16, column 2 becomes x = 77, 8 pixels wide.
        colBands.push_back(Truncated(fmtDto.refPointOffset.x + unit * c + 0.25 * unit, 0, 0.5 * unit, working.rows));
    }

    cv::Mat gray;
    cv::cvtColor(working, gray, cv::COLOR_RGB2GRAY);
    cv::Mat marks;
    Detect::GaussianThreshold(gray, marks, 45, 18);
    // The picture is not inverted here, so dark marks are zero and are traced as holes in the
    // white paper. The blur leaves grey fringes that count as paper, which shrinks the marks and
    // removes small specks.
    cv::GaussianBlur(marks, marks, cv::Size(5, 5), 1);
    std::vector<std::vector<cv::Point>> found;
    std::vector<cv::Vec4i> hierarchy;
    cv::findContours(marks, found, hierarchy, cv::RETR_CCOMP, cv::CHAIN_APPROX_SIMPLE);

    const double left = GetPointByCellAdress(fmtDto, 0, 0).x;
    // The column one past the last gives the right edge of the last column.
    const double right = GetPointByCellAdress(fmtDto, fmtDto.Cols(), 0).x;
    std::vector<std::vector<Contour>> byRow(rowBands.size());
    for (auto& points : found) {
        const cv::RotatedRect box = cv::minAreaRect(points);
        if (cv::contourArea(points) > kMaxMarkArea || box.center.x < left || box.center.x > right) continue;
        const cv::Rect boxBounds = box.boundingRect();
        for (std::size_t r = 0; r < rowBands.size(); ++r) {
            if ((rowBands[r] & boxBounds).area() > 0) {
                // The bounds must be computed before the points are moved on the next line. The
                // loop has to end after that move too, so a contour touching two bands belongs to
                // the first one.
                const cv::Rect bounds = cv::boundingRect(points);
                byRow[r].push_back({std::move(points), box, bounds});
                break;
            }
        }
    }

    // The candidate cells of every row that holds contours: (row, column) -> the first cell made.
    std::map<std::pair<int, int>, LedRect> candidates;
    for (const FmtPanel& panel : fmtDto.panels) {
        for (int y = 0; y < panel.panelMat.rows; ++y) {
            for (int x = 0; x < panel.panelMat.cols; ++x) {
                // Each panel element holds seven doubles, of which the row and column are read
                // here; the element type must match the matrix exactly.
                const auto& e = panel.panelMat.at<cv::Vec<double, 7>>(y, x);
                const int r = static_cast<int>(e[0]);
                const int k = static_cast<int>(e[1]);
                if (r < 0 || r >= static_cast<int>(byRow.size()) || byRow[static_cast<std::size_t>(r)].empty() ||
                    k < 0 || k >= fmtDto.Cols() || r >= fmtDto.Rows()) {
                    continue;
                }
                LedRect cell;
                cell.col = k;
                cell.row = r;
                // The crossing of the two example bands would be an 8 x 8 square at (77, 101).
                cell.rect = colBands[static_cast<std::size_t>(k)] & rowBands[static_cast<std::size_t>(r)];
                candidates.emplace(std::make_pair(r, k), cell);
            }
        }
    }

    for (std::size_t r = 0; r < byRow.size(); ++r) {
        auto& row = byRow[r];
        std::stable_sort(row.begin(), row.end(),
                         [](const Contour& a, const Contour& b) { return a.box.center.x < b.box.center.x; });
        for (const Contour& contour : row) {
            const LedRect* chosen = nullptr;
            int best = 0;
            int runnerUp = 0;
            int runnerUpCol = -1;
            for (int k = 0; k < fmtDto.Cols(); ++k) {
                const auto it = candidates.find({static_cast<int>(r), k});
                if (it == candidates.end()) continue;
                const int overlap = (contour.bounds & it->second.rect).area();
                if (overlap <= 0) continue;
                // Overlaps of 10, 30 and 20 in successive columns choose the 30 and leave 20 as
                // runner-up. On a tie the lower column wins, because a later one must be strictly
                // larger.
                if (overlap > best) {
                    if (chosen) {
                        runnerUp = best;
                        runnerUpCol = chosen->col;
                    }
                    best = overlap;
                    chosen = &it->second;
                } else if (overlap > runnerUp) {
                    runnerUp = overlap;
                    runnerUpCol = k;
                }
            }
            // A contour that touches no candidate cell marks nothing.
            if (!chosen) continue;
            const cv::Rect& rect = chosen->rect;
            // The first channel flags the mark and the other two hold the cell's centre, not the
            // contour's: (81, 105) for the example square. Several contours in one cell therefore
            // write the same value.
            fmtDto.cells.at<cv::Vec3d>(chosen->row, chosen->col) =
                cv::Vec3d(1.0, rect.x + rect.width / 2.0, rect.y + rect.height / 2.0);
            if (trace)
                trace->matches.push_back({contour.bounds, chosen->row, chosen->col, best, runnerUp, runnerUpCol});
        }
    }
    // Assigning a cv::Mat shares its pixels, so keeping both pictures for the trace costs no copy.
    if (trace) {
        trace->gray = gray;
        trace->marks = marks;
    }
}

}  // namespace quembry::OpticReads
