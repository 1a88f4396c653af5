/*
 * Reads Tarsel sheets from picture files, prints a JSON line for each and, when a folder is given,
 * draws two pictures of each valid read. A picture is loaded, fitted to the frame and read with
 * form models built once before the loop. The read and its key then feed both the JSON line and
 * the drawings. A picture that cannot be loaded or written sets the exit code to 1, and the loop
 * goes on with the rest.
 */
#include "tools/omr/TarselScan.h"

#include "forms/tarsel/TarselRead.h"
#include "omr/read/OfflineReader.h"
#include "tools/omr/Scan.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <iostream>

namespace quembry::Tools::Omr {
namespace {

using OpticReads::TarselFrameRead;

// Without a key every question is read as if its key option were none: one mark gives that option,
// several the last of them.
std::string KeyFor(const TarselFrameRead& read, const std::optional<std::string>& key) {
    return key ? *key : std::string(read.answers.size(), '?');
}

nlohmann::ordered_json ToJson(const std::string& image, const TarselFrameRead& read, const std::string& key,
                              double ms, const std::string& reason) {
    nlohmann::ordered_json line;
    line["image"] = image;
    line["found"] = read.isValid();
    line["family"] = "Tarsel";
    line["layout"] = read.opticType.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(read.opticType);
    // An identifier up to and including 100000 is printed as null; 100001 is the first to appear
    // as a number.
    line["examId"] = read.examId > 100000 ? nlohmann::ordered_json(read.examId) : nlohmann::ordered_json();
    line["studentNumber"] = read.studentNumber ? nlohmann::ordered_json(*read.studentNumber) : nlohmann::ordered_json();
    line["answers"] = read.isValid() ? OpticReads::AnswerCharacters(read.answers, key) : std::string();
    line["ms"] = ms;
    // A reason from the caller, set when the file could not be loaded, wins over the name of the
    // stage the read stopped at.
    if (!read.isValid()) line["reason"] = reason.empty() ? OpticReads::StageName(read.stage) : reason;
    return line;
}

}  // namespace

int ScanTarsel(const std::vector<std::string>& images, const std::optional<std::string>& key,
               const std::optional<std::filesystem::path>& out) {
    const OpticReads::TarselForms forms = OpticReads::MakeTarselForms();
    int status = 0;
    for (const std::string& image : images) {
        const cv::Mat rgba = LoadRgba(image);
        TarselFrameRead read;
        std::string reason;
        double ms = 0;
        if (rgba.empty()) {
            reason = "cannot read the picture file";
            std::cerr << "quembry-omr: cannot read " << image << "\n";
            status = 1;
        } else {
            const cv::Mat frame = OpticReads::FitToFrame(rgba);
            // The clock starts after loading and fitting, so `ms` covers the reading of the frame
            // alone.
            const auto start = std::chrono::steady_clock::now();
            read = OpticReads::ReadTarselFrame(frame, forms);
            ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        }
        // Worked out once per picture, so the printed answers and both drawings are judged by the
        // same key.
        const std::string sheetKey = KeyFor(read, key);
        std::cout << ToJson(image, read, sheetKey, ms, reason).dump() << std::endl;
        if (out && read.isValid()) {
            // Copying a cv::Mat shares its pixels; without clone the marks would be drawn into
            // cutMat and show up in the result picture too.
            cv::Mat marked = read.cutMat.clone();
            OpticReads::DrawMarkedCells(marked, read.answers, sheetKey);
            const std::string stem = std::filesystem::path(image).stem().string();
            // For a picture a.jpg this writes a.marked.png and a.result.png; if the first write
            // fails the second is still tried.
            for (const auto& [suffix, picture] :
                 {std::pair{".marked.png", marked}, std::pair{".result.png", OpticReads::DrawExamResult(read.cutMat, read.answers, sheetKey)}}) {
                if (!WriteInto(*out, stem + suffix, picture)) status = 1;
            }
        }
    }
    return status;
}

}  // namespace quembry::Tools::Omr
