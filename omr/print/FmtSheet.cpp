#include "omr/print/FmtSheet.h"

#include "forms/fmt/CellData.h"
#include "omr/print/QrSymbol.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace quembry::OpticReads::Print {
namespace {

constexpr double kMillimetresPerUnit = 6.0;
constexpr double kMaxPageSide = 16000;
// Resolution of the free-space search for the QR code, cells per unit.
constexpr int kSearch = 4;
// The four distances from the QR point to the corners must differ by this share of the diagonal,
// or a slanted photograph could swap two ranks.
constexpr double kMinRankGap = 0.04;
// The QR code's largest side, in units. It fills its whole free square: the gap the search keeps
// around the panels' cells and inside the outline is its quiet zone, so every unit goes to the
// modules.
constexpr int kMaxQrSide = 10;

// The outline: a dark line at the paper's edge and a grey band inside it, in units, and the
// rounding of its corners. See DrawOutline.
constexpr double kOutlineLine = 0.35;
constexpr double kOutlineBand = 0.5;
constexpr double kOutlineCorner = 0.5;
// Paper kept free between a bubble and the outline, where a cell comes near the edge.
constexpr double kOutlineClearance = 0.3;
constexpr double kBubbleRadius = 0.4;
// Rows never come closer than this, in units, for the sake of a wider margin at the edges.
constexpr double kMinMarginPitch = 0.95;
// The QR code's quiet zone inside the outline.
constexpr double kQrEdgeGap = 0.1;

const cv::Scalar kPaper(250, 250, 250, 255);
const cv::Scalar kInk(20, 20, 20, 255);
const cv::Scalar kOutline(40, 40, 40, 255);
const cv::Scalar kBand(115, 115, 115, 255);
// The printed guides stay light enough for the mark threshold to pass over them.
const cv::Scalar kGuide(205, 205, 205, 255);

struct Placement {
    cv::Rect2d square;
    cv::Point2d finder;
    double gap = 0;
    std::array<int, 4> order{};
};

// Output places 0..3 of the working image are the sheet's bottom-left, top-left, bottom-right and
// top-right corners; the rank of each is its distance rank from the QR point.
std::array<int, 4> ImpliedOrder(const cv::Point2d& p, double w, double h, double& gap) {
    const std::array<cv::Point2d, 4> corners = {cv::Point2d(0, h), cv::Point2d(0, 0), cv::Point2d(w, h),
                                                cv::Point2d(w, 0)};
    std::array<std::pair<double, int>, 4> byDistance{};
    for (int k = 0; k < 4; ++k) byDistance[k] = {cv::norm(corners[k] - p), k};
    std::sort(byDistance.begin(), byDistance.end());
    std::array<int, 4> order{};
    gap = 1e9;
    for (int rank = 0; rank < 4; ++rank) {
        order[byDistance[rank].second] = rank;
        if (rank > 0) gap = std::min(gap, byDistance[rank].first - byDistance[rank - 1].first);
    }
    gap /= std::hypot(w, h);
    return order;
}

std::string OrderText(const std::array<int, 4>& order) {
    std::string text;
    for (const int rank : order) text += static_cast<char>('0' + rank);
    return text;
}

// Search cells (kSearch per unit) that the QR code may not cover: the panels' cells with a gap
// around them, the marker strip, and the outline.
cv::Mat BlockedArea(const FmtDto& dto, const SheetGeometry& g) {
    cv::Mat blocked(static_cast<int>(std::ceil(g.height * kSearch)), static_cast<int>(std::ceil(g.width * kSearch)),
                    CV_8UC1, cv::Scalar(0));
    const auto block = [&](double x0, double y0, double x1, double y1) {
        const cv::Rect r(
            cv::Point(static_cast<int>(std::floor(x0 * kSearch)), static_cast<int>(std::floor(y0 * kSearch))),
            cv::Point(static_cast<int>(std::ceil(x1 * kSearch)), static_cast<int>(std::ceil(y1 * kSearch))));
        blocked(r & cv::Rect(0, 0, blocked.cols, blocked.rows)).setTo(1);
    };
    const double edge = kOutlineLine + kOutlineBand + kQrEdgeGap;
    block(0, 0, g.width, edge);
    block(0, g.height - edge, g.width, g.height);
    block(0, 0, g.marksOnRight ? edge : 2.6, g.height);
    block(g.marksOnRight ? g.width - 2.6 : g.width - edge, 0, g.width, g.height);
    for (const FmtPanel& panel : dto.panels) {
        for (int y = 0; y < panel.panelMat.rows; ++y) {
            for (int x = 0; x < panel.panelMat.cols; ++x) {
                const auto& e = panel.panelMat.at<cv::Vec<double, 7>>(y, x);
                const cv::Point2d c = g.CellCentre(static_cast<int>(e[0]), static_cast<int>(e[1]));
                block(c.x - 0.8, c.y - 0.8, c.x + 0.8, c.y + 0.8);
            }
        }
    }
    return blocked;
}

std::optional<Placement> PlaceQr(const FmtDto& dto, const SheetGeometry& g, int modules, std::string& error) {
    const cv::Mat blocked = BlockedArea(dto, g);
    cv::Mat sums;
    cv::integral(blocked, sums, CV_32S);
    const auto freeAt = [&](int x, int y, int side) {
        if (x + side > blocked.cols || y + side > blocked.rows) return false;
        return sums.at<int>(y + side, x + side) - sums.at<int>(y, x + side) - sums.at<int>(y + side, x) +
                   sums.at<int>(y, x) ==
               0;
    };
    std::array<int, 4> wanted{};
    for (int k = 0; k < 4; ++k) wanted[k] = (*dto.cornerOrder)[static_cast<std::size_t>(k)];

    std::optional<Placement> best;
    std::optional<Placement> other;
    // Largest QR code first: at the sheet's size in a photograph its modules are only a few pixels.
    for (int side = kMaxQrSide * kSearch; side >= 5 * kSearch / 2 && !best; side -= kSearch / 2) {
        for (int y = 0; y < blocked.rows; ++y) {
            for (int x = 0; x < blocked.cols; ++x) {
                if (!freeAt(x, y, side)) continue;
                Placement p;
                p.square = cv::Rect2d(static_cast<double>(x) / kSearch, static_cast<double>(y) / kSearch,
                                      static_cast<double>(side) / kSearch, static_cast<double>(side) / kSearch);
                const double module = p.square.width / modules;
                p.finder = {p.square.x + 3.5 * module, p.square.y + p.square.height - 3.5 * module};
                p.order = ImpliedOrder(p.finder, g.width, g.height, p.gap);
                auto& slot = p.order == wanted ? best : other;
                if (p.gap >= kMinRankGap && (!slot || p.gap > slot->gap)) slot = p;
            }
        }
    }
    if (!best) {
        error = "no free place on the sheet for the QR code gives the corner order " + OrderText(wanted);
        if (other) error += " (a free place would give " + OrderText(other->order) + ")";
    }
    return best;
}

// The characters the sheet prints in a bubble; the Turkish letters get their marks drawn by hand.
void DrawCharacter(cv::Mat& page, char32_t c, cv::Point2d centre, double unit) {
    static const std::u32string kTurkish = U"ÇĞİÖŞÜ";
    static const std::string kBase = "CGIOSU";
    const auto pos = kTurkish.find(c);
    const char base = pos != std::u32string::npos ? kBase[pos] : (c < 128 ? static_cast<char>(c) : '?');
    const std::string text(1, base == ' ' ? '_' : base);
    const double scale = unit * 0.3 / 22.0;
    const int thickness = std::max(1, static_cast<int>(unit / 30));
    int baseline = 0;
    const cv::Size size = cv::getTextSize(text, cv::FONT_HERSHEY_SIMPLEX, scale, thickness, &baseline);
    const cv::Point origin(cvRound(centre.x - size.width / 2.0), cvRound(centre.y + size.height / 2.0));
    cv::putText(page, text, origin, cv::FONT_HERSHEY_SIMPLEX, scale, kGuide, thickness, cv::LINE_AA);
    if (pos == std::u32string::npos) return;
    const double top = centre.y - size.height / 2.0 - unit * 0.08;
    const double bottom = centre.y + size.height / 2.0 + unit * 0.08;
    const int dot = std::max(1, cvRound(unit * 0.03));
    switch (c) {
        case U'Ç':
        case U'Ş':
            cv::circle(page, cv::Point2d(centre.x, bottom), dot, kGuide, cv::FILLED, cv::LINE_AA);
            break;
        case U'İ':
            cv::circle(page, cv::Point2d(centre.x, top), dot, kGuide, cv::FILLED, cv::LINE_AA);
            break;
        case U'Ğ':
            cv::line(page, cv::Point2d(centre.x - unit * 0.08, top), cv::Point2d(centre.x + unit * 0.08, top), kGuide,
                     thickness, cv::LINE_AA);
            break;
        default:
            cv::circle(page, cv::Point2d(centre.x - unit * 0.07, top), dot, kGuide, cv::FILLED, cv::LINE_AA);
            cv::circle(page, cv::Point2d(centre.x + unit * 0.07, top), dot, kGuide, cv::FILLED, cv::LINE_AA);
    }
}

void DrawMark(cv::Mat& page, const GridCell& mark, const SheetGeometry& g, double unit) {
    const cv::Point2d c = g.CellCentre(mark.row, mark.col) * unit;
    const double r = 0.38 * unit;
    switch (mark.style) {
        case MarkStyle::Full:
            cv::circle(page, c, cvRound(r), kInk, cv::FILLED, cv::LINE_AA);
            break;
        case MarkStyle::Faint:
            cv::circle(page, c, cvRound(r), cv::Scalar(175, 175, 175, 255), cv::FILLED, cv::LINE_AA);
            break;
        case MarkStyle::Partial:
            // The left third of the bubble, as a hurried stroke leaves it.
            cv::ellipse(page, cv::Point2d(c.x - 0.22 * unit, c.y), cv::Size(cvRound(0.14 * unit), cvRound(r)), 0, 0,
                        360, kInk, cv::FILLED, cv::LINE_AA);
            break;
    }
}

void FillRoundedRect(cv::Mat& out, const cv::Rect2d& r, double radius, const cv::Scalar& colour) {
    const auto at = [](double x, double y) { return cv::Point(cvRound(x), cvRound(y)); };
    cv::rectangle(out, at(r.x + radius, r.y), at(r.x + r.width - radius, r.y + r.height) - cv::Point(1, 1), colour,
                  cv::FILLED);
    cv::rectangle(out, at(r.x, r.y + radius), at(r.x + r.width, r.y + r.height - radius) - cv::Point(1, 1), colour,
                  cv::FILLED);
    for (const auto& c : {cv::Point2d(r.x + radius, r.y + radius), cv::Point2d(r.x + r.width - radius, r.y + radius),
                          cv::Point2d(r.x + radius, r.y + r.height - radius),
                          cv::Point2d(r.x + r.width - radius, r.y + r.height - radius)}) {
        cv::circle(out, at(c.x, c.y), cvRound(radius), colour, cv::FILLED, cv::LINE_AA);
    }
}

// A dark line at the paper's edge with a grey band inside it. The sheet search thresholds the
// frame against its local mean: a wide, dark outline pulls that mean down, so that the edge
// between the table and the line is cut well below the table's grey and photograph noise does not
// notch it (a notch leaves a gap in the edge detector's outline, and an outline with a gap is no
// outline). The marker strip's threshold, 5 pixels in, sees the grey band as paper; the line stays
// outside the strip. The corners are rounded: the edge detector leaves gaps at sharp corners.
// Where a bubble comes near an edge (the last columns a template may use), the band, and the line
// if need be, give way to paper, so that a mark there never joins the outline.
void DrawOutline(cv::Mat& out, const FmtDto& dto, const SheetGeometry& g, double unit) {
    const double w = out.cols;
    const double h = out.rows;
    const double line = kOutlineLine * unit;
    const double stripe = (kOutlineLine + kOutlineBand) * unit;
    const double corner = kOutlineCorner * unit;
    FillRoundedRect(out, cv::Rect2d(0, 0, w, h), corner, kOutline);
    FillRoundedRect(out, cv::Rect2d(line, line, w - 2 * line, h - 2 * line), corner - line, kBand);
    FillRoundedRect(out, cv::Rect2d(stripe, stripe, w - 2 * stripe, h - 2 * stripe), corner, kPaper);
    const double reach = kBubbleRadius + kOutlineClearance;
    const double halfPitch = 0.5 * g.rowPitch;
    for (const FmtPanel& panel : dto.panels) {
        for (int y = 0; y < panel.panelMat.rows; ++y) {
            for (int x = 0; x < panel.panelMat.cols; ++x) {
                const auto& e = panel.panelMat.at<cv::Vec<double, 7>>(y, x);
                const cv::Point2d c = g.CellCentre(static_cast<int>(e[0]), static_cast<int>(e[1]));
                const double keep = std::max(kOutlineLine, g.width - c.x - reach);
                if (keep >= kOutlineLine + kOutlineBand) continue;
                const cv::Rect2d clear(cv::Point2d(c.x - reach, c.y - halfPitch) * unit,
                                       cv::Point2d(g.width - keep, c.y + halfPitch) * unit);
                cv::rectangle(out, clear, kPaper, cv::FILLED);
            }
        }
    }
}

std::string CheckPanels(const FmtDto& dto, const SheetGeometry& g) {
    for (const FmtPanel& panel : dto.panels) {
        for (int y = 0; y < panel.panelMat.rows; ++y) {
            for (int x = 0; x < panel.panelMat.cols; ++x) {
                const auto& e = panel.panelMat.at<cv::Vec<double, 7>>(y, x);
                const int row = static_cast<int>(e[0]);
                const int col = static_cast<int>(e[1]);
                if (row < 0 || row >= dto.Rows()) {
                    return "panel " + panel.name + " has grid row " + std::to_string(row) + ", outside rows 0 to " +
                           std::to_string(dto.Rows() - 1);
                }
                if (col < 0 || col > g.maxCol) {
                    return "panel " + panel.name + " has grid column " + std::to_string(col) +
                           " off the sheet (a sheet " + std::to_string(static_cast<int>(g.width)) +
                           " units wide holds columns 0 to " + std::to_string(g.maxCol) + ")";
                }
            }
        }
    }
    return {};
}

}  // namespace

bool GeometryOf(const FmtDto& dto, SheetGeometry& g, std::string& error) {
    const cv::Vec3f d = dto.Dimensions();
    if (!(d[0] > 0) || !(d[1] > 0) || dto.Rows() <= 0 || dto.Cols() <= 0) {
        error = "the template has no grid (DIMENSIONS and rows)";
        return false;
    }
    if (d[0] > 500 || d[1] > 500 || dto.Rows() > 500) {
        error = "the template's grid is too large to print";
        return false;
    }
    g.width = d[0];
    g.height = d[1];
    g.rowPitch = g.height / (dto.Rows() + 1);
    g.firstRow = g.rowPitch;
    // A wider margin above the first row and below the last, as far as rows of kMinMarginPitch
    // (or the evenly spread pitch, if smaller) allow.
    if (dto.Rows() > 1 && g.rowPitch < SheetGeometry::kRowMargin) {
        const double pitch = std::min(g.rowPitch, kMinMarginPitch);
        g.firstRow = std::clamp((g.height - (dto.Rows() - 1) * pitch) / 2, g.rowPitch, SheetGeometry::kRowMargin);
        g.rowPitch = (g.height - 2 * g.firstRow) / (dto.Rows() - 1);
    }
    g.marksOnRight = dto.RefType == FmtRefType::T;
    g.maxCol = static_cast<int>(g.width) - (g.marksOnRight ? 7 : 4);
    if (g.rowPitch < 0.85) {
        error = "the template's " + std::to_string(dto.Rows()) + " rows do not fit its " +
                std::to_string(static_cast<int>(g.height)) + " units of height";
        return false;
    }
    return true;
}

bool CellsOfAnswers(FmtDto& dto, const std::string& answers, std::vector<GridCell>& cells, std::string& error) {
    const auto letters = DecodeUtf8(answers);
    if (!letters) {
        error = "the answers are not UTF-8 text";
        return false;
    }
    std::size_t next = 0;
    for (FmtPanel& panel : dto.SortPanelsByName()) {
        if (!panel.IsExamPanel()) continue;
        for (int q = 0; q < panel.LineCount() && next < letters->size(); ++q, ++next) {
            const char32_t letter = (*letters)[next];
            if (letter == U'O') continue;
            const auto value = CellValue(letter);
            bool found = false;
            for (int i = 0; i < panel.LineLength() && value && !found; ++i) {
                const auto& e = panel.Cell(q, i);
                if (static_cast<std::int32_t>(e[2]) != *value) continue;
                cells.push_back({static_cast<int>(e[0]), static_cast<int>(e[1]), MarkStyle::Full});
                found = true;
            }
            if (!found) {
                error = "answer " + std::to_string(next + 1) + " (" + EncodeUtf8(letter) + ") is not an option of " +
                        panel.name + " question " + std::to_string(q + 1);
                return false;
            }
        }
    }
    if (next < letters->size()) {
        error = "there are " + std::to_string(letters->size()) + " answers for " + std::to_string(next) + " questions";
        return false;
    }
    return true;
}

SheetPage RenderFmtSheet(const FmtDto& dto, const std::string& qrText, const std::vector<GridCell>& marks, int dpi) {
    SheetPage page;
    if (dpi < 50 || dpi > 1200) {
        page.error = "the resolution must be 50 to 1200 dpi";
        return page;
    }
    if (!GeometryOf(dto, page.geometry, page.error)) return page;
    const SheetGeometry& g = page.geometry;
    if (!dto.cornerOrder || dto.cornerOrder->size() != 4) {
        page.error = "the template has no corner order";
        return page;
    }
    std::array<bool, 4> ranks{};
    for (const int rank : *dto.cornerOrder) {
        if (rank < 0 || rank > 3 || ranks[static_cast<std::size_t>(rank)]) {
            page.error = "the template's corner order is not the four ranks 0 to 3";
            return page;
        }
        ranks[static_cast<std::size_t>(rank)] = true;
    }
    if (page.error = CheckPanels(dto, g); !page.error.empty()) return page;
    for (const GridCell& mark : marks) {
        if (mark.row < 0 || mark.row >= dto.Rows() || mark.col < 0 || mark.col > g.maxCol) {
            page.error =
                "cell [" + std::to_string(mark.row) + ", " + std::to_string(mark.col) + "] is not on the sheet";
            return page;
        }
    }
    // A form code of 28 digits takes a version-2 symbol at level Q; photographed on the tall
    // sheets, whose units are the fewest pixels, a level-L code of version 1 often does not read.
    const cv::Mat modules = EncodeQr(qrText, page.error, QrCorrection::Quality);
    if (modules.empty()) return page;
    const auto placement = PlaceQr(dto, g, modules.cols, page.error);
    if (!placement) return page;

    const double unit = dpi * kMillimetresPerUnit / 25.4;
    if (g.width * unit > kMaxPageSide || g.height * unit > kMaxPageSide) {
        page.error = "the page would be larger than " + std::to_string(static_cast<int>(kMaxPageSide)) + " pixels";
        return page;
    }
    page.unitPixels = unit;
    page.qrUnits = placement->square;
    page.qrBottomLeftFinder = placement->finder;
    const int w = cvRound(g.width * unit);
    const int h = cvRound(g.height * unit);
    cv::Mat& out = page.rgba;
    out = cv::Mat(h, w, CV_8UC4, kPaper);
    DrawOutline(out, dto, g, unit);

    for (int r = 0; r < dto.Rows(); ++r) {
        cv::ellipse(out, g.DotCentre(r) * unit, cv::Size2d(unit * 0.3, unit * 0.18), 0, 0, 360, kInk, cv::FILLED,
                    cv::LINE_AA);
    }
    const int ring = std::max(1, static_cast<int>(unit / 30));
    for (const FmtPanel& panel : dto.panels) {
        for (int y = 0; y < panel.panelMat.rows; ++y) {
            for (int x = 0; x < panel.panelMat.cols; ++x) {
                const auto& e = panel.panelMat.at<cv::Vec<double, 7>>(y, x);
                const cv::Point2d c = g.CellCentre(static_cast<int>(e[0]), static_cast<int>(e[1])) * unit;
                cv::circle(out, c, cvRound(kBubbleRadius * unit), kGuide, ring, cv::LINE_AA);
                DrawCharacter(out, CellCharacter(static_cast<std::int32_t>(e[2])).value_or(U'?'), c, unit);
            }
        }
    }
    for (const GridCell& mark : marks) DrawMark(out, mark, g, unit);

    const double module = placement->square.width * unit / modules.cols;
    const cv::Point2d origin = placement->square.tl() * unit;
    for (int y = 0; y < modules.rows; ++y) {
        for (int x = 0; x < modules.cols; ++x) {
            if (!modules.at<uchar>(y, x)) continue;
            const cv::Point2d a = origin + cv::Point2d(x * module, y * module);
            cv::rectangle(out, cv::Point(cvRound(a.x), cvRound(a.y)),
                          cv::Point(cvRound(a.x + module) - 1, cvRound(a.y + module) - 1), kInk, cv::FILLED);
        }
    }
    page.ok = true;
    return page;
}

}  // namespace quembry::OpticReads::Print
