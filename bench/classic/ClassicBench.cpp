/*
 * Times the classic sheet reader in two ways: the whole path from a photographed sheet to its
 * evaluation, and the evaluation alone on a blank sheet. Both look up the form's design by its
 * code, make a catalog entry from it and use an answer key of nothing but A. Photographs, forms
 * and keys are prepared before the timed loops, while the reader's reset and the delivery of the
 * frame are part of the measured time.
 */
#include "engine/core/Runtime.h"
#include "forms/catalog/OpticalFormCatalog.h"
#include "framework/core/SingletonState.h"
#include "omr/classic/ClassicReadUtils.h"
#include "omr/classic/ClassicTemplates.h"
#include "omr/classic/OMRUtilsOriginal.h"
#include "omr/print/ClassicSheet.h"
#include "omr/print/Photograph.h"
#include "omr/read/FMTReadUtils.h"
#include "omr/read/OpticReadModule.h"

#include <benchmark/benchmark.h>
#include <opencv2/imgproc.hpp>

namespace {

using namespace quembry::OpticReads;

// A photographed, filled-in sheet of `code` (640 x 480).
cv::Mat PhotoOf(const std::string& code) {
    const ClassicDesign& d = *FindClassicDesign(code);
    std::string answers;
    // Marks move one option further with each question and wrap round: with 4 options the answers
    // run ABCDABCD and so on, so every option column gets filled.
    for (int q = 0; q < d.questions; ++q) answers += static_cast<char>('A' + q % d.options);
    Print::ClassicMarks marks;
    std::string error;
    Print::ClassicMarksOf(d, answers, "", marks, error);
    const auto page = Print::RenderClassicSheet(code, "12320001234" + code + "1", marks, 2.0);
    // The fixed seed gives the same photograph on every run, which keeps timings comparable.
    return Print::Photograph(page.rgba, Print::PhotoParamsForSeed(3), 3).rgba;
}

// The classic reader on one frame from a fresh start: the QR code decoded, the layout placed, both
// straightenings, then the evaluation of the straightened sheet.
void BM_ClassicLocateAndEvaluate(benchmark::State& state, const std::string& code) {
    // One core: no image-processing threads.
    cv::setNumThreads(1);
    // Comes before the runtime and reader are created, so nothing from a benchmark run earlier in
    // this process is carried over.
    Pleko::Core::ResetSingletons();
    Engine::Runtime rt;
    OpticServices services;
    // Fills in the services before the reader is constructed with them.
    ClassicReadUtils::Install(services);
    auto& reader = rt.CreateObject("opticReader").AddComponent<OpticReadModule>(services);
    const ClassicDesign& d = *FindClassicDesign(code);
    const OpticalForm form = Print::ClassicCatalogEntry(d);
    const cv::Mat frame = PhotoOf(code);
    const std::string key(static_cast<std::size_t>(d.questions), 'A');
    for (auto _ : state) {
        // Each pass has to locate the sheet anew; without the reset a result from the pass before
        // could be reused. The form is set again after it for the same reason.
        reader.ClassicReset();
        reader._classicOpticalForm = form;
        FMTReadUtils::SetTexture(reader.CamTexture(), frame);
        if (!ClassicReadUtils::CropClassicOpticArea(reader)) {
            state.SkipWithError("the sheet was not located");
            break;
        }
        cv::Mat sheet;
        // The evaluation works on a picture of the design's evalSize, so the straightened sheet is
        // scaled to it first.
        cv::resize(reader.ProcessMat(), sheet, d.evalSize, 0, 0, cv::INTER_LINEAR);
        // New containers for each pass, so no answers pile up from one evaluation to the next.
        std::map<int, StudentExamAnswers> answers;
        std::string studentNo;
        const auto drawn = OMRUtilsOriginal::evaluateAnswerSheet(sheet, code, answers, key, d.options, form, studentNo);
        benchmark::DoNotOptimize(drawn);
    }
    rt.Shutdown();
}
// Only the aggregates of the five repetitions are reported, not the single runs.
BENCHMARK_CAPTURE(BM_ClassicLocateAndEvaluate, type09, std::string("09"))
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_ClassicLocateAndEvaluate, type96, std::string("96"))
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One evaluation of a straightened sheet: the threshold, every bubble's fill and the drawing.
void BM_ClassicEvaluate(benchmark::State& state) {
    cv::setNumThreads(1);
    const ClassicDesign& d = *FindClassicDesign("58");
    const OpticalForm form = Print::ClassicCatalogEntry(d);
    // An even light grey with no marks, already at evalSize, so neither locating nor resizing
    // enters this timing.
    const cv::Mat sheet(d.evalSize, CV_8UC4, cv::Scalar(250, 250, 250, 255));
    const std::string key(static_cast<std::size_t>(d.questions), 'A');
    for (auto _ : state) {
        std::map<int, StudentExamAnswers> answers;
        std::string studentNo;
        benchmark::DoNotOptimize(OMRUtilsOriginal::evaluateAnswerSheet(sheet, "58", answers, key, d.options, form, studentNo));
    }
}
BENCHMARK(BM_ClassicEvaluate)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
