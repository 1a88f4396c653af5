#pragma once

// Sheets for the reading tests: the built-in templates (and the test-only reference-T
// template of tests/omr/templates) rendered with quembry-sheet's renderer and photographed
// into camera frames.

#include "forms/fmt/CellData.h"
#include "forms/fmt/FmtParser.h"
#include "omr/print/FmtSheet.h"
#include "omr/print/Photograph.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace quembry::OpticReads::Testing {

inline std::filesystem::path TemplatesDir() {
    return std::filesystem::path(QUEMBRY_FIXTURES_DIR).parent_path() / "omr" / "templates";
}

inline std::filesystem::path TemplateFile(const std::string& name) {
    auto builtIn = std::filesystem::path(QUEMBRY_RESOURCES_DIR) / "FMT" / (name + ".txt");
    return std::filesystem::exists(builtIn) ? builtIn : TemplatesDir() / (name + ".txt");
}

// One folder with the built-in templates and the test-only ones, as the reader loads them by name.
inline std::filesystem::path ReaderTemplatesDir() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("quembry-omr-templates-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        for (const auto& from : {std::filesystem::path(QUEMBRY_RESOURCES_DIR) / "FMT", TemplatesDir()})
            for (const auto& entry : std::filesystem::directory_iterator(from))
                if (entry.path().extension() == ".txt")
                    std::filesystem::copy_file(entry.path(), d / entry.path().filename(),
                                               std::filesystem::copy_options::overwrite_existing);
        return d;
    }();
    return dir;
}

inline FmtDto LoadTemplate(const std::string& name) {
    std::ifstream in(TemplateFile(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    auto dto = FmtParser::FromText(text.str(), error);
    if (!dto) throw std::runtime_error("template " + name + ": " + error);
    return *dto;
}

// The cells that write `text` into the panel `panelName`, one character a line; a space leaves
// its line empty.
inline std::vector<Print::GridCell> CellsOfText(FmtDto& dto, const std::string& panelName, const std::string& text) {
    std::vector<Print::GridCell> cells;
    FmtPanel* panel = dto.GetPanel(panelName);
    const std::u32string letters = DecodeUtf8Lenient(text);
    for (int line = 0; panel && line < panel->LineCount() && line < static_cast<int>(letters.size()); ++line) {
        for (int i = 0; i < panel->LineLength(); ++i) {
            const auto& e = panel->Cell(line, i);
            if (CellCharacter(static_cast<std::int32_t>(e[2])) == letters[static_cast<std::size_t>(line)]) {
                cells.push_back({static_cast<int>(e[0]), static_cast<int>(e[1]), Print::MarkStyle::Full});
                break;
            }
        }
    }
    return cells;
}

// A camera frame of the page: photographed with the distortion of `seed`, or, without one, laid
// straight in the middle of a light table.
inline cv::Mat FrameOf(const cv::Mat& page, std::optional<std::uint64_t> seed) {
    if (!seed) {
        Print::PhotoParams straight;
        straight.background = 200;
        return Print::Photograph(page, straight, 1).rgba;
    }
    return Print::Photograph(page, Print::PhotoParamsForSeed(*seed), *seed).rgba;
}

}  // namespace quembry::OpticReads::Testing
