#include "forms/tarsel/TarselSheet.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <random>
#include <stdexcept>

namespace quembry::OpticReads {

namespace {

// The page in units of the straightened sheet (its frame 640 wide). The reader puts its corner
// windows 10 units from the frame, 1.3 twelfths of the frame's height wide, and places each mark's
// rectangle 10 units below and to the right of where its bounding box begins; the margins, the cell
// height and the mark size are chosen for each width so that the marks sit inside their windows,
// no other ink does, the type strips fall on their marks and the read area lands on the grid.
struct Geometry {
    double left;    // from the frame's outer edge to the grid, on each side
    double right;
    double top;
    double bottom;
    double cellH;   // on paper; the reader squares the cells. 24 half cells of a whole number and a
                    // half keep the type strips on their marks when the picture's height is a little off
    double nearSize;  // a mark's size along the axis where its rectangle starts on the grid's edge
    double farSize;   // and along the axis where it ends on the grid's edge
    double idInset;   // where the first identifier square starts in its cell, kept out of the corner window
    double idEnd;     // and where it ends: short of the cell's end where the read area's start wanders most
    double idHigh;    // its height, a share of the cell's
    double farInset;  // the far marks moved in from exact, away from the frame
    double typeLift;  // the type marks raised from their strips, towards where the read area's top wanders
};

// A cell's ink is measured against the cell's own mean, and a blurred square loses about a pixel
// of its edge: the first identifier square, which has to start late to stay out of the corner
// window, is made as large as its cell allows. The read area's start wanders by up to 5 pixels
// towards the frame (a corner mark's rectangle grows with the small angle its outline is given), so
// on the 17 and 19 layouts the square ends early enough never to reach its cell's end, whose ink
// would darken the mean. On the 31 layout the cells are narrow: its corner marks are as large as the room between
// the corner window's edge and the first square allows, and that square fills the rest of the cell.
// The read area's top wanders up by up to 5 pixels and down by 2: on the 27 layout, where strips then
// caught a neighbouring mark or missed their own, the type marks are raised to meet it.
Geometry GeometryOf(int cols) {
    switch (cols) {
        case 17: return {26, 30, 32, 27, 33, 16, 16, 0.12, 0.85, 0.9, 0, 0};
        case 19: return {25, 28, 28, 16, 31, 16, 16, 0.12, 0.85, 0.9, 0, 0};
        case 27: return {23.5, 13, 22, 21, 25, 16, 16, 0.2, 0.95, 0.88, 2, 1.5};
        case 31: return {23.5, 12, 24, 21, 23, 16, 16, 0.2, 1.0, 0.96, 2, 0};
        default: throw std::invalid_argument("no printed geometry for a layout of " + std::to_string(cols) + " columns");
    }
}

constexpr double kPaper = 24;  // white paper around the frame
constexpr double kFrame = 7;   // thickness of the frame
const cv::Scalar kPaperColour(246, 245, 240, 255);
const cv::Scalar kInk(28, 28, 30, 255);
const cv::Scalar kPencil(40, 40, 45, 255);
const cv::Scalar kGuide(222, 220, 214, 255);  // light enough for none of the reader's thresholds

struct Layout {
    double cellW = 0;
    double cellH = 0;
    double frameH = 0;
    cv::Point2d grid;  // grid's top-left in page units
    Geometry g{};
};

Layout LayoutOf(const TarselFormModel& form) {
    Layout l;
    l.g = GeometryOf(form.cols);
    l.cellW = (640 - l.g.left - l.g.right) / form.cols;
    l.cellH = l.g.cellH;
    l.frameH = 12 * l.cellH + l.g.top + l.g.bottom;
    l.grid = {kPaper + l.g.left, kPaper + l.g.top};
    return l;
}

class Painter {
public:
    Painter(cv::Mat& page, double scale) : _page(page), _scale(scale) {}

    void Box(double x, double y, double w, double h, const cv::Scalar& colour) {
        const cv::Point a(static_cast<int>(std::lround(x * _scale)), static_cast<int>(std::lround(y * _scale)));
        const cv::Point b(static_cast<int>(std::lround((x + w) * _scale)) - 1,
                          static_cast<int>(std::lround((y + h) * _scale)) - 1);
        cv::rectangle(_page, a, b, colour, cv::FILLED);
    }
    void RoundedBox(double x, double y, double w, double h, double r, const cv::Scalar& colour) {
        Box(x + r, y, w - 2 * r, h, colour);
        Box(x, y + r, w, h - 2 * r, colour);
        for (const cv::Point2d centre : {cv::Point2d(x + r, y + r), cv::Point2d(x + w - r, y + r),
                                         cv::Point2d(x + r, y + h - r), cv::Point2d(x + w - r, y + h - r)}) {
            Ellipse(centre, r, r, colour, -1);
        }
    }
    void Ellipse(cv::Point2d centre, double rx, double ry, const cv::Scalar& colour, int thickness) {
        constexpr int kShift = 4;
        const double f = _scale * (1 << kShift);
        cv::ellipse(_page, cv::Point(static_cast<int>(centre.x * f), static_cast<int>(centre.y * f)),
                    cv::Size(static_cast<int>(rx * f), static_cast<int>(ry * f)), 0, 0, 360, colour,
                    thickness < 0 ? cv::FILLED : std::max(1, static_cast<int>(thickness * _scale)), cv::LINE_AA,
                    kShift);
    }

private:
    cv::Mat& _page;
    double _scale;
};

void RequireMarks(const std::vector<std::vector<int>>& marks, const std::vector<int>& options, const char* what) {
    if (marks.size() > options.size()) {
        throw std::invalid_argument(std::string(what) + ": " + std::to_string(marks.size()) + " given, the sheet has " +
                                    std::to_string(options.size()));
    }
    for (std::size_t p = 0; p < marks.size(); ++p) {
        for (const int option : marks[p]) {
            if (option < 0 || option >= options[p]) {
                throw std::invalid_argument(std::string(what) + ": position " + std::to_string(p + 1) +
                                            " has no option " + std::to_string(option + 1));
            }
        }
    }
}

}  // namespace

cv::Mat RenderTarselSheet(const TarselFormModel& form, const TarselSheetMarks& marks, double pixelsPerUnit) {
    const Layout l = LayoutOf(form);
    const auto& idPanel = form.ExamIdPanel();
    const long long bits = static_cast<long long>(marks.examId) - 100000;
    if (bits < 0 || bits >= (1LL << idPanel.cols)) {
        throw std::invalid_argument("the identifier must lie between 100000 and " +
                                    std::to_string(100000 + (1LL << idPanel.cols) - 1) + " for this layout");
    }
    const auto& studentPanel = form.StudentNoPanel();
    RequireMarks(marks.student, std::vector<int>(static_cast<std::size_t>(studentPanel.cols), studentPanel.rows),
                 "student number");
    std::vector<int> options;
    for (const auto& panel : form.ExamPanels()) {
        options.insert(options.end(), static_cast<std::size_t>(panel.rows), panel.cols);
    }
    RequireMarks(marks.answers, options, "answers");

    const cv::Size size(static_cast<int>(std::lround((640 + 2 * kPaper) * pixelsPerUnit)),
                        static_cast<int>(std::lround((l.frameH + 2 * kPaper) * pixelsPerUnit)));
    cv::Mat page(size, CV_8UC4, kPaperColour);
    Painter paint(page, pixelsPerUnit);

    // The frame the reader finds the sheet by; round outer corners keep the edge line around it closed.
    paint.RoundedBox(kPaper, kPaper, 640, l.frameH, 4, kInk);
    paint.Box(kPaper + kFrame, kPaper + kFrame, 640 - 2 * kFrame, l.frameH - 2 * kFrame, kPaperColour);

    const auto cellCentre = [&](int x, int y) {
        return cv::Point2d(l.grid.x + (x + 0.5) * l.cellW, l.grid.y + (y + 0.5) * l.cellH);
    };
    const double bubbleRx = 0.42 * l.cellW;
    const double bubbleRy = 0.42 * l.cellH;

    // Corner marks. The reader takes a mark's rectangle from the outline of its edges (about one unit
    // outside the ink) and moves it 10 units right and down less half its size; the marks are put
    // where that rectangle starts on the grid's left and top edges and ends on its right and bottom.
    const double n = l.g.nearSize;
    const double f = l.g.farSize;
    // A blurred mark's threshold grows a little around it, which moves the start of its rectangle
    // back by twice as much: the marks are set for the growth of a phone's picture.
    const double left = l.grid.x - 8 + n / 2 + 1.5;
    const double top = l.grid.y - 8 + n / 2 + 1.5;
    // Where the frame is near, the far marks sit a little further in than exact: the read area then
    // ends that much short of the grid, a few hundredths of a cell.
    const double right = l.grid.x + form.cols * l.cellW - 10 - f / 2 - l.g.farInset;
    const double bottom = l.grid.y + 12 * l.cellH - 10 - f / 2 - l.g.farInset;
    paint.Box(left, bottom, n, f, kInk);
    paint.Box(right, top, f, n, kInk);
    paint.Box(right, bottom, f, f, kInk);
    if (marks.topLeftMark) {
        paint.Box(left, top, n, n, kInk);
    }

    // Type marks: digit k of the Id on the strip the reader cuts at (k + 2 + 0.58) half cells; a 1
    // reaches past the strip's left end, a 2 lies inside it.
    const int a = static_cast<int>(12 * l.cellH) / 24;
    for (int k = 0; k < static_cast<int>(form.Id.size()) && k < 9; ++k) {
        const double y = l.grid.y + a * (k + 2 + 0.2) - l.g.typeLift;
        const double h = a * 0.96;
        // The strip's own threshold takes its mean with the edge pixels repeated outwards: a 1 ends a
        // quarter into the strip, so that enough white is left for its ink to count.
        if (form.Id[static_cast<std::size_t>(k)] == '1') {
            paint.Box(l.grid.x - 0.3 * l.cellW, y, 0.3 * l.cellW + 0.5 * a, h, kInk);
        } else if (form.Id[static_cast<std::size_t>(k)] == '2') {
            paint.Box(l.grid.x + 0.6 * a, y, 0.8 * a, h, kInk);
        }
    }

    // Identifier row: a printed square for every bit set, the first column the lowest bit.
    for (int c = 0; c < idPanel.cols; ++c) {
        const cv::Point2d centre = cellCentre(idPanel.x + c, idPanel.y);
        if ((bits >> c) & 1) {
            // A cell's threshold takes its mean inside the cell, its edges repeated outwards: the
            // square keeps white around it, and the first one starts later, out of the corner window.
            const double start = c == 0 ? l.g.idInset : 0.1;
            const double end = c == 0 ? l.g.idEnd : 0.9;
            const double high = c == 0 ? l.g.idHigh : 0.84;
            paint.Box(l.grid.x + (idPanel.x + c + start) * l.cellW, centre.y - high / 2 * l.cellH,
                      (end - start) * l.cellW, high * l.cellH, kInk);
        } else {
            paint.Ellipse(centre, 0.3 * l.cellW, 0.3 * l.cellH, kGuide, 1);
        }
    }

    const auto bubbles = [&](const TarselFormPanel& panel, const std::vector<std::vector<int>>& filled, bool byColumn) {
        for (int r = 0; r < panel.rows; ++r) {
            for (int c = 0; c < panel.cols; ++c) {
                paint.Ellipse(cellCentre(panel.x + c, panel.y + r), bubbleRx, bubbleRy, kGuide, 1);
            }
        }
        for (std::size_t p = 0; p < filled.size(); ++p) {
            for (const int option : filled[p]) {
                const int c = byColumn ? static_cast<int>(p) : option;
                const int r = byColumn ? option : static_cast<int>(p);
                paint.Ellipse(cellCentre(panel.x + c, panel.y + r), bubbleRx, bubbleRy, kPencil, -1);
            }
        }
    };
    bubbles(studentPanel, marks.student, true);
    std::size_t first = 0;
    for (const auto& panel : form.ExamPanels()) {
        const std::size_t end = std::min(marks.answers.size(), first + static_cast<std::size_t>(panel.rows));
        std::vector<std::vector<int>> own;
        for (std::size_t q = first; q < end; ++q) {
            own.push_back(marks.answers[q]);
        }
        bubbles(panel, own, false);
        first += static_cast<std::size_t>(panel.rows);
    }
    return page;
}

TarselPhoto RandomTarselPhoto(int seed) {
    std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
    const auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    TarselPhoto photo;
    photo.rotationDegrees = uniform(-5, 5);
    photo.scale = uniform(0.84, 0.95);
    photo.keystone = uniform(0, 0.03);
    photo.offset = {uniform(-15, 15), uniform(-12, 12)};
    photo.blurSigma = uniform(0.3, 0.9);
    photo.noise = uniform(1, 4);
    photo.gradient = uniform(0, 0.25);
    photo.jpegQuality = static_cast<int>(uniform(75, 92));
    photo.seed = seed;
    return photo;
}

cv::Mat PhotographTarselSheet(const cv::Mat& page, const TarselPhoto& photo) {
    const cv::Size frameSize(640, 480);
    cv::RNG random(static_cast<std::uint64_t>(photo.seed) * 7919 + 17);

    // A table of a middle grey with a little texture, so that the paper's edge stays faint.
    cv::Mat texture(12, 16, CV_32F);
    random.fill(texture, cv::RNG::UNIFORM, 135, 165);
    cv::resize(texture, texture, frameSize, 0, 0, cv::INTER_CUBIC);
    cv::Mat frame;
    cv::Mat channels[] = {texture * 0.95, texture, texture * 1.05};
    cv::merge(channels, 3, frame);

    const double w = 640 * photo.scale;
    const double h = w * page.rows / page.cols;
    const double inset = w * photo.keystone / 2;
    std::vector<cv::Point2f> target = {{static_cast<float>(-w / 2 + inset), static_cast<float>(-h / 2)},
                                       {static_cast<float>(w / 2 - inset), static_cast<float>(-h / 2)},
                                       {static_cast<float>(w / 2), static_cast<float>(h / 2)},
                                       {static_cast<float>(-w / 2), static_cast<float>(h / 2)}};
    const double angle = photo.rotationDegrees * CV_PI / 180;
    for (cv::Point2f& p : target) {
        const double x = p.x * std::cos(angle) - p.y * std::sin(angle);
        const double y = p.x * std::sin(angle) + p.y * std::cos(angle);
        p = cv::Point2f(static_cast<float>(x + 320 + photo.offset.x), static_cast<float>(y + 240 + photo.offset.y));
    }
    const std::vector<cv::Point2f> source = {{0, 0},
                                             {static_cast<float>(page.cols), 0},
                                             {static_cast<float>(page.cols), static_cast<float>(page.rows)},
                                             {0, static_cast<float>(page.rows)}};
    const cv::Mat transform = cv::getPerspectiveTransform(source, target);
    cv::Mat pageRgb;
    cv::cvtColor(page, pageRgb, cv::COLOR_RGBA2RGB);
    pageRgb.convertTo(pageRgb, CV_32FC3);
    cv::Mat warped;
    cv::Mat mask;
    cv::warpPerspective(pageRgb, warped, transform, frameSize, cv::INTER_AREA);
    cv::warpPerspective(cv::Mat(page.size(), CV_32F, cv::Scalar(1)), mask, transform, frameSize, cv::INTER_LINEAR);
    cv::Mat mask3;
    cv::Mat masks[] = {mask, mask, mask};
    cv::merge(masks, 3, mask3);
    frame = warped.mul(mask3) + frame.mul(cv::Scalar::all(1) - mask3);

    // The light falls off across the frame in a direction of the seed's choosing.
    const double direction = random.uniform(0.0, 2 * CV_PI);
    cv::Mat light(frameSize, CV_32F);
    for (int y = 0; y < frameSize.height; ++y) {
        for (int x = 0; x < frameSize.width; ++x) {
            const double t = ((x - 320) * std::cos(direction) + (y - 240) * std::sin(direction)) / 400 + 0.5;
            light.at<float>(y, x) = static_cast<float>(1.0 - photo.gradient * std::clamp(t, 0.0, 1.0));
        }
    }
    cv::Mat lights[] = {light, light, light};
    cv::Mat light3;
    cv::merge(lights, 3, light3);
    frame = frame.mul(light3);

    if (photo.blurSigma > 0) {
        cv::GaussianBlur(frame, frame, cv::Size(), photo.blurSigma);
    }
    if (photo.noise > 0) {
        cv::Mat noise(frameSize, CV_32FC3);
        random.fill(noise, cv::RNG::NORMAL, 0, photo.noise);
        frame += noise;
    }
    cv::Mat bytes;
    frame.convertTo(bytes, CV_8UC3);
    if (photo.jpegQuality > 0) {
        std::vector<unsigned char> jpeg;
        cv::imencode(".jpg", bytes, jpeg, {cv::IMWRITE_JPEG_QUALITY, photo.jpegQuality});
        bytes = cv::imdecode(jpeg, cv::IMREAD_COLOR);
    }
    cv::Mat rgba;
    cv::cvtColor(bytes, rgba, cv::COLOR_RGB2RGBA);
    return rgba;
}

std::optional<std::vector<std::vector<int>>> ParseTarselMarks(const std::string& text, const std::string& symbols,
                                                              std::string& error) {
    std::vector<std::vector<int>> marks;
    const auto optionOf = [&](char ch) -> int {
        const auto at = symbols.find(static_cast<char>(std::toupper(static_cast<unsigned char>(ch))));
        return at == std::string::npos ? -1 : static_cast<int>(at);
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '-' || ch == ' ' || ch == 'O' || ch == 'o') {
            marks.emplace_back();
        } else if (ch == '(') {
            const auto close = text.find(')', i);
            if (close == std::string::npos) {
                error = "an unclosed '(' at position " + std::to_string(i + 1);
                return std::nullopt;
            }
            std::vector<int> group;
            for (std::size_t j = i + 1; j < close; ++j) {
                const int option = optionOf(text[j]);
                if (option < 0) {
                    error = std::string("'") + text[j] + "' is not one of " + symbols;
                    return std::nullopt;
                }
                group.push_back(option);
            }
            marks.push_back(group);
            i = close;
        } else if (const int option = optionOf(ch); option >= 0) {
            marks.push_back({option});
        } else {
            error = std::string("'") + ch + "' is not one of " + symbols + ", '-' or a group such as (" +
                    symbols.substr(0, 2) + ")";
            return std::nullopt;
        }
    }
    return marks;
}

}  // namespace quembry::OpticReads
