// libFuzzer target: any file through the template parser and the panel reading.
#include "forms/fmt/FMTExtensions.h"
#include "forms/fmt/FmtDto.h"
#include "forms/fmt/FmtParser.h"

#include <cstdint>
#include <string>

using namespace quembry::OpticReads;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)FmtParser::IsPlainTemplateName(text);
    (void)FmtParser::FmtFileNameFromUrl(text);
    FmtDto dto(FmtParser::SplitFmtLines(text));
    // The steps below work on the parsed grid, so input that does not parse ends here.
    if (!FmtParser::ParseFmt(dto).ok) return 0;

    // Marks where the input's bytes say so, then every reading step.
    for (int r = 0; r < dto.cells.rows; ++r) {
        for (int c = 0; c < dto.cells.cols; ++c) {
            // Numbers the cells row by row and wraps around the input. With 4 columns, row 2,
            // column 1 is cell 9, and a 6-byte input then uses byte 3.
            const std::size_t i = static_cast<std::size_t>(r * dto.cells.cols + c);
            // The size test comes first because a modulo by zero would crash on empty input.
            if (size > 0 && (data[i % size] & 1)) dto.cells.at<cv::Vec3d>(r, c) = cv::Vec3d(1, c, r);
        }
    }
    // Runs after the loop, so the marks are in the grid by then.
    dto.SetMarkedCells();
    dto.SetQuestionAnswer(text.substr(size / 2));
    (void)dto.SetQuestionAnswer(std::vector<FmtKeyEntry>{{"1", text.substr(0, size / 3)}, {"2", "ABCDE"}});
    // Picks the first seance, so the results step also runs with a selection.
    if (dto.seances && !dto.seances->empty()) dto.selectedSeance = dto.seances->front();
    dto.SetExamPanelResults();
    (void)dto.OptionsCount();
    (void)dto.GetPanel("STUDENTNUMBER");
    if (dto.cornerOrder) {
        const Engine::QrDecodeResult qr{"", "QRCode", true, {{0, 10}, {0, 0}, {10, 0}}};
        (void)FMTExtensions::GetSortedPoints({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, qr, *dto.cornerOrder);
    }
    return 0;
}
