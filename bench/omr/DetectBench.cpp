#include "omr/detect/CropOpticFmtArea.h"
#include "tests/omr/SyntheticSheet.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace quembry::Detect;

Testing::Scene NoisyScene() {
    Testing::Scene scene;
    scene.rotationDegrees = 12;
    scene.keystone = 0.12;
    scene.scale = 0.95;
    scene.blurSigma = 1;
    scene.noise = 5;
    return scene;
}

// One whole attempt on a 640 x 480 frame that shows the sheet: outline, order, straighten, dots.
void BM_CropOpticFmtArea_Sheet(benchmark::State& state) {
    const SheetLayout layout = Testing::SheetOf();
    const Testing::Frame frame = Testing::DrawFrame(layout, NoisyScene());
    std::vector<cv::RotatedRect> working;
    for (auto _ : state) {
        const CropResult result = CropOpticFmtArea(frame.rgba, frame.qrPoints, layout, working);
        if (!result.isValid()) {
            state.SkipWithError("sheet not found");
            break;
        }
        benchmark::DoNotOptimize(result.rowDotPoints.data());
    }
}
BENCHMARK(BM_CropOpticFmtArea_Sheet)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A noisy frame of background only: what every frame costs until the sheet is in view.
void BM_CropOpticFmtArea_NoSheet(benchmark::State& state) {
    const SheetLayout layout = Testing::SheetOf();
    Testing::Scene scene = NoisyScene();
    scene.scale = 0.05;
    const Testing::Frame frame = Testing::DrawFrame(layout, scene);
    std::vector<cv::RotatedRect> working;
    for (auto _ : state) {
        const CropResult result = CropOpticFmtArea(frame.rgba, frame.qrPoints, layout, working);
        benchmark::DoNotOptimize(result.found);
    }
}
BENCHMARK(BM_CropOpticFmtArea_NoSheet)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
