#include "tools/sheet/Subcommand.h"

#include "forms/fmt/FmtParser.h"
#include "omr/print/FmtSheet.h"
#include "omr/print/Photograph.h"

#include <nlohmann/json.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <charconv>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

namespace quembry::Tools::Sheet {
namespace {

using OpticReads::FmtDto;
using OpticReads::FmtParser;
using OpticReads::Print::GridCell;
using OpticReads::Print::MarkStyle;

int Fail(const std::string& message) {
    std::cerr << "quembry-sheet fmt: " << message << "\n";
    return 1;
}

int BadUsage(const std::string& message) {
    std::cerr << "quembry-sheet fmt: " << message << "\n";
    return 2;
}

std::optional<long long> Number(const std::string& text) {
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// {"cells": [[row, col], ...]}; a cell may name its style third: "faint" or "partial".
bool ParseCells(const std::string& text, std::vector<GridCell>& cells, std::string& error) {
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("cells") || !json["cells"].is_array()) {
        error = "the cells file must be a JSON object {\"cells\": [[row, col], ...]}";
        return false;
    }
    for (const auto& cell : json["cells"]) {
        if (!cell.is_array() || cell.size() < 2 || cell.size() > 3 || !cell[0].is_number_integer() ||
            !cell[1].is_number_integer() || (cell.size() == 3 && !cell[2].is_string())) {
            error = "each cell must be [row, col] or [row, col, \"faint\"|\"partial\"], not " + cell.dump();
            return false;
        }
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
        cells.push_back(c);
    }
    return true;
}

bool WritePng(const cv::Mat& rgba, const std::string& path) {
    cv::Mat bgra;
    cv::cvtColor(rgba, bgra, cv::COLOR_RGBA2BGRA);
    try {
        return cv::imwrite(path, bgra);
    } catch (const cv::Exception&) {
        return false;
    }
}

}  // namespace

int RunFmt(std::span<char* const> args) {
    static const std::map<std::string, std::string> kOptions = {
        {"--template", ""}, {"--qr", ""},  {"--cells", ""}, {"--answers", ""},
        {"--dpi", ""},      {"--out", ""}, {"--photo", ""}, {"--seed", ""},
    };
    std::map<std::string, std::string> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string option = args[i];
        if (!kOptions.contains(option)) return BadUsage("unknown option '" + option + "'");
        if (i + 1 >= args.size()) return BadUsage(option + " needs a value");
        if (given.contains(option)) return BadUsage(option + " is given twice");
        given[option] = args[++i];
    }
    for (const char* required : {"--template", "--qr", "--out"}) {
        if (!given.contains(required)) return BadUsage(std::string(required) + " is required");
    }
    if (given.contains("--seed") && !given.contains("--photo")) return BadUsage("--seed goes with --photo");
    int dpi = 150;
    if (given.contains("--dpi")) {
        const auto n = Number(given["--dpi"]);
        if (!n || *n < 50 || *n > 1200) return BadUsage("--dpi must be a number from 50 to 1200");
        dpi = static_cast<int>(*n);
    }
    std::uint64_t seed = 1;
    if (given.contains("--seed")) {
        const auto n = Number(given["--seed"]);
        if (!n || *n < 0) return BadUsage("--seed must be a number from 0 up");
        seed = static_cast<std::uint64_t>(*n);
    }

    const auto text = ReadFile(given["--template"]);
    if (!text) return Fail("cannot read the template " + given["--template"]);
    std::string error;
    auto dto = FmtParser::FromText(*text, error);
    if (!dto) return Fail("the template " + given["--template"] + " is refused: " + error);

    std::vector<GridCell> cells;
    if (given.contains("--cells")) {
        const auto cellsText = ReadFile(given["--cells"]);
        if (!cellsText) return Fail("cannot read the cells file " + given["--cells"]);
        if (!ParseCells(*cellsText, cells, error)) return Fail(error);
    }
    if (given.contains("--answers") && !OpticReads::Print::CellsOfAnswers(*dto, given["--answers"], cells, error)) {
        return Fail(error);
    }
    const auto page = OpticReads::Print::RenderFmtSheet(*dto, given["--qr"], cells, dpi);
    if (!page.isValid()) return Fail(page.error);
    if (!WritePng(page.rgba, given["--out"])) return Fail("cannot write " + given["--out"]);
    if (given.contains("--photo")) {
        const auto photo = OpticReads::Print::Photograph(page.rgba, OpticReads::Print::PhotoParamsForSeed(seed), seed);
        if (!WritePng(photo.rgba, given["--photo"])) return Fail("cannot write " + given["--photo"]);
    }
    return 0;
}

}  // namespace quembry::Tools::Sheet
