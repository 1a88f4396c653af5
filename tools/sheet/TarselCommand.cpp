/*
 * Renders a Tarsel sheet to a PNG and, on request, a simulated photograph of it. The layout number
 * picks one of the form models, and the exam identifier, student number and optional answers are
 * gathered into one marks record for the renderer. It writes its own files, not through WritePage,
 * because the photograph is made by the Tarsel functions. Bad option values return 2; a refused
 * render or a failed write returns 1.
 */
#include "tools/sheet/Subcommand.h"

#include "tools/common/Pictures.h"
#include "tools/sheet/Arguments.h"

#include "forms/tarsel/TarselFormModel.h"
#include "forms/tarsel/TarselSheet.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>

namespace quembry::Tools::Sheet {
namespace {


constexpr Complaint kSay{"tarsel"};

}  // namespace

int RunTarsel(std::span<char* const> args) {
    static const std::set<std::string> kOptions = {"--layout", "--exam-id", "--student", "--answers",
                                                   "--out",    "--photo",   "--seed"};
    Given given;
    std::uint64_t seed = 1;
    if (auto wrong = ParseArguments(args, kOptions, {}, given)) return kSay.BadUsage(*wrong);
    if (auto wrong = MissingOption(given, {"--layout", "--exam-id", "--student", "--out"})) return kSay.BadUsage(*wrong);
    if (auto wrong = ReadSeed(given, seed)) return kSay.BadUsage(*wrong);

    const OpticReads::TarselForms forms = OpticReads::MakeTarselForms();
    const auto cols = Number(given["--layout"]);
    // Text that is not a number and a column count with no form both end as a null pointer, so one
    // message serves for both.
    const OpticReads::TarselFormModel* form = cols ? OpticReads::TarselFormOfCols(forms, static_cast<int>(*cols)) : nullptr;
    if (!form) return kSay.BadUsage("--layout must be 17, 19, 27 or 31");
    const auto examId = Number(given["--exam-id"]);
    if (!examId) return kSay.BadUsage("--exam-id must be a number");

    OpticReads::TarselSheetMarks marks;
    // Clamped while still a long long, so the cast to int cannot wrap: 5000000000 becomes
    // 1073741824 and -7 becomes -1.
    marks.examId = static_cast<int>(std::clamp<long long>(*examId, -1, 1LL << 30));
    std::string error;
    // The second argument is the set of characters a mark may be: digits here, the letters A to E
    // for the answers below.
    const auto student = OpticReads::ParseTarselMarks(given["--student"], "0123456789", error);
    if (!student) return kSay.BadUsage("--student: " + error);
    marks.student = *student;
    if (given.contains("--answers")) {
        const auto answers = OpticReads::ParseTarselMarks(given["--answers"], "ABCDE", error);
        if (!answers) return kSay.BadUsage("--answers: " + error);
        marks.answers = *answers;
    }

    cv::Mat page;
    // The renderer reports marks it cannot place by throwing; catching that here turns it into a
    // message and exit code 1.
    try {
        page = OpticReads::RenderTarselSheet(*form, marks);
    } catch (const std::invalid_argument& e) {
        return kSay.Fail(e.what());
    }
    if (!WritePng(page, given["--out"])) return kSay.Fail("cannot write " + given["--out"]);
    if (given.contains("--photo")) {
        // The cast loses nothing, because ReadSeed has already limited the seed to 1000000000.
        const cv::Mat photo = OpticReads::PhotographTarselSheet(page, OpticReads::RandomTarselPhoto(static_cast<int>(seed)));
        if (!WritePng(photo, given["--photo"])) return kSay.Fail("cannot write " + given["--photo"]);
    }
    return 0;
}

}  // namespace quembry::Tools::Sheet
