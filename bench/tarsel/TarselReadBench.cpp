#include "forms/tarsel/TarselRead.h"
#include "forms/tarsel/TarselSheet.h"

#include <benchmark/benchmark.h>

#include <opencv2/core.hpp>

namespace {

using namespace quembry::OpticReads;

// One frame of the per-frame step on a photographed 640 x 480 frame that shows a sheet: outline,
// cut, corner marks, type code and every panel.
void BM_ReadTarselFrame_Sheet(benchmark::State& state) {
    // One core: no image-processing threads.
    cv::setNumThreads(1);
    const TarselForms forms = MakeTarselForms();
    const TarselFormModel& form = *forms[static_cast<std::size_t>(state.range(0))];
    TarselSheetMarks marks;
    marks.examId = 100005;
    marks.student = {{1}, {2}, {3}, {4}};
    for (const auto& panel : form.ExamPanels()) {
        for (int r = 0; r < panel.rows; ++r) marks.answers.push_back({r % panel.cols});
    }
    const cv::Mat frame = PhotographTarselSheet(RenderTarselSheet(form, marks), RandomTarselPhoto(2));
    for (auto _ : state) {
        const TarselFrameRead read = ReadTarselFrame(frame, forms);
        if (!read.isValid()) {
            state.SkipWithError("sheet not read");
            break;
        }
        benchmark::DoNotOptimize(read.answers.data());
    }
    state.SetLabel(std::to_string(form.cols) + " columns");
}
BENCHMARK(BM_ReadTarselFrame_Sheet)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A noisy frame with no sheet: what every frame costs until a sheet is in view.
void BM_ReadTarselFrame_NoSheet(benchmark::State& state) {
    cv::setNumThreads(1);
    const TarselForms forms = MakeTarselForms();
    cv::Mat frame(480, 640, CV_8UC4);
    cv::RNG random(3);
    random.fill(frame, cv::RNG::NORMAL, cv::Scalar::all(150), cv::Scalar::all(12));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadTarselFrame(frame, forms).stage);
    }
}
BENCHMARK(BM_ReadTarselFrame_NoSheet)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
