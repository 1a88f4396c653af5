/*
 * Draws a printable answer sheet with corner marks, QR code and bubbles, and builds the catalogue
 * entry that describes the same layout. FrameOf derives that layout in sheet units, and both the
 * entry and EvalToSheet start from it, so picture and description share one origin. Bubble centres
 * begin in evaluation pixels, pass through EvalToSheet to sheet units and are multiplied by the
 * unit to give page pixels. ClassicMarksOf turns answer and student-number text into the indices
 * and digit pairs that RenderClassicSheet fills in.
 */
#include "omr/print/ClassicSheet.h"

#include "omr/classic/OpticTypes.h"
#include "omr/print/QrSymbol.h"

#include <opencv2/imgproc.hpp>

#include <cmath>

namespace quembry::OpticReads::Print {
namespace {

const cv::Scalar kPaper(250, 250, 250, 255);
const cv::Scalar kInk(25, 25, 25, 255);
// Bubble outlines in a drop-out tone: the reader's threshold does not see them as ink.
const cv::Scalar kDropOut(243, 243, 243, 255);

// Room beyond the corner marks' centres: the corner search window's reach and some paper.
// Evaluation pixels a filled mark reaches past its bubble.
constexpr double kMarkOverfill = 2.0;
// 30 * 4.5 * 0.5 is 67.5, cut to 67, and 20 more gives 87 units.
constexpr int kMargin = static_cast<int>(kClassicRoiSize * kClassicCornerEff * 0.5f) + 20;

struct Frame {
    int markerWidth;   // O1 -> O4 on the sheet
    int markerHeight;  // O1 -> O2 on the sheet
    int pageWidth;
    int pageHeight;
    int x0, y0;        // O1
    int qrX, qrY;      // the QR code's square
    int module;
    int qrSide;
};

Frame FrameOf(const ClassicDesign& d) {
    Frame f{};
    f.markerWidth = d.isVertical ? d.evalSize.height : d.evalSize.width;
    f.markerHeight = d.isVertical ? d.evalSize.width : d.evalSize.height;
    const int reach = static_cast<int>(kClassicRoiSize * kClassicCornerEff * 0.5f);
    f.x0 = kMargin;
    f.module = ClassicQrModule(d);
    f.qrSide = kClassicQrModules * f.module;
    const int quiet = 4 * f.module;
    // From the top: quiet zone, code, quiet zone, corner search reach and 6 spare units. With
    // 8-unit modules that is 32 + 168 + 32 + 67 + 6 = 305, which keeps the code out of the search
    // window around the upper marks.
    f.y0 = quiet + f.qrSide + quiet + reach + 6;
    f.pageWidth = f.x0 + f.markerWidth + kMargin;
    f.pageHeight = f.y0 + f.markerHeight + kMargin;
    f.qrX = (f.pageWidth - f.qrSide) / 2;
    f.qrY = quiet;
    return f;
}

std::vector<std::int32_t> Xy(int x, int y) { return {x, y}; }

void Circle(cv::Mat& page, cv::Point2d centre, double radius, const cv::Scalar& colour, int thickness, double unit) {
    // OpenCV reads the centre and radius with 4 fractional bits, so circles sit to a sixteenth of
    // a pixel: 20.6 pixels becomes 330, or 20.625. The thickness stays in whole pixels, and a
    // negative one fills.
    constexpr int kShift = 4;
    const cv::Point c(cvRound(centre.x * unit * (1 << kShift)), cvRound(centre.y * unit * (1 << kShift)));
    cv::circle(page, c, cvRound(radius * unit * (1 << kShift)), colour, thickness, cv::LINE_AA, kShift);
}

// Sheet units per evaluation pixel (the inner area between the marks becomes the evaluation picture).
double EvalScale(const ClassicDesign& d) {
    // The axes shrink by slightly different shares; taking the smaller keeps bubbles round and
    // within both. For 728 by 1000 the shares are 700/728 = 0.962 and 972/1000 = 0.972, so 0.962
    // is used.
    return std::min(static_cast<double>(d.evalSize.width - kClassicMarkerSide) / d.evalSize.width,
                    static_cast<double>(d.evalSize.height - kClassicMarkerSide) / d.evalSize.height);
}

// The same centres the evaluator makes from the catalogue entry.
std::vector<cv::Point2f> StudentBubbles(const ClassicDesign& d, int position) {
    std::vector<cv::Point2f> bubbles;
    const StudentNumberSpec& s = d.studentNo;
    for (int digit = 0; digit < 10; ++digit) {
        const double along = s.sx + position * s.xOffset;
        const double value = s.sy + digit * s.yOffset;
        if (d.isVertical) {
            // EvalToSheet subtracts y from the height again, so a growing `along` runs left to
            // right on the sheet and a growing `value` runs down it.
            bubbles.emplace_back(static_cast<float>(value), static_cast<float>(d.evalSize.height - along));
        } else {
            bubbles.emplace_back(static_cast<float>(along), static_cast<float>(value));
        }
    }
    return bubbles;
}

// The sheet's place holds a version-1 code: the strongest correction that keeps the text in one.
cv::Mat ClassicQrModules(const std::string& qrText, std::string& error) {
    cv::Mat modules;
    for (QrCorrection c : {QrCorrection::High, QrCorrection::Quality, QrCorrection::Medium, QrCorrection::Low}) {
        modules = EncodeQr(qrText, error, c);
        // An empty result ends the search at once. If even Low needs more than 21 modules, the
        // larger symbol is returned, and the caller has to check its size.
        if (modules.empty() || modules.rows == kClassicQrModules) break;
    }
    return modules;
}

}  // namespace

int ClassicQrModule(const ClassicDesign&) { return 8; }

// The evaluation picture spans the space between the marks' inner edges, 14 units in from each
// centre. On a sheet that is not vertical, with a width of 728, x = 0 lands at x0 + 14 and x = 728
// at x0 + 714, which is 14 short of O4.
cv::Point2d EvalToSheet(const ClassicDesign& d, cv::Point2d eval) {
    const Frame f = FrameOf(d);
    const double half = kClassicMarkerSide / 2.0;
    const double ew = d.evalSize.width, eh = d.evalSize.height;
    const double sx = (ew - kClassicMarkerSide) / ew, sy = (eh - kClassicMarkerSide) / eh;
    if (d.isVertical) {
        // The picture's x runs down the sheet and its y from the sheet's right edge to its left.
        return {f.x0 + half + (eh - eval.y) * sy, f.y0 + half + eval.x * sx};
    }
    return {f.x0 + half + eval.x * sx, f.y0 + half + eval.y * sy};
}

OpticalForm ClassicCatalogEntry(const ClassicDesign& d) {
    const Frame f = FrameOf(d);
    OpticalForm form;
    form.OpticCode = d.code;
    form.O1 = Xy(f.x0, f.y0);
    form.O2 = Xy(f.x0, f.y0 + f.markerHeight);
    form.O3 = Xy(f.x0 + f.markerWidth, f.y0 + f.markerHeight);
    form.O4 = Xy(f.x0 + f.markerWidth, f.y0);
    // Printed upside down: the code's own top-right finder lies at the square's lower left.
    const int finder = 7 * f.module / 2;
    // Half of a 7-module finder is 28 units, so these are finder centres. After the half turn the
    // code's top-right finder is Q1, its top-left Q2 and its bottom-left Q3; the square's upper
    // left has none.
    form.Q1 = Xy(f.qrX + finder, f.qrY + f.qrSide - finder);
    form.Q2 = Xy(f.qrX + f.qrSide - finder, f.qrY + f.qrSide - finder);
    form.Q3 = Xy(f.qrX + f.qrSide - finder, f.qrY + finder);
    form.IsVertical = d.isVertical;
    form.CornerEff = kClassicCornerEff;
    form.RoiSize = kClassicRoiSize;
    form.Questions = d.questions;
    form.Options = d.options;
    form.Radius = OpticTypeOf(d.code).radius;
    form.HasStudentNumber = d.hasStudentNumber;
    if (d.hasStudentNumber) {
        const StudentNumberSpec& s = d.studentNo;
        // The design's values go in unscaled: O1 plus the first bubble's centre, less one radius.
        // With x0 = 87, sx = 100 and radius 10, x is 177.
        form.StudentNo.NumberPos = Xy(f.x0 + s.sx - s.radius, f.y0 + s.sy - s.radius);
        form.StudentNo.NumberLength = s.length;
        form.StudentNo.Radius = s.radius;
        form.StudentNo.XOffset = s.xOffset;
        form.StudentNo.YOffset = s.yOffset;
    }
    return form;
}

// Appends to `marks` without clearing it, and a failure leaves the entries added so far, so pass a
// fresh one and drop it on false. Shorter text leaves the remaining questions or positions blank.
bool ClassicMarksOf(const ClassicDesign& d, const std::string& answers, const std::string& student, ClassicMarks& marks,
                    std::string& error) {
    if (static_cast<int>(answers.size()) > d.questions) {
        error = std::to_string(answers.size()) + " answers for a sheet of " + std::to_string(d.questions) + " questions";
        return false;
    }
    for (std::size_t q = 0; q < answers.size(); ++q) {
        const char c = answers[q];
        // Tested before the letter becomes an index, as 'O' would otherwise count as option 14.
        if (c == 'O') continue;
        const int option = c - 'A';
        if (option < 0 || option >= d.options) {
            error = "answer " + std::to_string(q + 1) + " '" + std::string(1, c) + "' is not one of the " +
                    std::to_string(d.options) + " options (A.., or O for none)";
            return false;
        }
        // Flat index in question order: with 5 options, B for the third question is 2 * 5 + 1 =
        // 11.
        marks.bubbles.push_back(static_cast<int>(q) * d.options + option);
    }
    if (!student.empty() && student.size() > static_cast<std::size_t>(d.studentNo.length)) {
        error = "the sheet of type " + d.code + " has " + std::to_string(d.studentNo.length) + " student-number positions";
        return false;
    }
    for (std::size_t k = 0; k < student.size(); ++k) {
        if (student[k] < '0' || student[k] > '9') {
            error = "the student number must be digits";
            return false;
        }
        marks.digits.emplace_back(static_cast<int>(k), student[k] - '0');
    }
    return true;
}

// The type, code size and answer bubbles are checked before drawing, but student digits only while
// they are drawn, so a failed page can already hold a picture. Test `ok` before using it.
ClassicPage RenderClassicSheet(const std::string& code, const std::string& qrText, const ClassicMarks& marks,
                               double unit) {
    ClassicPage page;
    const ClassicDesign* d = FindClassicDesign(code);
    if (!d) {
        page.error = "no classic sheet of type '" + code + "'";
        return page;
    }
    const cv::Mat modules = ClassicQrModules(qrText, page.error);
    if (modules.empty()) return page;
    if (modules.rows != kClassicQrModules) {
        page.error = "the QR text '" + qrText + "' needs a larger code than the sheet's place for it";
        return page;
    }
    const std::vector<cv::Point2f> bubbles = CreateBubbleTemplate(code, d->evalSize);
    // The fill loop further down indexes the template unchecked, so a bad index has to stop here.
    for (int index : marks.bubbles) {
        if (index < 0 || index >= static_cast<int>(bubbles.size())) {
            page.error = "bubble " + std::to_string(index) + " is not on the sheet";
            return page;
        }
    }
    const Frame f = FrameOf(*d);
    page.unitPixels = unit;
    page.form = ClassicCatalogEntry(*d);
    page.rgba = cv::Mat(cvRound(f.pageHeight * unit), cvRound(f.pageWidth * unit), CV_8UC4, kPaper);

    for (const auto& o : {page.form.O1, page.form.O2, page.form.O3, page.form.O4}) {
        const double h = kClassicMarkerSide / 2.0;
        // cv::rectangle includes both corner points, hence the - 1: at 2 pixels a unit, a mark
        // centred on 87 covers 146 to 201, which is 56 pixels for 28 units.
        cv::rectangle(page.rgba, cv::Point(cvRound((o[0] - h) * unit), cvRound((o[1] - h) * unit)),
                      cv::Point(cvRound((o[0] + h) * unit) - 1, cvRound((o[1] + h) * unit) - 1), kInk, cv::FILLED);
    }
    for (int y = 0; y < modules.rows; ++y) {
        for (int x = 0; x < modules.cols; ++x) {
            if (!modules.at<uchar>(y, x)) continue;
            // Upside down: module (x, y) lands at (N - 1 - x, N - 1 - y).
            const double px = f.qrX + (kClassicQrModules - 1 - x) * f.module;
            const double py = f.qrY + (kClassicQrModules - 1 - y) * f.module;
            // Both edges are rounded from sheet positions, not from a rounded module size, so
            // neighbouring modules meet without gap or overlap at fractional units too.
            cv::rectangle(page.rgba, cv::Point(cvRound(px * unit), cvRound(py * unit)),
                          cv::Point(cvRound((px + f.module) * unit) - 1, cvRound((py + f.module) * unit) - 1),
                          kInk, cv::FILLED);
        }
    }

    const double scale = EvalScale(*d);
    const double radius = OpticTypeOf(code).radius * scale;
    // Outlines come first so that the filled marks cover them.
    for (const auto& b : bubbles) Circle(page.rgba, EvalToSheet(*d, b), radius, kDropOut, 1, unit);
    // A pencil mark covers its bubble and a little more.
    const double markRadius = radius + kMarkOverfill * scale;
    for (int index : marks.bubbles) Circle(page.rgba, EvalToSheet(*d, bubbles[static_cast<std::size_t>(index)]), markRadius, kInk, -1, unit);
    if (d->hasStudentNumber) {
        const double studentRadius = d->studentNo.radius * scale;
        for (int k = 0; k < d->studentNo.length; ++k) {
            for (const auto& b : StudentBubbles(*d, k)) Circle(page.rgba, EvalToSheet(*d, b), studentRadius, kDropOut, 1, unit);
        }
        for (const auto& [position, digit] : marks.digits) {
            // Has to precede the lookup by digit, which indexes the ten centres unchecked.
            if (position < 0 || position >= d->studentNo.length || digit < 0 || digit > 9) {
                page.error = "student-number bubble " + std::to_string(position) + "/" + std::to_string(digit) + " is not on the sheet";
                return page;
            }
            Circle(page.rgba, EvalToSheet(*d, StudentBubbles(*d, position)[static_cast<std::size_t>(digit)]),
                   studentRadius + kMarkOverfill * scale, kInk, -1, unit);
        }
    }
    const cv::Point2d corners[4] = {{0, 0}, {static_cast<double>(d->evalSize.width), 0}, {0, static_cast<double>(d->evalSize.height)},
                                    {static_cast<double>(d->evalSize.width), static_cast<double>(d->evalSize.height)}};
    // For a vertical design the picture's top-left, top-right, bottom-left and bottom-right fall
    // beside O4, O3, O1 and O2; otherwise beside O1, O4, O2 and O3.
    for (int i = 0; i < 4; ++i) {
        const cv::Point2d s = EvalToSheet(*d, corners[i]);
        page.evalCorners[static_cast<std::size_t>(i)] = cv::Point2f(static_cast<float>(s.x * unit), static_cast<float>(s.y * unit));
    }
    page.ok = true;
    return page;
}

}  // namespace quembry::OpticReads::Print
