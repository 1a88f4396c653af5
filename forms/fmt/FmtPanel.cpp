/*
 * Builds a panel from one template line and reads the marks of a sheet from it. FromLine places
 * the panel on the form grid and fills a matrix with one element per cell: grid row, grid column,
 * cell value, marked flag, an element left at zero, and the mark's centre x and y. SetMarkedCells
 * copies flags and centres from the sheet's grid and has to run before either reader.
 * GetPanelResult makes text from the marks, ReadExamPanel compares them with the key, and both go
 * through Cell so the panel's direction matters in one place.
 */
#include "forms/fmt/FmtPanel.h"

#include "forms/fmt/CellData.h"
#include "forms/fmt/FmtText.h"
#include "forms/qr/FormsLog.h"

#include <algorithm>
#include <limits>
#include <sstream>

namespace quembry::OpticReads {
namespace {

using Cell7 = cv::Vec<double, 7>;

// A panel larger than this on either side is no form we print; refusing it keeps a hostile
// template from allocating gigabytes.
constexpr std::int64_t kMaxPanelSide = 500;

bool FitsInt(std::int64_t v) {
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

std::string DumpPanelMat(const cv::Mat& m) {
    std::ostringstream out;
    for (int r = 0; r < m.rows; ++r) {
        for (int c = 0; c < m.cols; ++c) {
            const auto& e = m.at<Cell7>(r, c);
            out << (c ? " " : "") << "[" << e[0] << "," << e[1] << "," << e[2] << "]";
        }
        out << "\n";
    }
    return out.str();
}

// Returns the first non-empty part between "_L_" markers: both "STATE_L_X" and "_L_STATE" give
// "STATE". A name made only of markers gives an empty string.
std::string PanelNameOf(const std::string& name) {
    const std::string marker = "_L_";
    if (name.find(marker) == std::string::npos) return name;
    std::size_t start = 0;
    // `start` may equal the size when the name ends in a marker; substr then returns an empty part
    // and the loop ends.
    while (start <= name.size()) {
        const auto end = name.find(marker, start);
        const std::string part = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!part.empty()) return part;
        if (end == std::string::npos) break;
        start = end + marker.size();
    }
    return "";
}

}  // namespace

// Each failure sets `error` and returns none, so a half-built panel never gets out. The checks run
// before the matrix is allocated, since its size comes from the template.
std::optional<FmtPanel> FmtPanel::FromLine(const std::string& line, FmtRefType refType, int gridWidth,
                                           int gridHeight, std::string& error) {
    const std::vector<std::string> fields = SplitText(line, '=');
    const auto tag = FindTag(line, 0);
    if (fields.size() < 7) {
        error = "panel line has fewer than 7 fields: " + line;
        return std::nullopt;
    }
    if (!tag) {
        error = "panel line has no name tag: " + line;
        return std::nullopt;
    }
    FmtPanel p;
    p.name = tag->text;
    p.panelName = PanelNameOf(p.name);
    Forms::FormsLog(Forms::LogLevel::Error, "FMT", "PANEL ENUM:" + p.panelName);
    // Any text other than "K" counts as H, and on the next line any text other than "D" counts as
    // Y.
    p.panelRefType = fields[4] == "K" ? FmtPanelRefType::K : FmtPanelRefType::H;
    p.directionType = fields[5] == "D" ? PanelDirectionType::D : PanelDirectionType::Y;
    auto cells = DecodeUtf8(fields[6]);
    if (!cells) {
        error = "panel " + p.name + " has cell characters that are not UTF-8";
        return std::nullopt;
    }
    p.cellData = std::move(*cells);
    // The reversal has to come before the values are worked out, because a digit's value depends
    // on the character before it.
    if (refType == FmtRefType::T && p.panelRefType == FmtPanelRefType::H) {
        std::reverse(p.cellData.begin(), p.cellData.end());
    }

    const std::int64_t r1 = ReadNumber(fields[0]);
    const std::int64_t r2 = ReadNumber(fields[1]);
    const std::int64_t c1 = ReadNumber(fields[2]);
    const std::int64_t c2 = ReadNumber(fields[3]);
    // The arithmetic stays in 64 bits until size and position have been checked; only then is it
    // narrowed to int for the rectangle.
    const std::int64_t w = gridWidth;
    const std::int64_t h = gridHeight;
    std::int64_t x = 0;
    std::int64_t y = 0;
    if (refType == FmtRefType::D) {
        // Rows 3 to 22 and columns 5 to 9 give x = 3, y = 2, width 5 and height 20. Row 1 is thus
        // grid row 0, and column 2 is grid column 0.
        x = std::min(c1, c2) - 2;
        y = std::min(r1, r2) - 1;
    } else {
        // Here the numbers count from the far edges. On a grid 40 wide and 60 high, the same rows
        // and columns give x = min(35, 31) - 1 = 30 and y = min(57, 38) = 38.
        x = std::min(w - c1, w - c2) - 1;
        y = std::min(h - r1, h - r2);
    }
    // Both ends belong to the panel, hence the + 1, and they may be given in either order.
    const std::int64_t width = (c1 > c2 ? c1 - c2 : c2 - c1) + 1;
    const std::int64_t height = (r1 > r2 ? r1 - r2 : r2 - r1) + 1;
    if (width > kMaxPanelSide || height > kMaxPanelSide || !FitsInt(x) || !FitsInt(y)) {
        error = "panel " + p.name + " is larger than a form can be";
        return std::nullopt;
    }
    p.panelRect = cv::Rect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(width), static_cast<int>(height));
    // The characters label the cells within one line: across the columns for Y, down the rows for
    // D. A Y panel 5 wide and 20 high needs 5 characters; extra ones are ignored.
    const auto along = static_cast<std::size_t>(p.directionType == PanelDirectionType::Y ? width : height);
    if (p.cellData.size() < along) {
        error = "panel " + p.name + " has " + std::to_string(p.cellData.size()) + " cell characters for " +
                std::to_string(along) + " cells";
        return std::nullopt;
    }

    std::vector<std::int32_t> values(along);
    for (std::size_t i = 0; i < along; ++i) {
        const char32_t c = p.cellData[i];
        // Looks at the neighbouring character, not the position: "1234567890" gives 101 to 109 and
        // then 110 for the 0, while a 0 at the start gives 100.
        const bool afterNine = i > 0 && p.cellData[i - 1] == U'9';
        if (c >= U'0' && c <= U'9') {
            values[i] = (afterNine ? 110 : 100) + static_cast<std::int32_t>(c - U'0');
            continue;
        }
        const auto v = CellValue(c);
        if (!v) {
            error = "panel " + p.name + " has the cell character '" + EncodeUtf8(c) + "' that has no value";
            return std::nullopt;
        }
        values[i] = *v;
    }

    p.panelMat = cv::Mat(static_cast<int>(height), static_cast<int>(width), CV_64FC(7), cv::Scalar::all(0));
    if (p.IsExamPanel()) {
        // One question per line, so a Y panel 5 wide and 20 high has 20 questions with 5 options
        // each.
        p.questionLength = p.directionType == PanelDirectionType::Y ? p.panelMat.rows : p.panelMat.cols;
        Forms::FormsLog(Forms::LogLevel::Warning, "FMT", "FMT PANEL " + p.name + " " + std::to_string(p.questionLength));
    }
    for (int row = 0; row < p.panelMat.rows; ++row) {
        for (int col = 0; col < p.panelMat.cols; ++col) {
            auto& e = p.panelMat.at<Cell7>(row, col);
            e[0] = static_cast<double>(y + row);
            e[1] = static_cast<double>(x + col);
            // Every line repeats the same values, indexed by column for Y and by row for D. The
            // elements after this one keep the zero from allocation, which means unmarked.
            e[2] = values[static_cast<std::size_t>(p.directionType == PanelDirectionType::Y ? col : row)];
        }
    }
    // Checked first so that the dump of the whole matrix is not built when nobody will see it.
    if (Forms::FormsLogEnabled()) {
        Forms::FormsLog(Forms::LogLevel::Warning, "FMT", p.name + ":\n" + DumpPanelMat(p.panelMat));
    }
    return p;
}

bool FmtPanel::IsExamPanel() const { return name.find("EXAM") != std::string::npos; }

int FmtPanel::LineCount() const { return directionType == PanelDirectionType::Y ? panelMat.rows : panelMat.cols; }

int FmtPanel::LineLength() const { return directionType == PanelDirectionType::Y ? panelMat.cols : panelMat.rows; }

const cv::Vec<double, 7>& FmtPanel::Cell(int line, int index) const {
    // Turns line and position into row and column: for Y the line is the row, for D it is the
    // column.
    return directionType == PanelDirectionType::Y ? panelMat.at<Cell7>(line, index) : panelMat.at<Cell7>(index, line);
}

void FmtPanel::SetMarkedCells(const cv::Mat& cells) {
    if (cells.empty() || panelMat.empty()) return;
    // Only the part of the panel that lies on the grid can hold marks.
    const cv::Rect onGrid = panelRect & cv::Rect(0, 0, cells.cols, cells.rows);
    for (int gy = onGrid.y; gy < onGrid.y + onGrid.height; ++gy) {
        for (int gx = onGrid.x; gx < onGrid.x + onGrid.width; ++gx) {
            const auto& mark = cells.at<cv::Vec3d>(gy, gx);
            if (mark[0] != 1.0) continue;
            // The matrix starts at the panel's own corner. With panelRect.x at -1, grid column 0
            // belongs in matrix column 1, and matrix column 0 lies off the grid.
            auto& e = panelMat.at<Cell7>(gy - panelRect.y, gx - panelRect.x);
            e[3] = 1.0;
            e[5] = mark[1];
            e[6] = mark[2];
        }
    }
}

std::string FmtPanel::GetPanelResult() {
    isMissingMarks = false;
    markedCells.clear();
    std::u32string result;
    const bool exam = IsExamPanel();
    for (int line = 0; line < LineCount(); ++line) {
        auto& points = markedCells[line];
        int marks = 0;
        for (int i = 0; i < LineLength(); ++i) {
            const auto& e = Cell(line, i);
            if (e[3] != 1.0) continue;
            ++marks;
            if (const auto c = CellCharacter(static_cast<std::int32_t>(e[2]))) result.push_back(*c);
            points.emplace_back(e[5], e[6]);
        }
        // Two marks in one line make the whole panel unreadable, not just that line. The text is
        // emptied, while markedCells keeps the centres collected up to this point.
        if (marks >= 2) {
            isMissingMarks = true;
            panelResult.clear();
            return "";
        }
        // An unmarked line becomes a space so later characters keep their distance: A, nothing, B
        // reads "A B". Exam panels skip it, so their text closes up.
        if (marks == 0 && !exam) result.push_back(U' ');
    }
    result = TrimSpaces(result);
    if (!result.empty() && !exam && name.find("_L_") != std::string::npos) {
        // Reversed as code points, before encoding, so letters of several bytes stay whole.
        std::reverse(result.begin(), result.end());
    }
    panelResult = EncodeUtf8(result);
    // A panel with no readable text is reported through the same flag as one with double marks.
    isMissingMarks = result.empty();
    return panelResult;
}

// A question is a line of the panel: a row when the panel reads by rows (Y), a column when
// it reads by columns (D), the same lines the key was laid over.
const std::vector<ExamResultParam>& FmtPanel::ReadExamPanel(bool) {
    isMissingMarks = false;
    studentAnswers.clear();
    examResults.clear();
    // Stops at the shorter of key and panel, so without a key no question is read, and key values
    // beyond the last line are ignored.
    const int questions = std::min(static_cast<int>(questionAnswersVal.size()), LineCount());
    for (int q = 0; q < questions; ++q) {
        ExamResultParam r;
        r.correctVal = questionAnswersVal[static_cast<std::size_t>(q)];
        for (int i = 0; i < LineLength(); ++i) {
            const auto& e = Cell(q, i);
            if (e[3] != 1.0) continue;
            r.isEmpty = false;
            r.studentVals.push_back(static_cast<std::int32_t>(e[2]));
            r.markedList.emplace_back(e[5], e[6]);
        }
        // An unmarked question still adds a character, so that studentAnswers has one per question
        // and position q belongs to question q.
        std::string answer = "O";
        if (r.studentVals.size() == 1) {
            answer = EncodeUtf8(CellCharacter(r.studentVals[0]).value_or(U'?'));
            r.isCorrect = r.studentVals[0] == r.correctVal;
        } else if (r.studentVals.size() > 1) {
            // With several marks the answer shown is the first that differs from the key, so the
            // text does not look correct for a question counted as wrong. With key 1 and marks 1
            // and 3, it shows C.
            std::int32_t chosen = r.studentVals[0];
            for (const auto v : r.studentVals) {
                if (v != r.correctVal) {
                    chosen = v;
                    break;
                }
            }
            answer = EncodeUtf8(CellCharacter(chosen).value_or(U'?'));
            r.isCorrect = false;
            Forms::FormsLog(Forms::LogLevel::Warning, "FMT",
                            "ANSWER INT : " + std::to_string(chosen) + "  ANSWER: " + answer);
        }
        studentAnswers += answer;
        examResults.push_back(std::move(r));
    }
    return examResults;
}

}  // namespace quembry::OpticReads
