/*
 * Reads a Tarsel sheet from a camera frame: the sheet is found by its outline, straightened,
 * located by its corner marks, matched to a layout by its type strips and then measured cell by
 * cell. ReadTarselFrame runs these steps in order and stops at the first that fails, leaving the
 * stage to tell how far it came. Detection rests on ink pictures in which dark pixels are white,
 * examined either for contours or for their share of white. The answer functions work afterwards
 * on the stored answers and the key, matching the two by position.
 */
#include "forms/tarsel/TarselRead.h"

#include "forms/fmt/CellData.h"
#include "framework/utils/AppLogger.h"
#include "omr/detect/CutForm.h"
#include "omr/detect/GaussianThreshold.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace quembry::OpticReads {

using Pleko::Utils::AppLogger;

namespace {

constexpr const char* kTag = "TarselReadModule";

// Drawing writes all four channels, so the fourth value of 255 keeps the strokes opaque.
const cv::Scalar kMagenta(255, 0, 255, 255);
const cv::Scalar kYellow(0, 255, 255, 255);
const cv::Scalar kGreen(0, 255, 0, 255);
const cv::Scalar kRed(255, 0, 0, 255);

// Follows the options A to E (0 to 4). The widest panel has five columns, so this value can't be
// mistaken for a real option cell.
constexpr int kNoMark = 5;

cv::Mat GrayOf(const cv::Mat& rgba) {
    cv::Mat gray;
    cv::cvtColor(rgba, gray, cv::COLOR_BGR2GRAY);
    return gray;
}

// Dark ink becomes white: adaptive threshold of block 75 with the given C, inverted.
cv::Mat InkOfGray(const cv::Mat& grayPart, double c) {
    cv::Mat gray;
    Detect::GaussianThreshold(grayPart, gray, 75, c);
    cv::bitwise_not(gray, gray);
    return gray;
}

// The constant c sets how much darker than its surroundings a pixel must be to count as ink: the
// outline search asks for 70, the cells for 34, the corner marks for 30 and the type strips for
// 25.
cv::Mat InkOf(const cv::Mat& rgba, double c) { return InkOfGray(GrayOf(rgba), c); }

double FillOf(const cv::Mat& ink) {
    return static_cast<double>(cv::countNonZero(ink)) / (static_cast<double>(ink.cols) * ink.rows);
}

// RETR_CCOMP returns the borders of holes as contours too. FindOpticType uses the number of
// contours as a digit, so another retrieval mode or other Canny limits would change the codes it
// reads.
std::vector<std::vector<cv::Point>> EdgeContours(const cv::Mat& ink) {
    cv::Mat edges;
    cv::Canny(ink, edges, 100, 200);
    std::vector<std::vector<cv::Point>> contours;
    cv::findContours(edges, contours, cv::RETR_CCOMP, cv::CHAIN_APPROX_SIMPLE);
    return contours;
}

// The tolerance is 4 percent of the perimeter, so an outline 1000 pixels long may stray 40 pixels
// from its simplified shape. Callers take a result of four points as a quadrilateral.
std::vector<cv::Point2f> Approx(const std::vector<cv::Point>& contour) {
    std::vector<cv::Point2f> points(contour.begin(), contour.end());
    std::vector<cv::Point2f> approx;
    cv::approxPolyDP(points, approx, 0.04 * cv::arcLength(points, true), true);
    return approx;
}

// Guards the cuts made from a picture, since OpenCV throws on a rectangle that reaches outside it.
// The size test also turns away strips and windows that were truncated to nothing.
bool Inside(const cv::Rect& rect, const cv::Mat& picture) {
    return rect.width > 0 && rect.height > 0 && (rect & cv::Rect(0, 0, picture.cols, picture.rows)) == rect;
}

double Distance(const cv::Point2f& a, const cv::Point2f& b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool IsMarked(const cv::Mat& cutMat, const cv::Rect& cell, double threshold) {
    return CellFill(cutMat, cell) > threshold;
}

const char* OptionName(int option) {
    static const char* const names[] = {"A", "B", "C", "D", "E", "O"};
    return names[option >= 0 && option <= kNoMark ? option : kNoMark];
}

// Relies on ReadExamPanels storing a lone kNoMark for a row without marks.
bool HasRealMark(const TarselQuestionAnswer& answer) {
    return !(answer.signed_.size() == 1 && answer.signed_.front() == kNoMark);
}

// The option cell's centre, when the row has that option.
const cv::Point* OptionPoint(const TarselQuestionAnswer& answer, int option) {
    // Both kNoMark and a key option the row lacks, such as E in a four-column panel, end here, so
    // callers draw nothing for them.
    if (option < 0 || option >= static_cast<int>(answer.points.size())) {
        return nullptr;
    }
    return &answer.points[static_cast<std::size_t>(option)];
}

}  // namespace

std::optional<std::vector<cv::Point2f>> FindTarselSheet(const cv::Mat& frame) {
    const auto contours = EdgeContours(InkOf(frame, 70));
    if (contours.size() < 2) {
        return std::nullopt;
    }
    // Areas once, then a stable sort, largest first.
    std::vector<double> areas(contours.size());
    for (std::size_t i = 0; i < contours.size(); ++i) {
        areas[i] = cv::contourArea(contours[i]);
    }
    std::vector<std::size_t> order(contours.size());
    std::iota(order.begin(), order.end(), 0);
    // Of contours with equal areas, the one found first stays in front, which keeps the choice
    // repeatable for the same frame.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return areas[a] > areas[b]; });
    const std::size_t largest = order.front();
    const auto approx = Approx(contours[largest]);
    if (areas[largest] < 5000 || areas[largest] > 300000 || approx.size() != 4) {
        return std::nullopt;
    }
    return approx;
}

// Takes the points in outline order, so p[0]-p[1] and p[1]-p[2] are neighbouring sides, and makes
// the shorter one the left edge. With sides of 200 and 400 the ratio is 0.5 and the cut becomes
// 640 x 320. The order can't tell a sheet from the same sheet turned by 180 degrees; FindRois
// settles that through the corner without a mark.
CutCorners SortCornersForCut(const std::vector<cv::Point2f>& p) {
    const double d01 = Distance(p[1], p[0]);
    const double d12 = Distance(p[2], p[1]);
    if (d01 == 0 && d12 == 0) {
        return {{p[1], p[2], p[0], p[3]}, 0};  // no side to measure: no sheet
    }
    if (d01 < d12) {
        return {{p[0], p[1], p[3], p[2]}, d01 / d12};
    }
    return {{p[1], p[2], p[0], p[3]}, d12 / d01};
}

std::optional<cv::RotatedRect> FindRoi(const cv::Mat& cutMat, const cv::Rect& window) {
    if (!Inside(window, cutMat)) {
        return std::nullopt;
    }
    // The first contour that simplifies to four points wins; its size is not considered.
    for (const auto& contour : EdgeContours(InkOf(cutMat(window), 30))) {
        if (Approx(contour).size() != 4) {
            continue;
        }
        const cv::RotatedRect r = cv::minAreaRect(contour);
        // Contour points count from the window's corner, so the window's position is added to get
        // back to sheet coordinates.
        const cv::Rect b = r.boundingRect();
        return cv::RotatedRect(cv::Point2f(static_cast<float>(b.x + window.x + 10), static_cast<float>(b.y + window.y + 10)),
                               cv::Size2f(static_cast<float>(b.width), static_cast<float>(b.height)), r.angle);
    }
    return std::nullopt;
}

std::array<cv::Rect, 4> CornerWindows(const cv::Mat& cutMat) {
    // One unit is a twelfth of the sheet's height, about one row of cells. A 640 x 420 sheet gives
    // u = 35 and s = 45, so the bottom-right window starts at (585, 365).
    const int u = cutMat.rows / 12;
    AppLogger::Info(kTag, "Unit Size", u);
    const int s = static_cast<int>(1.3 * u);
    const int w = cutMat.cols;
    const int h = cutMat.rows;
    return {cv::Rect(10, 10, s, s), cv::Rect(10, h - s - 10, s, s), cv::Rect(w - s - 10, 10, s, s),
            cv::Rect(w - s - 10, h - s - 10, s, s)};
}

std::optional<cv::Rect> FindRois(const cv::Mat& cutMat) {
    const auto windows = CornerWindows(cutMat);
    // The top-left corner has to be bare. A mark there means the sheet lies the wrong way round or
    // the window caught something else, and the frame is given up before the other three corners
    // are searched.
    if (FindRoi(cutMat, windows[0])) {
        return std::nullopt;
    }
    const auto bl = FindRoi(cutMat, windows[1]);
    const auto tr = FindRoi(cutMat, windows[2]);
    const auto br = FindRoi(cutMat, windows[3]);
    if (!bl || !tr || !br) {
        return std::nullopt;
    }
    const cv::Rect BL = bl->boundingRect();
    const cv::Rect TR = tr->boundingRect();
    const cv::Rect BR = br->boundingRect();
    // Left edge from the bottom-left mark, top from the top-right one, right and bottom from the
    // bottom-right one. With BL.x = 20 and BR spanning 600 to 620, the area is 600 wide.
    return cv::Rect(BL.x, TR.y, std::abs(BL.x - (BR.x + BR.width)), std::abs(TR.y - (BR.y + BR.height)));
}

std::string FindOpticType(const cv::Mat& cutMat, const cv::Rect& area) {
    // With twelve rows in the area, this is half a row. For an area 480 high, a = 20, and the
    // first strip lies 51 pixels below the top, 40 wide and 4 high.
    const int a = area.height / 24;
    std::string code;
    for (int k = 2; k <= 10; ++k) {
        const cv::Rect strip(area.x, static_cast<int>(area.y + a * k + 0.58 * a), 2 * a, static_cast<int>(0.2 * a));
        // Below a height of 120, a is under 5 and the strip's height truncates to 0, so the code
        // comes back empty and no layout matches.
        if (!Inside(strip, cutMat)) {
            return {};
        }
        code += std::to_string(EdgeContours(InkOf(cutMat(strip), 25)).size());
    }
    return code;
}

// The cell is cut out before it is turned grey, so ink in neighbouring cells has no influence on
// its threshold. The cell has to lie inside the picture.
double CellFill(const cv::Mat& cutMat, const cv::Rect& cell) { return FillOf(InkOf(cutMat(cell), 34)); }

// Truncating both position and size keeps the last cell inside the picture: with 17 columns in 640
// pixels a unit is 37.65, so column 16 starts at 602 and is 37 wide, ending at 639.
cv::Rect CellRect(int x, int y, const cv::Size2d& unitSize) {
    return {static_cast<int>(x * unitSize.width), static_cast<int>(y * unitSize.height),
            static_cast<int>(unitSize.width), static_cast<int>(unitSize.height)};
}

cv::Point CellCentre(const cv::Rect& cell) { return {cell.x + cell.width / 2, cell.y + cell.height / 2}; }

int ReadExamId(cv::Mat& cutMat, const TarselExamIdPanel& panel, const cv::Size2d& unitSize) {
    std::string bits;
    for (int c = 0; c < panel.cols; ++c) {
        const cv::Rect cell = CellRect(panel.x + c, panel.y, unitSize);
        if (IsMarked(cutMat, cell, 0.45)) {
            bits += '1';
            // The cell is circled only after it has been measured, and the radius of a third of a
            // cell keeps the stroke out of the next one.
            cv::circle(cutMat, CellCentre(cell), static_cast<int>(unitSize.width / 3), kMagenta, 2);
        } else {
            bits += '0';
        }
    }
    int value = 0;
    // Walking from the last column back makes the first one the lowest bit: marks in the first and
    // third columns alone give 1 + 4 = 5 and the identifier 100005. A row without marks gives
    // exactly 100000, which ReadTarselFrame takes as no identifier.
    for (auto it = bits.rbegin(); it != bits.rend(); ++it) {
        value = value * 2 + (*it == '1' ? 1 : 0);
    }
    const int examId = value + 100000;
    AppLogger::Warning(kTag, "ExamId int", examId);
    return examId;
}

std::optional<std::string> ReadStudentNumber(cv::Mat& cutMat, const TarselStudentNoPanel& panel,
                                             const cv::Size2d& unitSize) {
    std::vector<std::vector<int>> marks(static_cast<std::size_t>(std::max(0, panel.cols)));
    for (int c = 0; c < panel.cols; ++c) {
        for (int r = 0; r < panel.rows; ++r) {
            const cv::Rect cell = CellRect(panel.x + c, panel.y + r, unitSize);
            if (IsMarked(cutMat, cell, 0.35)) {
                // The row index is itself the digit, so the panel's first row stands for 0.
                marks[static_cast<std::size_t>(c)].push_back(r);
                cv::circle(cutMat, CellCentre(cell), static_cast<int>(unitSize.width / 2), kYellow, 3);
            }
        }
        // Two marks in one column leave the digit undecided, so the whole number is given up.
        // Circles drawn up to then stay on the picture.
        if (marks[static_cast<std::size_t>(c)].size() > 1) {
            AppLogger::Warning(kTag, "STUDENT NO", "null");
            return std::nullopt;
        }
    }
    std::string number;
    for (const auto& column : marks) {
        // An unmarked column adds no character: marks 4, none, 0, 7 give "407". With no marks at
        // all the result is an empty string, which is still a value and not the nullopt of a
        // double mark.
        if (!column.empty()) {
            number += std::to_string(column.front());
        }
    }
    const cv::Rect topLeft = CellRect(panel.x, panel.y, unitSize);
    // putText takes the text's bottom-left corner, so the number stands above the panel, in row 0,
    // where no layout has cells to read.
    cv::putText(cutMat, number, topLeft.tl(), cv::FONT_HERSHEY_SIMPLEX, 0.8, kYellow, 2);
    AppLogger::Warning(kTag, "STUDENT NO", number);
    return number;
}

std::vector<TarselQuestionAnswer> ReadExamPanels(const cv::Mat& cutMat, const std::vector<TarselExamPanel>& panels,
                                                 const cv::Size2d& unitSize) {
    int count = 0;
    for (const auto& panel : panels) {
        count += panel.rows;
    }
    AppLogger::Warning(kTag, "QUESTION COUNT", count);
    // Nothing is drawn while the panels are read, and the grey of a cell cut from the grey picture
    // is the grey of the cell: the picture is turned grey once.
    const cv::Mat gray = GrayOf(cutMat);
    std::vector<TarselQuestionAnswer> answers;
    for (const auto& panel : panels) {
        // Questions run down one panel before the next begins, so with ten rows each, the third
        // row of the second panel is answer 12 counting from 0. The key's characters are matched
        // by this index.
        for (int r = 0; r < panel.rows; ++r) {
            TarselQuestionAnswer answer;
            answer.radius = static_cast<int>(unitSize.width / 3);
            for (int c = 0; c < panel.cols; ++c) {
                const cv::Rect cell = CellRect(panel.x + c, panel.y + r, unitSize);
                answer.points.push_back(CellCentre(cell));
                if (FillOf(InkOfGray(gray(cell), 34)) > 0.35) {
                    answer.signed_.push_back(c);
                }
            }
            // Every answer leaves here with at least one entry, and real marks are distinct
            // columns in ascending order. HasRealMark and AnswerCharacters depend on both.
            if (answer.signed_.empty()) {
                answer.signed_.push_back(kNoMark);
            }
            answers.push_back(std::move(answer));
        }
    }
    return answers;
}

std::vector<int> KeyOptions(const std::string& key) {
    std::vector<int> options;
    // Each decoded character stands for one question, so a letter of several bytes still takes a
    // single place. "aC?" becomes 0, 2, 5.
    for (const char32_t ch : DecodeUtf8Lenient(key)) {
        const char32_t upper = (ch >= U'a' && ch <= U'z') ? ch - U'a' + U'A' : ch;
        options.push_back(upper >= U'A' && upper <= U'E' ? static_cast<int>(upper - U'A') : kNoMark);
    }
    return options;
}

std::string AnswerCharacters(const std::vector<TarselQuestionAnswer>& answers, const std::string& key) {
    const std::vector<int> keyOptions = KeyOptions(key);
    std::string characters;
    for (std::size_t i = 0; i < keyOptions.size() && i < answers.size(); ++i) {
        const auto& marks = answers[i].signed_;
        int option = kNoMark;
        if (marks.size() == 1) {
            option = marks.front();
        } else {
            // Two or more marks can't yield the key's option: the marks are distinct, so at least
            // one differs, and the last of those is kept. With key B, marks B and D give D.
            for (const int mark : marks) {
                if (mark != keyOptions[i]) {
                    option = mark;
                }
            }
        }
        characters += OptionName(option);
    }
    return characters;
}

void DrawMarkedCells(cv::Mat& markedMat, const std::vector<TarselQuestionAnswer>& answers, const std::string& key) {
    const std::size_t count = std::min(KeyOptions(key).size(), answers.size());
    for (std::size_t i = 0; i < count; ++i) {
        for (const int mark : answers[i].signed_) {
            if (const cv::Point* point = OptionPoint(answers[i], mark)) {
                cv::circle(markedMat, *point, answers[i].radius, kYellow, 2);
            }
        }
    }
}

cv::Mat DrawExamResult(const cv::Mat& cutMat, const std::vector<TarselQuestionAnswer>& answers,
                       const std::string& key) {
    // Drawing on a copy keeps the caller's picture free of colours, so the result can be drawn
    // again from it.
    cv::Mat result = cutMat.clone();
    const std::vector<int> keyOptions = KeyOptions(key);
    for (std::size_t i = 0; i < keyOptions.size() && i < answers.size(); ++i) {
        const TarselQuestionAnswer& answer = answers[i];
        // Null when the key has no option here or the row has no such cell; outlineKey then draws
        // nothing.
        const cv::Point* keyPoint = OptionPoint(answer, keyOptions[i]);
        const auto outlineKey = [&] {
            if (keyPoint) cv::circle(result, *keyPoint, answer.radius, kGreen, 3);
        };
        if (!HasRealMark(answer)) {
            outlineKey();
        } else if (answer.signed_.size() == 1) {
            // Never null here: a lone mark that passed HasRealMark is a column of this row, and
            // each column has its point.
            const cv::Point* markPoint = OptionPoint(answer, answer.signed_.front());
            if (answer.signed_.front() == keyOptions[i]) {
                cv::circle(result, *markPoint, answer.radius, kGreen, cv::FILLED);
            } else {
                cv::circle(result, *markPoint, answer.radius, kRed, cv::FILLED);
                outlineKey();
            }
        } else {
            for (const int mark : answer.signed_) {
                if (mark == keyOptions[i]) {
                    // With key B and marks A and B, A is filled red and B only outlined, so a
                    // double mark never gets the green fill of a right answer.
                    outlineKey();
                } else {
                    cv::circle(result, *OptionPoint(answer, mark), answer.radius, kRed, cv::FILLED);
                }
            }
        }
    }
    return result;
}

// Everything after the outline works on straightened copies; the frame itself isn't drawn on. The
// returned form points into `forms`, which has to outlive the result.
TarselFrameRead ReadTarselFrame(const cv::Mat& processMat, const TarselForms& forms) {
    TarselFrameRead read;
    if (processMat.empty() || processMat.type() != CV_8UC4) {
        return read;
    }
    const auto outline = FindTarselSheet(processMat);
    if (!outline) {
        return read;
    }
    const CutCorners corners = SortCornersForCut(*outline);
    // Ensures the resized sheet is at least 12 pixels high; below that, the unit in CornerWindows
    // would be 0 and its windows empty. It also stops a ratio of 0.
    if (640 * corners.ratio < 12) {
        return read;
    }
    cv::Mat cutMat;
    cv::resize(Detect::CutForm(processMat, corners.points), cutMat,
               cv::Size(640, static_cast<int>(640 * corners.ratio)));

    // The stage is set before the step it names, so each early return reports the step that
    // failed.
    read.stage = TarselFrameRead::Stage::NoCornerMarks;
    const auto area = FindRois(cutMat);
    if (!area || !Inside(*area, cutMat)) {
        return read;
    }

    read.stage = TarselFrameRead::Stage::UnknownType;
    read.opticType = FindOpticType(cutMat, *area);
    AppLogger::Warning(kTag, "OPTIC ID", read.opticType);
    read.form = FindTarselForm(forms, read.opticType);
    if (!read.form) {
        return read;
    }

    // The height follows from the column count so that cells come out nearly square: 17 columns
    // give 640 x 451 and a unit of about 37.65 x 37.58.
    cv::resize(cutMat(*area), read.cutMat, cv::Size(640, static_cast<int>(640.0 * 12 / read.form->cols)));
    read.unitSize = cv::Size2d(static_cast<double>(read.cutMat.cols) / read.form->cols, read.cutMat.rows / 12.0);
    AppLogger::Warning(kTag, "UNITSIZE", read.unitSize.width, "X", read.unitSize.height);

    AppLogger::Warning(kTag, "UNITSIZE", read.unitSize.width, "X", read.unitSize.height);
    // The identifier is read first, before ReadStudentNumber draws its wider circles, which can
    // reach from row 10 into the identifier row. Exam panels start at column 7 and the student
    // number ends at column 5, so those circles don't disturb the answers.
    read.examId = ReadExamId(read.cutMat, read.form->ExamIdPanel(), read.unitSize);
    if (read.examId <= 100000) {
        read.stage = TarselFrameRead::Stage::NoExamId;
        read.cutMat.release();
        return read;
    }
    // A missing student number doesn't fail the frame: the stage still becomes Read and the caller
    // finds no value here.
    read.studentNumber = ReadStudentNumber(read.cutMat, read.form->StudentNoPanel(), read.unitSize);
    read.answers = ReadExamPanels(read.cutMat, read.form->ExamPanels(), read.unitSize);
    read.stage = TarselFrameRead::Stage::Read;
    return read;
}

const char* StageName(TarselFrameRead::Stage stage) {
    switch (stage) {
        case TarselFrameRead::Stage::NoSheet: return "no sheet";
        case TarselFrameRead::Stage::NoCornerMarks: return "no corner marks";
        case TarselFrameRead::Stage::UnknownType: return "unknown type code";
        case TarselFrameRead::Stage::NoExamId: return "no identifier bits";
        case TarselFrameRead::Stage::Read: return "read";
    }
    return "";
}

}  // namespace quembry::OpticReads
