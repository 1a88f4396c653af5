/*
 * Renders an FMT template to a PNG sheet, with marks taken from a cells file, an answer string or
 * both. Options are checked before any file is opened. The template is then parsed into a dto, the
 * marks are gathered in one vector of grid cells, and the rendered page goes to WritePage together
 * with the photograph's seed. Command line mistakes return 2; unreadable files, refused content
 * and failed renders return 1.
 */
#include "tools/sheet/Subcommand.h"

#include "tools/sheet/Arguments.h"

#include "forms/fmt/FmtParser.h"
#include "omr/print/FmtSheet.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>

namespace quembry::Tools::Sheet {
namespace {


using OpticReads::FmtDto;
using OpticReads::FmtParser;
using OpticReads::Print::GridCell;
using OpticReads::Print::MarkStyle;

constexpr Complaint kSay{"fmt"};

std::optional<std::string> ReadFile(const std::string& path) {
    // Binary mode keeps line ends as they are in the file on platforms that would translate them.
    std::ifstream in(path, std::ios::binary);
    // No value means the file could not be opened; an empty file gives an empty string and is left
    // to the parser to judge.
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// {"cells": [[row, col], ...]}; a cell may name its style third: "faint" or "partial".
bool ParseCells(const std::string& text, std::vector<GridCell>& cells, std::string& error) {
    // The false turns exceptions off: malformed text comes back as a discarded value, which the
    // next test looks for first.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("cells") || !json["cells"].is_array()) {
        error = "the cells file must be a JSON object {\"cells\": [[row, col], ...]}";
        return false;
    }
    for (const auto& cell : json["cells"]) {
        // The size is tested before any element is touched, and the order matters because indexing
        // past the end of a const array is undefined. [3, 4] and [3, 4, "faint"] pass; [3] and [3,
        // 4, 5] are refused.
        if (!cell.is_array() || cell.size() < 2 || cell.size() > 3 || !cell[0].is_number_integer() ||
            !cell[1].is_number_integer() || (cell.size() == 3 && !cell[2].is_string())) {
            error = "each cell must be [row, col] or [row, col, \"faint\"|\"partial\"], not " + cell.dump();
            return false;
        }
        // Starts as Full, so a cell of two numbers, or one that names "full", needs no further
        // step.
        GridCell c{cell[0].get<int>(), cell[1].get<int>(), MarkStyle::Full};
        if (cell.size() == 3) {
            const auto style = cell[2].get<std::string>();
            if (style == "faint") {
                c.style = MarkStyle::Faint;
            } else if (style == "partial") {
                c.style = MarkStyle::Partial;
            } else if (style != "full") {
                error = "unknown mark style \"" + style + "\"";
                return false;
            }
        }
        // Cells ahead of a bad one are already in the vector when false is returned, so the caller
        // must not use it after a failure.
        cells.push_back(c);
    }
    return true;
}

}  // namespace

int RunFmt(std::span<char* const> args) {
    static const std::set<std::string> kOptions = {"--template", "--qr", "--cells", "--answers",
                                                   "--dpi",      "--out", "--photo", "--seed"};
    Given given;
    std::uint64_t seed = 1;
    // The empty set means this command has no bare flags: each of its options takes a value.
    if (auto wrong = ParseArguments(args, kOptions, {}, given)) return kSay.BadUsage(*wrong);
    if (auto wrong = MissingOption(given, {"--template", "--qr", "--out"})) return kSay.BadUsage(*wrong);
    if (auto wrong = ReadSeed(given, seed)) return kSay.BadUsage(*wrong);
    int dpi = 150;
    if (given.contains("--dpi")) {
        const auto n = Number(given["--dpi"]);
        // The range is tested on the long long before the cast, so a huge number cannot wrap into
        // a valid dpi. Without the option the sheet is made at 150.
        if (!n || *n < 50 || *n > 1200) return kSay.BadUsage("--dpi must be a number from 50 to 1200");
        dpi = static_cast<int>(*n);
    }

    const auto text = ReadFile(given["--template"]);
    if (!text) return kSay.Fail("cannot read the template " + given["--template"]);
    std::string error;
    auto dto = FmtParser::FromText(*text, error);
    if (!dto) return kSay.Fail("the template " + given["--template"] + " is refused: " + error);

    std::vector<GridCell> cells;
    if (given.contains("--cells")) {
        const auto cellsText = ReadFile(given["--cells"]);
        if (!cellsText) return kSay.Fail("cannot read the cells file " + given["--cells"]);
        if (!ParseCells(*cellsText, cells, error)) return kSay.Fail(error);
    }
    // Gets the same vector that --cells filled, after it, so the two options can be used together.
    // When --answers is absent the call is skipped.
    if (given.contains("--answers") && !OpticReads::Print::CellsOfAnswers(*dto, given["--answers"], cells, error)) {
        return kSay.Fail(error);
    }
    const auto page = OpticReads::Print::RenderFmtSheet(*dto, given["--qr"], cells, dpi);
    if (!page.isValid()) return kSay.Fail(page.error);
    return WritePage(kSay, page.rgba, given, seed);
}

}  // namespace quembry::Tools::Sheet
