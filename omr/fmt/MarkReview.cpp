#include "omr/fmt/MarkReview.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <set>

namespace quembry::OpticReads {
namespace {

// How dark a bubble's core is, from 0 (paper) to 1 (black). A solid mark reads about 0.8 through
// blur and uneven light; an empty bubble with its printed ring and letter stays under 0.1.
constexpr double kSureMark = 0.4;
constexpr double kUnreadMark = 0.2;
// A mark whose second cell holds at least this share of what its first holds is split.
constexpr double kSplitShare = 0.5;

double PaperLevel(const cv::Mat& gray) {
    int histogram[256] = {};
    for (int y = 0; y < gray.rows; ++y) {
        const uchar* row = gray.ptr<uchar>(y);
        for (int x = 0; x < gray.cols; ++x) ++histogram[row[x]];
    }
    // Most of a sheet is paper: the level below which three quarters of its pixels lie.
    const auto wanted = static_cast<long>(gray.total() * 3 / 4);
    long seen = 0;
    for (int level = 0; level < 256; ++level) {
        seen += histogram[level];
        if (seen >= wanted) return std::max(level, 1);
    }
    return 255;
}

int DiscRadius(const FmtDto& dto) { return std::max(1, static_cast<int>(dto.unitSize * 0.3)); }

double DarknessAt(const cv::Mat& gray, cv::Point centre, int radius, double paper) {
    // The disc's own square, not a mask of the whole sheet for every cell.
    const cv::Rect box =
        cv::Rect(centre.x - radius, centre.y - radius, 2 * radius + 1, 2 * radius + 1) & cv::Rect(0, 0, gray.cols, gray.rows);
    if (box.empty()) return 0;
    cv::Mat mask = cv::Mat::zeros(box.size(), CV_8UC1);
    cv::circle(mask, centre - box.tl(), radius, cv::Scalar(255), cv::FILLED);
    if (cv::countNonZero(mask) == 0) return 0;
    return std::clamp((paper - cv::mean(gray(box), mask)[0]) / paper, 0.0, 1.0);
}

double Darkness(const FmtDto& dto, const cv::Mat& gray, int row, int col, double paper) {
    return DarknessAt(gray, cv::Point(GetPointByCellAdress(dto, col + 0.5, row)), DiscRadius(dto), paper);
}

// A photographed straightening can leave a full mark a few tenths of a unit off its bubble's
// centre, where the disc above catches paper. Such a mark is still sure: the contour that marked
// the cell is bubble-sized and dark at its own centre, where a partial stroke is narrow and a faint
// mark pale.
bool SureOffCentre(const FmtDto& dto, const CellReadTrace& trace, int row, int col, double paper) {
    const double bubble = 0.45 * dto.unitSize;
    for (const MarkMatch& m : trace.matches) {
        if (m.row != row || m.col != col || m.bounds.width < bubble || m.bounds.height < bubble) continue;
        const cv::Point centre = (m.bounds.tl() + m.bounds.br()) / 2;
        if (DarknessAt(trace.gray, centre, DiscRadius(dto), paper) >= kSureMark) return true;
    }
    return false;
}

}  // namespace

std::vector<ReviewItem> ReviewMarks(const FmtDto& fmtDto, const CellReadTrace& trace) {
    std::vector<ReviewItem> items;
    if (trace.gray.empty() || fmtDto.cells.empty()) return items;
    std::set<std::tuple<std::string, int, std::string>> seen;
    const auto add = [&](const std::string& panel, int question, const std::string& why) {
        if (seen.insert({panel, question, why}).second) items.push_back({panel, question, why});
    };
    const double paper = PaperLevel(trace.gray);
    for (const FmtPanel& panel : fmtDto.panels) {
        for (int line = 0; line < panel.LineCount(); ++line) {
            int marks = 0;
            for (int i = 0; i < panel.LineLength(); ++i) {
                const auto& e = panel.Cell(line, i);
                const int row = static_cast<int>(e[0]);
                const int col = static_cast<int>(e[1]);
                if (row < 0 || row >= fmtDto.cells.rows || col < 0 || col >= fmtDto.cells.cols ||
                    static_cast<std::size_t>(row) >= fmtDto.rowDotPoints.size()) {
                    continue;
                }
                const bool marked = fmtDto.cells.at<cv::Vec3d>(row, col)[0] == 1.0;
                const double darkness = Darkness(fmtDto, trace.gray, row, col, paper);
                if (marked) {
                    ++marks;
                    if (darkness < kSureMark && !SureOffCentre(fmtDto, trace, row, col, paper)) {
                        add(panel.name, line + 1, "faint or partial mark");
                    }
                } else if (darkness > kUnreadMark) {
                    add(panel.name, line + 1, "faint mark not read");
                }
                for (const MarkMatch& m : trace.matches) {
                    if (m.row == row && m.col == col && m.runnerUp >= kSplitShare * m.overlap) {
                        add(panel.name, line + 1, "mark split across two cells");
                    }
                }
            }
            if (marks >= 2) add(panel.name, line + 1, "two marks");
        }
    }
    return items;
}

}  // namespace quembry::OpticReads
