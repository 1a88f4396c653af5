#include "tools/sheet/Subcommand.h"

#include "omr/classic/ClassicTemplates.h"
#include "omr/print/ClassicSheet.h"
#include "omr/print/Photograph.h"

#include <nlohmann/json.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <charconv>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace quembry::Tools::Sheet {
namespace {

using OpticReads::ClassicDesign;
using OpticReads::ClassicDesigns;
using OpticReads::OpticalForm;

int Fail(const std::string& message) {
    std::cerr << "quembry-sheet classic: " << message << "\n";
    return 1;
}

int BadUsage(const std::string& message) {
    std::cerr << "quembry-sheet classic: " << message << "\n";
    return 2;
}

std::optional<long long> Number(const std::string& text) {
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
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

nlohmann::ordered_json EntryJson(const OpticalForm& f) {
    nlohmann::ordered_json e;
    e["OpticCode"] = f.OpticCode;
    e["O1"] = f.O1;
    e["O2"] = f.O2;
    e["O3"] = f.O3;
    e["O4"] = f.O4;
    e["Q1"] = f.Q1;
    e["Q2"] = f.Q2;
    e["Q3"] = f.Q3;
    e["IsVertical"] = f.IsVertical;
    e["CornerEff"] = f.CornerEff;
    e["RoiSize"] = f.RoiSize;
    e["Questions"] = f.Questions;
    e["Options"] = f.Options;
    e["Radius"] = f.Radius;
    e["HasStudentNumber"] = f.HasStudentNumber;
    nlohmann::ordered_json no;
    no["NumberPos"] = f.StudentNo.NumberPos;
    no["NumberLength"] = f.StudentNo.NumberLength;
    no["Radius"] = f.StudentNo.Radius;
    no["XOffset"] = f.StudentNo.XOffset;
    no["YOffset"] = f.StudentNo.YOffset;
    e["StudentNo"] = no;
    return e;
}

// The catalogue resource the printed sheets are read with, one entry a line.
void PrintCatalog() {
    std::cout << "{\"QR\": [], \"Data\": [\n";
    const auto& all = ClassicDesigns();
    for (std::size_t i = 0; i < all.size(); ++i) {
        std::cout << "  " << EntryJson(OpticReads::Print::ClassicCatalogEntry(all[i])).dump() << (i + 1 < all.size() ? ",\n" : "\n");
    }
    std::cout << "]}\n";
}

}  // namespace

int RunClassic(std::span<char* const> args) {
    static const std::set<std::string> kFlags = {"--list", "--catalog"};
    static const std::set<std::string> kOptions = {"--type", "--qr", "--answers", "--student", "--out", "--photo", "--seed"};
    std::map<std::string, std::string> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string option = args[i];
        if (given.contains(option)) return BadUsage(option + " is given twice");
        if (kFlags.contains(option)) {
            given[option] = "";
            continue;
        }
        if (!kOptions.contains(option)) return BadUsage("unknown option '" + option + "'");
        if (i + 1 >= args.size()) return BadUsage(option + " needs a value");
        given[option] = args[++i];
    }
    if (given.contains("--list") || given.contains("--catalog")) {
        if (given.size() != 1) return BadUsage("--list and --catalog go alone");
        if (given.contains("--catalog")) {
            PrintCatalog();
        } else {
            for (const ClassicDesign& d : ClassicDesigns()) std::cout << d.code << " " << d.questions << " " << d.options << "\n";
        }
        return 0;
    }
    for (const char* required : {"--type", "--qr", "--out"}) {
        if (!given.contains(required)) return BadUsage(std::string(required) + " is required");
    }
    if (given.contains("--seed") && !given.contains("--photo")) return BadUsage("--seed goes with --photo");
    std::uint64_t seed = 1;
    if (given.contains("--seed")) {
        const auto n = Number(given["--seed"]);
        if (!n || *n < 0) return BadUsage("--seed must be a number from 0 up");
        seed = static_cast<std::uint64_t>(*n);
    }
    const ClassicDesign* design = OpticReads::FindClassicDesign(given["--type"]);
    if (!design) return Fail("no classic sheet of type '" + given["--type"] + "' (see --list)");
    OpticReads::Print::ClassicMarks marks;
    std::string error;
    if (!OpticReads::Print::ClassicMarksOf(*design, given["--answers"], given["--student"], marks, error)) return Fail(error);
    const auto page = OpticReads::Print::RenderClassicSheet(design->code, given["--qr"], marks);
    if (!page.isValid()) return Fail(page.error);
    if (!WritePng(page.rgba, given["--out"])) return Fail("cannot write " + given["--out"]);
    if (given.contains("--photo")) {
        const auto photo = OpticReads::Print::Photograph(page.rgba, OpticReads::Print::PhotoParamsForSeed(seed), seed);
        if (!WritePng(photo.rgba, given["--photo"])) return Fail("cannot write " + given["--photo"]);
    }
    return 0;
}

}  // namespace quembry::Tools::Sheet
