/*
 * Command line entry of the picture scanner, which picks a reader by form family and prints a JSON
 * line per picture. The classic family is looked for before normal parsing and gets the raw
 * arguments, since it has options of its own. The other two share one parser; tarsel then goes to
 * ScanTarsel, while fmt builds a reader from the template folder and key and runs it through
 * ScanPictures. Bad usage returns 2, and a folder or picture that fails returns 1.
 */
#include "framework/utils/AppLogger.h"
#include "omr/read/OfflineReader.h"
#include "tools/omr/ClassicScan.h"
#include "tools/omr/Scan.h"
#include "tools/omr/TarselScan.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

using quembry::OpticReads::OfflineRead;
using quembry::OpticReads::OfflineReader;

constexpr const char* kUsage =
    "usage: quembry-omr scan IMAGE... [--family fmt|tarsel|classic] [--templates DIR] [--key ANSWERS] [--out DIR]\n";

int BadUsage(const std::string& message) {
    std::cerr << "quembry-omr: " << message << "\n" << kUsage;
    return 2;
}

nlohmann::ordered_json ToJson(const std::string& image, const OfflineRead& read) {
    nlohmann::ordered_json line;
    line["image"] = image;
    line["found"] = read.found;
    line["family"] = read.family.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(read.family);
    line["qr"] = read.qr;
    line["template"] = read.templateName;
    auto panels = nlohmann::ordered_json::object();
    auto exams = nlohmann::ordered_json::object();
    // Without a dto both objects stay empty and `answers` below is "", so the keys of the line do
    // not depend on the outcome.
    if (read.dto) {
        for (const auto& panel : read.dto->panels) {
            // A panel lands in one of the two objects: exam panels give their student answers, the
            // others their panel result. Panels are keyed by name, so a later one of the same name
            // in the same object replaces the earlier.
            if (panel.IsExamPanel()) {
                exams[panel.name] = panel.studentAnswers;
            } else {
                panels[panel.name] = panel.panelResult;
            }
        }
    }
    line["panels"] = panels;
    line["exams"] = exams;
    line["answers"] = read.dto ? read.dto->studentAnswers : std::string();
    line["ms"] = {{"decode", read.ms.decode}, {"locate", read.ms.locate}, {"read", read.ms.read}};
    auto review = nlohmann::ordered_json::array();
    for (const auto& item : read.review)
        review.push_back({{"panel", item.panel}, {"question", item.question}, {"why", item.why}});
    line["review"] = review;
    if (!read.found) line["reason"] = read.reason;
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::string(argv[1]) != "scan") return BadUsage("the command is 'scan'");
    // Runs ahead of the parser below, which would refuse classic options such as --options as
    // unknown. It stops one short of the end because it looks at pairs.
    for (int i = 2; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--family" && std::string(argv[i + 1]) == "classic") return quembry::Tools::Omr::ScanClassic(argc, argv);
    }
    std::vector<std::string> images;
    std::filesystem::path templates = std::filesystem::path(QUEMBRY_RESOURCES_DIR) / "FMT";
    std::optional<std::string> key;
    std::optional<std::filesystem::path> out;
    std::string family = "fmt";
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--templates" || arg == "--key" || arg == "--out" || arg == "--family") {
            if (i + 1 >= argc) return BadUsage(arg + " needs a value");
            const std::string value = argv[++i];
            // A repeated option replaces its earlier value here, whereas ScanClassic refuses the
            // repeat.
            if (arg == "--family") family = value;
            if (arg == "--templates") templates = value;
            if (arg == "--key") key = value;
            if (arg == "--out") out = value;
        } else if (arg.starts_with("--")) {
            return BadUsage("unknown option '" + arg + "'");
        } else {
            images.push_back(arg);
        }
    }
    if (images.empty()) return BadUsage("no image given");
    // The value classic does not get this far, because the search at the top has already handed it
    // over.
    if (family != "fmt" && family != "tarsel") return BadUsage("--family must be fmt or tarsel");
    // Made after the arguments are checked, so a mistyped command creates no folder.
    if (out && !quembry::Tools::Omr::MakeOutFolder(*out)) return 1;

    // Leaves before the template reader is built, so --templates has no effect on a tarsel scan.
    if (family == "tarsel") return quembry::Tools::Omr::ScanTarsel(images, key, out);

    // One reader serves the whole run; the lambda below borrows it for as long as ScanPictures
    // runs.
    OfflineReader reader(templates, key);
    return quembry::Tools::Omr::ScanPictures<OfflineRead>(
        images, out, [&reader](const cv::Mat& rgba) { return reader.Read(rgba); }, ToJson);
}
