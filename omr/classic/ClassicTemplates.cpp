/*
 * Holds the table of classic sheet designs and works out where the centres of their answer bubbles
 * lie. CreateBubbleTemplate is the way in: some codes use fixed coordinates, as blocks or as
 * bands, and the others get a grid computed from their design and the bubble radius of their optic
 * type. In both cases the points come out question by question with the options of a question
 * together, so a point's index tells its question and option. An empty result means there is no
 * template for the code and size.
 */
#include "omr/classic/ClassicTemplates.h"

#include "framework/utils/AppLogger.h"
#include "omr/classic/OpticTypes.h"

#include <algorithm>
#include <cmath>

namespace quembry::OpticReads {
namespace {

using Pleko::Utils::AppLogger;

constexpr const char* kTag = "OMRUtilsOriginal";
constexpr double kMargin = 20;

// Questions run to the right from x0, options upwards from yb (measured from the picture's bottom).
struct Block {
    int questions;
    int options;
    double x0, dx, yb, dy;
};

// Limits coordinates to hundredths, so 238.666 becomes 238.67.
float Round2(double v) { return static_cast<float>(std::round(v * 100.0) / 100.0); }

// Turns distances from the bottom into picture rows. In a picture 480 high, a block with x0 268,
// yb 65 and steps of 37 starts at (268, 415); its next option is at (268, 378) and its next
// question at (305, 415).
void AddBlocks(const std::vector<Block>& blocks, int rows, std::vector<cv::Point2f>& out) {
    for (const Block& b : blocks) {
        for (int q = 0; q < b.questions; ++q) {
            for (int o = 0; o < b.options; ++o) {
                out.emplace_back(Round2(b.x0 + q * b.dx), Round2(rows - b.yb - o * b.dy));
            }
        }
    }
}

// Blocks that differ only in their distance from the bottom; questions run through them in the
// order of `yb`.
std::vector<Block> Repeated(int questions, int options, double x0, double dx, const std::vector<double>& yb, double dy) {
    std::vector<Block> blocks;
    for (double y : yb) blocks.push_back({questions, options, x0, dx, y, dy});
    return blocks;
}

// Left edge of the answer blocks: right of the student number when the sheet has one.
double AnswerLeft(const ClassicDesign& d, int radius, double pitch) {
    if (d.studentNo.length == 0) return kMargin + radius;
    // Leaves one pitch between the last digit column's edge and the first bubble's edge. With sx
    // 28, 10 digits, radius 8 and a pitch of 20.8 the result is 28 + 187.2 + 8 + 20.8 + 8 = 252.
    return d.studentNo.sx + (d.studentNo.length - 1) * d.studentNo.xOffset + d.studentNo.radius + pitch + radius;
}

// The pitch of a type's own layout: two and a half radii and then some, never less than a
// diameter and four pixels.
double PitchOf(int radius) { return std::round(std::max(2.6 * radius, 2.0 * radius + 4) * 10) / 10; }

// Spreads the questions over as few blocks as the width allows and evens out their lengths. At
// width 640, radius 8, pitch 20.8 and x0 28 a row holds 29, so 45 questions need two blocks, of 23
// and 22. The design must have at least one question.
std::vector<Block> BlocksAt(const ClassicDesign& d, int r, double pitch) {
    const double x0 = AnswerLeft(d, r, pitch);
    // At least one question a row, even if the width has no room, since the next line divides by
    // it.
    const int perRow = std::max(1, static_cast<int>(std::floor((d.evalSize.width - kMargin - r - x0) / pitch)) + 1);
    const int count = (d.questions + perRow - 1) / perRow;
    const int perBlock = (d.questions + count - 1) / count;
    // From the lowest bubble's bottom edge to the highest one's top edge, plus one radius as the
    // gap to the next block.
    const double blockHeight = (d.options - 1) * pitch + 2 * r + r;
    std::vector<Block> blocks;
    for (int b = 0, left = d.questions; b < count; ++b, left -= perBlock) {
        blocks.push_back({std::min(perBlock, left), d.options, x0, pitch, kMargin + r + b * blockHeight, pitch});
    }
    return blocks;
}

// Blocks of equal size, stacked from the bottom up, filling the picture's width; the pitch
// shrinks until the blocks fit the picture's height.
std::vector<Block> OwnBlocks(const ClassicDesign& d) {
    const int r = OpticTypeOf(d.code).radius;
    double pitch = PitchOf(r);
    std::vector<Block> blocks = BlocksAt(d, r, pitch);
    // Stops before neighbouring bubbles come closer than two pixels, even if the blocks still do
    // not fit. For radius 8 the pitch can go from 20.8 to 19.8 and 18.8, but not on to 17.86.
    while (pitch * 0.95 >= 2.0 * r + 2) {
        const Block& top = blocks.back();
        if (top.yb + (top.options - 1) * top.dy + r <= d.evalSize.height - kMargin) break;
        pitch = std::round(pitch * 0.95 * 10) / 10;
        // A smaller pitch also fits more questions in a row, so the blocks are divided anew and
        // not just squeezed.
        blocks = BlocksAt(d, r, pitch);
    }
    return blocks;
}

// Columns of bubbles across the picture in horizontal bands; within a band column by column,
// from the bottom upwards within a column.
void AddBands(double xStart, double xStep, double xEnd, int bands, double bandHeight, double yStart, double yStep,
              std::vector<cv::Point2f>& out) {
    // Band 0 is the lowest, and later bands lie above it. The number of columns and of bubbles in
    // a column follows from the limits, so changing a step or an edge can change how many
    // questions result.
    for (int band = 0; band < bands; ++band) {
        const double bottom = yStart - band * bandHeight;
        for (int c = 0; xStart + c * xStep <= xEnd; ++c) {
            for (int k = 0; k * yStep < bandHeight; ++k) {
                out.emplace_back(Round2(xStart + c * xStep), Round2(bottom - k * yStep));
            }
        }
    }
}

// Uses the same radius and pitch rule as the answers, so digits and answers share one spacing. The
// code is given as a number, so a leading zero would be lost in the lookup.
StudentNumberSpec OwnStudentNumber(int code) {
    const int r = OpticTypeOf(std::to_string(code)).radius;
    const double pitch = PitchOf(r);
    return {static_cast<int>(kMargin) + r, static_cast<int>(kMargin) + r, 10, r, pitch, pitch};
}

ClassicDesign Design(std::string code, int questions, int options) {
    ClassicDesign d;
    d.code = std::move(code);
    d.questions = questions;
    d.options = options;
    // Reads d.code because the parameter has been moved from by now.
    d.isVertical = OpticTypeOf(d.code).constant.find("DIKEY") != std::string_view::npos;
    return d;
}

ClassicDesign WithStudentNumber(ClassicDesign d, cv::Size size, StudentNumberSpec number) {
    d.hasStudentNumber = true;
    d.evalSize = size;
    d.studentNo = number;
    return d;
}

// Each code appears once; FindClassicDesign would return only the first of two equal ones.
std::vector<ClassicDesign> MakeDesigns() {
    std::vector<ClassicDesign> all = {
        Design("01", 20, 5),  Design("02", 30, 5),  Design("04", 40, 5),  Design("05", 45, 5),
        WithStudentNumber(Design("06", 75, 5), {760, 400}, {18, 27, 8, 8, 17, 22}),
        WithStudentNumber(Design("08", 80, 5), {640, 380}, {12, 20, 9, 7, 17.8, 17.6}),
        Design("09", 100, 5), Design("11", 20, 4),  Design("12", 30, 4),  Design("21", 20, 5),
        Design("22", 30, 5),  Design("31", 20, 4),  Design("32", 30, 4),  Design("33", 20, 5),
        Design("34", 20, 4),  Design("35", 10, 5),  Design("36", 10, 4),  Design("37", 40, 4),
        Design("38", 50, 4),
        WithStudentNumber(Design("39", 40, 4), {740, 540}, {200, 296, 8, 10, 26.9, 22}),
        WithStudentNumber(Design("40", 120, 4), {820, 700}, {66, 500, 10, 8, 24.5, 19}),
        Design("55", 100, 5),
        WithStudentNumber(Design("56", 120, 5), {640, 380}, {12, 20, 5, 5, 17.8, 17.6}),
        WithStudentNumber(Design("57", 120, 5), {640, 380}, {12, 20, 5, 7, 17.8, 17.6}),
        Design("58", 200, 5), Design("59", 120, 4), Design("60", 160, 5), Design("70", 125, 5),
        Design("71", 160, 5), Design("72", 100, 4), Design("73", 100, 5), Design("74", 15, 4),
        Design("75", 15, 5),  Design("76", 15, 4),  Design("78", 15, 3),  Design("79", 60, 3),
        Design("80", 75, 4),  Design("81", 120, 4), Design("82", 120, 4),
        // The bands fill the whole picture: no room is left for a student number.
        WithStudentNumber(Design("83", 120, 5), {640, 380}, {}),
        Design("84", 75, 3),  Design("85", 160, 5), Design("86", 90, 4),  Design("87", 120, 5),
        Design("89", 10, 4),  Design("92", 24, 5),  Design("93", 24, 4),
        WithStudentNumber(Design("94", 90, 4), {800, 480}, OwnStudentNumber(94)),
        WithStudentNumber(Design("95", 120, 5), {840, 600}, OwnStudentNumber(95)),
        WithStudentNumber(Design("96", 166, 5), {840, 720}, {75, 579, 10, 4, 19, 14}),
    };
    return all;
}

}  // namespace

// Built on the first call and kept for the rest of the program, so references and pointers into it
// stay valid.
const std::vector<ClassicDesign>& ClassicDesigns() {
    static const std::vector<ClassicDesign> designs = MakeDesigns();
    return designs;
}

// Returns null for an unknown code; otherwise a pointer into the shared table, which the caller
// does not own.
const ClassicDesign* FindClassicDesign(const std::string& code) {
    const auto& all = ClassicDesigns();
    const auto it = std::find_if(all.begin(), all.end(), [&](const ClassicDesign& d) { return d.code == code; });
    return it == all.end() ? nullptr : &*it;
}

std::vector<cv::Point2f> CreateBubbleTemplate(const std::string& code, cv::Size size) {
    std::vector<cv::Point2f> points;
    const OpticType type = OpticTypeOf(code);
    if (type.kind == TemplateKind::None) return points;
    // The coordinates of these types hold for one picture size only, so another size gets no
    // template.
    if (type.kind == TemplateKind::FrameOnly && size != cv::Size(640, 480)) return points;
    const int rows = size.height;
    const double width = size.width;
    // The codes with fixed coordinates are tested first, so they win over the computed grid
    // although most of them have a design as well.
    if (code == "76") {
        AppLogger::Info(kTag, "15 questions template with 4 options...");
        AddBlocks({{10, 4, 268, 37, 65, 37}, {5, 4, 268, 37, 296, 37}}, rows, points);
    } else if (code == "40") {
        AppLogger::Info(kTag, "120_deneme questions template with 4 options...");
        AddBlocks(Repeated(30, 4, 66, 24.5, {228, 355, 480, 605}, 24.6), rows, points);
    } else if (code == "39") {
        AppLogger::Info(kTag, "40 questions template...");
        AddBlocks(Repeated(20, 4, 200, 26.9, {270, 412}, 27.4), rows, points);
    } else if (code == "96") {
        AppLogger::Info(kTag, "Generating ", size.width, "x", size.height);
        AddBlocks({{40, 5, 75, 19, 158, 19}, {40, 5, 75, 19, 273, 19}, {6, 5, 75, 19, 388, 19},
                   {40, 5, 75, 19, 504, 19}, {40, 5, 75, 19, 618, 19}},
                  rows, points);
    } else if (code == "06") {
        AppLogger::Info(kTag, "Generating ", size.width, "x", size.height);
        // At 760 by 400 the columns run from 175 to 735, which makes 25, and each band is 107.33
        // high, which makes 5 bubbles a column: 3 bands of 25 questions give the design's 75.
        AddBands(175, 22.75, width - 25, 3, (rows - 78) / 3.0, rows - 73, 22, points);
    } else if (code == "56" || code == "57" || code == "83") {
        AppLogger::Info(kTag, "Generating ", size.width, "x", size.height);
        // At 640 by 380 this gives 30 columns of 5 in each of 4 bands, so 120 questions.
        AddBands(106, 17.8, width - 10, 4, (rows - 48) / 4.0, rows - 43, 17.6, points);
    } else if (code == "08") {
        AppLogger::Info(kTag, "Generating ", size.width, "x", size.height);
        AddBands(196, 17.8, width - 100, 4, (rows - 48) / 4.0, rows - 43, 17.6, points);
    } else if (const ClassicDesign* design = FindClassicDesign(code)) {
        AppLogger::Info(kTag, design->questions, " questions template with ", design->options, " options...");
        // The grid is fitted to the design's evalSize; of the requested size only the height
        // matters, for measuring from the bottom.
        AddBlocks(OwnBlocks(*design), rows, points);
    }
    return points;
}

}  // namespace quembry::OpticReads
