/*
 * Scans pictures of classic sheets against an answer key and prints a JSON line for each. The
 * command line is checked in full first, then the form catalogue is loaded, then the output folder
 * is made, and only after that is a picture opened. One reader built from the catalogue, key and
 * option count is handed to ScanPictures, which calls it per picture and passes the record to
 * ToJson. A wrong command line gives 2; a failed catalogue, folder or picture gives 1.
 */
#include "tools/omr/ClassicScan.h"

#include "forms/catalog/OpticalFormCatalog.h"
#include "omr/classic/ClassicOfflineReader.h"
#include "tools/omr/Scan.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quembry::Tools::Omr {
namespace {

using OpticReads::ClassicOfflineRead;

constexpr const char* kUsage =
    "usage: quembry-omr scan --family classic --key ANSWERS --options N [--optic-type CODE] [--catalog FILE] [--out DIR] "
    "IMAGE...\n";

int BadUsage(const std::string& message) {
    std::cerr << "quembry-omr: " << message << "\n" << kUsage;
    return 2;
}

// The fields of an FMT line, with the classic sheet's answers and student number.
nlohmann::ordered_json ToJson(const std::string& image, const ClassicOfflineRead& read) {
    nlohmann::ordered_json line;
    line["image"] = image;
    line["found"] = read.found;
    // A default-built JSON value is null, so an empty family is printed as null and not as "".
    line["family"] = read.family.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(read.family);
    line["qr"] = read.qr;
    line["template"] = read.opticType;
    // Panels, exams and review stay empty here; they are written so that a consumer finds the same
    // keys as in an FMT line.
    line["panels"] = nlohmann::ordered_json::object();
    line["exams"] = nlohmann::ordered_json::object();
    line["answers"] = read.answers;
    line["studentNumber"] = read.studentNumber;
    line["ms"] = {{"decode", read.ms.decode}, {"locate", read.ms.locate}, {"read", read.ms.read}};
    line["review"] = nlohmann::ordered_json::array();
    if (!read.found) line["reason"] = read.reason;
    return line;
}

}  // namespace

int ScanClassic(int argc, char** argv) {
    std::map<std::string, std::string> given;
    std::vector<std::string> images;
    // Starts at 2 to pass over the program name and the word scan.
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--family" || arg == "--key" || arg == "--options" || arg == "--optic-type" || arg == "--catalog" ||
            arg == "--out") {
            if (i + 1 >= argc) return BadUsage(arg + " needs a value");
            if (given.contains(arg)) return BadUsage(arg + " is given twice");
            given[arg] = argv[++i];
        } else if (arg.starts_with("--")) {
            return BadUsage("unknown option '" + arg + "'");
        } else {
            images.push_back(arg);
        }
    }
    if (images.empty()) return BadUsage("no image given");
    if (!given.contains("--key") || given["--key"].empty()) return BadUsage("--key is required for classic sheets");
    int options = 0;
    // operator[] adds an empty string when --options is absent, and the empty test below then
    // refuses it, so a missing option and a bad one share a message.
    const std::string& text = given["--options"];
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), options);
    // The whole text must be used up: "4" passes, "4x" leaves `end` before the x, and "6" is out
    // of range.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || options < 2 || options > 5) {
        return BadUsage("--options must be a number from 2 to 5");
    }
    const std::filesystem::path catalogPath = given.contains("--catalog")
                                                  ? std::filesystem::path(given["--catalog"])
                                                  : std::filesystem::path(QUEMBRY_RESOURCES_DIR) / "Data" / "opticalforms.json";
    OpticReads::OpticalFormCatalog catalog;
    // Comes before the folder is made, so a catalogue that fails to load leaves no new folder
    // behind.
    if (!catalog.LoadOpticalSheetsFile(catalogPath)) {
        std::cerr << "quembry-omr: cannot load the classic form catalogue " << catalogPath.string() << "\n";
        return 1;
    }
    std::optional<std::filesystem::path> out;
    if (given.contains("--out")) {
        out = given["--out"];
        if (!MakeOutFolder(*out)) return 1;
    }
    // Stays without a value when the option is absent, which the reader can tell apart from a code
    // that was given.
    std::optional<std::string> opticType;
    if (given.contains("--optic-type")) opticType = given["--optic-type"];
    OpticReads::ClassicOfflineReader reader(*catalog.OpticalSheets(), given["--key"], options, opticType);
    // The lambda holds `reader` by reference; that works because ScanPictures makes its calls
    // before it returns.
    return ScanPictures<ClassicOfflineRead>(
        images, out, [&reader](const cv::Mat& rgba) { return reader.Read(rgba); }, ToJson);
}

}  // namespace quembry::Tools::Omr
