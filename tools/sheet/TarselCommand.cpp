#include "tools/sheet/Subcommand.h"

#include "forms/tarsel/TarselFormModel.h"
#include "forms/tarsel/TarselSheet.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <charconv>
#include <iostream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

namespace quembry::Tools::Sheet {
namespace {

int Fail(const std::string& message) {
    std::cerr << "quembry-sheet tarsel: " << message << "\n";
    return 1;
}

int BadUsage(const std::string& message) {
    std::cerr << "quembry-sheet tarsel: " << message << "\n";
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

}  // namespace

int RunTarsel(std::span<char* const> args) {
    static const std::map<std::string, std::string> kOptions = {
        {"--layout", ""}, {"--exam-id", ""}, {"--student", ""}, {"--answers", ""},
        {"--out", ""},    {"--photo", ""},   {"--seed", ""},
    };
    std::map<std::string, std::string> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string option = args[i];
        if (!kOptions.contains(option)) return BadUsage("unknown option '" + option + "'");
        if (i + 1 >= args.size()) return BadUsage(option + " needs a value");
        if (given.contains(option)) return BadUsage(option + " is given twice");
        given[option] = args[++i];
    }
    for (const char* required : {"--layout", "--exam-id", "--student", "--out"}) {
        if (!given.contains(required)) return BadUsage(std::string(required) + " is required");
    }
    if (given.contains("--seed") && !given.contains("--photo")) return BadUsage("--seed goes with --photo");

    const OpticReads::TarselForms forms = OpticReads::MakeTarselForms();
    const auto cols = Number(given["--layout"]);
    const OpticReads::TarselFormModel* form = cols ? OpticReads::TarselFormOfCols(forms, static_cast<int>(*cols)) : nullptr;
    if (!form) return BadUsage("--layout must be 17, 19, 27 or 31");
    const auto examId = Number(given["--exam-id"]);
    if (!examId) return BadUsage("--exam-id must be a number");
    int seed = 1;
    if (given.contains("--seed")) {
        const auto n = Number(given["--seed"]);
        if (!n || *n < 0 || *n > 1'000'000'000) return BadUsage("--seed must be a number from 0 up");
        seed = static_cast<int>(*n);
    }

    OpticReads::TarselSheetMarks marks;
    marks.examId = static_cast<int>(std::clamp<long long>(*examId, -1, 1LL << 30));
    std::string error;
    const auto student = OpticReads::ParseTarselMarks(given["--student"], "0123456789", error);
    if (!student) return BadUsage("--student: " + error);
    marks.student = *student;
    if (given.contains("--answers")) {
        const auto answers = OpticReads::ParseTarselMarks(given["--answers"], "ABCDE", error);
        if (!answers) return BadUsage("--answers: " + error);
        marks.answers = *answers;
    }

    cv::Mat page;
    try {
        page = OpticReads::RenderTarselSheet(*form, marks);
    } catch (const std::invalid_argument& e) {
        return Fail(e.what());
    }
    if (!WritePng(page, given["--out"])) return Fail("cannot write " + given["--out"]);
    if (given.contains("--photo")) {
        const cv::Mat photo = OpticReads::PhotographTarselSheet(page, OpticReads::RandomTarselPhoto(seed));
        if (!WritePng(photo, given["--photo"])) return Fail("cannot write " + given["--photo"]);
    }
    return 0;
}

}  // namespace quembry::Tools::Sheet
