/*
 * Turns template text into a filled FmtDto. FromText splits the text into distinct lines, then
 * ParseFmt reads the dimensions line before the rest, because the grid size and reference type it
 * yields are handed to each panel built afterwards. Of the lines after the first, those opening
 * with a slash go to SetSeace and the others become panels. The first failure ends the parse, and
 * its reason travels back through FmtParseResult into the caller's error string. The two file-name
 * helpers work on strings alone and touch no FmtDto.
 */
#include "forms/fmt/FmtParser.h"

#include "forms/fmt/FmtText.h"
#include "forms/qr/FormsLog.h"

#include <algorithm>
#include <unordered_set>

namespace quembry::OpticReads {
namespace {

// Forms have a few dozen cells a side; a larger grid, or panels that would take more than
// ~56 MB of cells together, come from a broken or hostile file.
constexpr std::int32_t kMaxGridSide = 500;
// A cell takes 7 doubles of 8 bytes, 56 bytes in all, so a million cells come to 56 MB.
constexpr std::int64_t kMaxPanelCells = 1'000'000;

FmtParseResult Refuse(const std::string& message) {
    Forms::FormsLog(Forms::LogLevel::Error, "FMT", "FMT PARSE FAILED: " + message);
    return {false, message};
}

// The column count is the first number of the first tag, while the row count is read from the text
// before the line's first "=". Numbers missing from the tag stay 0.
FmtParseResult ReadDimensions(FmtDto& dto, const std::string& line) {
    const auto first = FindTag(line, 0);
    const auto second = first ? FindTag(line, first->end) : std::nullopt;
    if (!first || !second) return Refuse("the dimensions line lacks its two tags: " + line);
    const auto numbers = SplitText(AfterEquals(first->text), ',');
    std::int32_t n[3] = {0, 0, 0};
    for (std::size_t i = 0; i < 3 && i < numbers.size(); ++i) n[i] = ReadNumber(numbers[i]);
    dto._dimensions = cv::Vec3f(static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]));
    dto._columns = n[0];

    const std::string order = AfterEquals(second->text);
    if (order.size() < 4) return Refuse("the corner order needs four digits: " + line);
    std::vector<std::int32_t> corners;
    for (int i = 0; i < 4; ++i) {
        // A non-digit becomes 0 and characters past the fourth are ignored, so "1x34" gives 1, 0,
        // 3, 4.
        const char c = order[static_cast<std::size_t>(i)];
        corners.push_back(c >= '0' && c <= '9' ? c - '0' : 0);
    }
    dto.cornerOrder = corners;

    const auto fields = SplitText(line, '=');
    Forms::FormsLog(Forms::LogLevel::Warning, "FMT", "STR ARR: " + fields[0]);
    dto._rows = ReadNumber(fields[0]);
    dto.IsVertical = dto._rows > dto._columns;
    if (fields.size() > 3 && fields[3] == "T") dto.RefType = FmtRefType::T;
    if (fields.size() > 3 && fields[3] == "D") dto.RefType = FmtRefType::D;
    // Zero passes here; ParseFmt then leaves the mark grid an empty Mat.
    if (dto._rows < 0 || dto._columns < 0 || dto._rows > kMaxGridSide || dto._columns > kMaxGridSide) {
        return Refuse("the grid of " + std::to_string(dto._rows) + " x " + std::to_string(dto._columns) +
                      " cells is out of range");
    }
    return {};
}

}  // namespace

std::vector<std::string> FmtParser::SplitFmtLines(const std::string& text) {
    std::string body = text;
    if (body.rfind("\xEF\xBB\xBF", 0) == 0) body.erase(0, 3);
    std::vector<std::string> lines;
    std::unordered_set<std::string> seen;
    std::string current;
    auto flush = [&] {
        // Empty pieces stop here, so the gap inside "\r\n" adds no line: "a\r\nb\na" gives a and
        // b.
        if (!current.empty() && seen.insert(current).second) lines.push_back(current);
        current.clear();
    };
    for (const char c : body) {
        if (c == '\n' || c == '\r') {
            flush();
        } else {
            current += c;
        }
    }
    flush();
    return lines;
}

FmtParseResult FmtParser::ParseFmt(FmtDto& dto) {
    const auto dims = std::find_if(dto.raw.begin(), dto.raw.end(),
                                   [](const std::string& l) { return l.find("/DIMENSIONS") != std::string::npos; });
    if (dims != dto.raw.end()) {
        if (auto r = ReadDimensions(dto, *dims); !r.ok) return r;
    }
    dto.panels.clear();
    dto.cells = dto._rows > 0 && dto._columns > 0 ? cv::Mat(dto._rows, dto._columns, CV_64FC3, cv::Scalar::all(0))
                                                  : cv::Mat();
    std::int64_t totalCells = 0;
    for (std::size_t i = 1; i < dto.raw.size(); ++i) {
        const std::string& line = dto.raw[i];
        if (line.empty()) continue;
        if (line[0] == '/') {
            Forms::FormsLog(Forms::LogLevel::Warning, "FMT", "DATA ROW");
            SetSeace(dto, line);
            continue;
        }
        std::string error;
        auto panel = FmtPanel::FromLine(line, dto.RefType, dto._columns + 2, dto._rows, error);
        if (!panel) return Refuse(error);
        totalCells += static_cast<std::int64_t>(panel->panelRect.area());
        // The sum is checked after each panel is built, so at most one panel overshoots the limit
        // before the parse stops.
        if (totalCells > kMaxPanelCells) return Refuse("the panels hold more cells than a form can have");
        dto.panels.push_back(std::move(*panel));
    }
    dto.SortPanelsByName();
    return {};
}

std::optional<FmtDto> FmtParser::FromText(const std::string& text, std::string& error) {
    FmtDto dto(SplitFmtLines(text));
    if (dto.raw.empty()) {
        error = "the template is empty";
        return std::nullopt;
    }
    const auto result = ParseFmt(dto);
    if (!result.ok) {
        error = result.message;
        return std::nullopt;
    }
    return dto;
}

// "/SEANCE=3,1,2/" gives id 3, code "3" and the panels EXAM1 and EXAM2. SplitText returns at least
// one piece, so items[0] exists even when the tag has no "=".
void FmtParser::SetSeace(FmtDto& dto, const std::string& s) {
    if (s.find("SEANCE") == std::string::npos) return;
    const auto tag = FindTag(s, 0);
    if (!tag) return;
    const auto items = SplitText(AfterEquals(tag->text), ',');
    FMTSeance seance;
    seance.id = ReadNumber(items[0]);
    seance.code = std::to_string(seance.id);
    for (std::size_t i = 1; i < items.size(); ++i) seance.examPanels.push_back("EXAM" + items[i]);
    if (!dto.seances) dto.seances.emplace();
    dto.seances->push_back(std::move(seance));
}

bool FmtParser::IsPlainTemplateName(const std::string& name) {
    if (name.empty() || name == "." || name.size() > 64 || name.find("..") != std::string::npos) return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up are negative and would count as control
        // characters without the cast, refusing UTF-8 names.
        const auto u = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || c == ':' || u < 0x20 || u == 0x7F;
    });
}

std::optional<std::string> FmtParser::FmtFileNameFromUrl(const std::string& url) {
    const auto slash = url.rfind('/');
    std::string name = slash == std::string::npos ? url : url.substr(slash + 1);
    // Every ".fmt" in the piece is replaced, not just an ending: "x/a.fmt" gives "a.txt". Both
    // suffixes have 4 characters, so the search resumes right after the new text.
    for (auto at = name.find(".fmt"); at != std::string::npos; at = name.find(".fmt", at + 4)) {
        name.replace(at, 4, ".txt");
    }
    if (!IsPlainTemplateName(name)) return std::nullopt;
    return name;
}

}  // namespace quembry::OpticReads
