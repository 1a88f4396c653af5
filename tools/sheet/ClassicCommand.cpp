/*
 * Renders a classic answer sheet to a PNG, or prints the known designs as a plain list or as a
 * JSON catalogue. The two listing flags are dealt with first and return at once. Otherwise the
 * options are checked, the design is looked up, the answers and student number become marks for
 * that design, and the rendered page goes to WritePage with the seed. Usage mistakes return 2; an
 * unknown design, marks that are refused or a failed render return 1.
 */
#include "tools/sheet/Subcommand.h"

#include "tools/sheet/Arguments.h"

#include "omr/classic/ClassicTemplates.h"
#include "omr/print/ClassicSheet.h"

#include <nlohmann/json.hpp>

#include <iostream>
#include <set>
#include <string>

namespace quembry::Tools::Sheet {
namespace {


using OpticReads::ClassicDesign;
using OpticReads::ClassicDesigns;
using OpticReads::OpticalForm;

constexpr Complaint kSay{"classic"};

// ordered_json keeps the keys in the order they are assigned, so moving a line here changes the
// printed catalogue.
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
        // JSON allows no trailing comma, so the last entry gets a bare line end: of three entries,
        // the first two are followed by a comma.
        std::cout << "  " << EntryJson(OpticReads::Print::ClassicCatalogEntry(all[i])).dump() << (i + 1 < all.size() ? ",\n" : "\n");
    }
    std::cout << "]}\n";
}

}  // namespace

int RunClassic(std::span<char* const> args) {
    static const std::set<std::string> kFlags = {"--list", "--catalog"};
    static const std::set<std::string> kOptions = {"--type", "--qr", "--answers", "--student", "--out", "--photo", "--seed"};
    Given given;
    if (auto wrong = ParseArguments(args, kOptions, kFlags, given)) return kSay.BadUsage(*wrong);
    if (given.contains("--list") || given.contains("--catalog")) {
        // The map holds one entry per option, so a size of 1 means the flag stands alone; giving
        // both flags makes it 2 and is refused.
        if (given.size() != 1) return kSay.BadUsage("--list and --catalog go alone");
        if (given.contains("--catalog")) {
            PrintCatalog();
        } else {
            // Prints code, question count and option count, separated by spaces; the code is what
            // --type expects.
            for (const ClassicDesign& d : ClassicDesigns()) std::cout << d.code << " " << d.questions << " " << d.options << "\n";
        }
        return 0;
    }
    if (auto wrong = MissingOption(given, {"--type", "--qr", "--out"})) return kSay.BadUsage(*wrong);
    std::uint64_t seed = 1;
    if (auto wrong = ReadSeed(given, seed)) return kSay.BadUsage(*wrong);
    const ClassicDesign* design = OpticReads::FindClassicDesign(given["--type"]);
    // A well-formed command that names an unknown design counts as a sheet that cannot be made, so
    // it returns 1 and not 2.
    if (!design) return kSay.Fail("no classic sheet of type '" + given["--type"] + "' (see --list)");
    OpticReads::Print::ClassicMarks marks;
    std::string error;
    // --answers and --student are optional; operator[] yields an empty string for an absent one,
    // so leaving it out is the same as giving it empty.
    if (!OpticReads::Print::ClassicMarksOf(*design, given["--answers"], given["--student"], marks, error)) return kSay.Fail(error);
    const auto page = OpticReads::Print::RenderClassicSheet(design->code, given["--qr"], marks);
    if (!page.isValid()) return kSay.Fail(page.error);
    return WritePage(kSay, page.rgba, given, seed);
}

}  // namespace quembry::Tools::Sheet
