/*
 * Times the form reader stage by stage and as a whole: decoding the QR code, cropping the sheet,
 * reading its cells, and then the complete module fed through a virtual camera. The stages share
 * one photographed sheet that is built once, and each prepares the output of the earlier stages
 * before its timed loop. Further benchmarks use frames of plain noise, which show what the camera
 * costs while no sheet is in view. Fixed random seeds keep the pictures the same from run to run.
 */
#include "engine/core/Runtime.h"
#include "engine/device/Camera.h"
#include "engine/device/QrDecoder.h"
#include "engine/device/TestFeed.h"
#include "framework/core/SingletonState.h"
#include "omr/detect/CropOpticFmtArea.h"
#include "omr/fmt/FmtCellReader.h"
#include "omr/read/OpticReadModule.h"
#include "omr/read/OpticReadRecorder.h"
#include "tests/omr/SheetFixtures.h"

#include <benchmark/benchmark.h>

#include <opencv2/imgproc.hpp>

#include <map>

namespace {

using namespace quembry::OpticReads;
namespace Detect = quembry::Detect;

const std::string kQr = "0010400000012300000001012010";

// A photographed sheet of template 101 with 40 answers marked, on a noisy frame.
const cv::Mat& NoisyFrame() {
    // Rendered on the first call and kept for the life of the process, so later callers share the
    // same pixels and must not write to them.
    static const cv::Mat frame = [] {
        FmtDto dto = Testing::LoadTemplate("101");
        std::vector<Print::GridCell> cells;
        std::string error;
        // ABCDE eight times over, one letter for each of the 40 answers.
        Print::CellsOfAnswers(dto, "ABCDEABCDEABCDEABCDEABCDEABCDEABCDEABCDE", cells, error);
        Print::PhotoParams params = Print::PhotoParamsForSeed(3);
        // Replaces the noise level that came with the seed's parameters; the other parameters
        // stay.
        params.noise = 8;
        return Print::Photograph(Print::RenderFmtSheet(dto, kQr, cells, 150).rgba, params, 3).rgba;
    }();
    return frame;
}

// An empty table with sensor noise of `sigma` grey levels.
cv::Mat FrameWithoutSheet(double sigma) {
    // One frame per noise level, made on first request. The returned Mat shares its pixels with
    // the stored one, so drawing on it would change the frame for later callers too.
    static std::map<double, cv::Mat> frames;
    cv::Mat& frame = frames[sigma];
    if (frame.empty()) {
        cv::Mat gray(480, 640, CV_8UC1);
        // Grey values spread around 170. The generator is made anew with the same seed, so a given
        // sigma yields the same picture each time.
        cv::RNG(7).fill(gray, cv::RNG::NORMAL, 170, sigma);
        cv::cvtColor(gray, frame, cv::COLOR_GRAY2RGBA);
    }
    return frame;
}

FmtDto Loaded() {
    FmtDto dto = Testing::LoadTemplate("101");
    return dto;
}

// Copies the parts of a template that detection needs into its own input type. The template must
// have its corner order set and hold at least two dimensions, as both are read without a check.
Detect::SheetLayout LayoutOf(const FmtDto& dto) {
    Detect::SheetLayout layout;
    layout.dimensionsX = dto.Dimensions()[0];
    layout.dimensionsY = dto.Dimensions()[1];
    layout.isVertical = dto.IsVertical;
    layout.cornerOrder.assign(dto.cornerOrder->begin(), dto.cornerOrder->end());
    layout.rows = dto.Rows();
    return layout;
}

void BM_QrDecode_640x480(benchmark::State& state) {
    const cv::Mat& frame = NoisyFrame();
    Engine::QrDecoder decoder;
    decoder.qrCodesOnly = true;
    for (auto _ : state) {
        auto result = decoder.Decode(frame.data, frame.cols, frame.rows);
        // A decode that finds nothing would be timed as if it were a normal read, so it stops the
        // benchmark with an error instead.
        if (!result) {
            state.SkipWithError("no code");
            break;
        }
        benchmark::DoNotOptimize(result->text.data());
    }
}
BENCHMARK(BM_QrDecode_640x480)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_CropOpticFmtArea_Photographed(benchmark::State& state) {
    const cv::Mat& frame = NoisyFrame();
    const auto decoded = Engine::QrDecoder().Decode(frame.data, frame.cols, frame.rows);
    std::vector<cv::Point2f> qrPoints;
    // The code's corner points are found once, ahead of the loop, and are plain input to the crop
    // being timed.
    for (const auto& p : decoded->resultPoints) qrPoints.emplace_back(p.x, p.y);
    const Detect::SheetLayout layout = LayoutOf(Loaded());
    std::vector<cv::RotatedRect> working;
    for (auto _ : state) {
        const auto result = Detect::CropOpticFmtArea(frame, qrPoints, layout, working);
        if (!result.isValid()) {
            state.SkipWithError(result.reason.c_str());
            break;
        }
        benchmark::DoNotOptimize(result.showMat.data);
    }
}
BENCHMARK(BM_CropOpticFmtArea_Photographed)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ReadFMTPaper(benchmark::State& state) {
    const cv::Mat& frame = NoisyFrame();
    const auto decoded = Engine::QrDecoder().Decode(frame.data, frame.cols, frame.rows);
    std::vector<cv::Point2f> qrPoints;
    for (const auto& p : decoded->resultPoints) qrPoints.emplace_back(p.x, p.y);
    FmtDto dto = Loaded();
    std::vector<cv::RotatedRect> dots;
    const auto crop = Detect::CropOpticFmtArea(frame, qrPoints, LayoutOf(dto), dots);
    // The measures and dot points come from the same crop as the picture, so they have to be
    // carried over together: cell positions worked out from another crop would miss the marks.
    dto.unitSize = crop.measures.unitSize;
    dto.radius = crop.measures.radius;
    dto.dotRectHeight = crop.measures.dotRectHeight;
    dto.refPointOffset = crop.measures.refPointOffset;
    dto.rowDotPoints = crop.rowDotPoints;
    cv::Mat working;
    // Flip code 0 mirrors top to bottom: in a picture 100 rows high, row 0 becomes row 99. The
    // cell reader is given this flipped copy, made once outside the loop.
    cv::flip(crop.showMat, working, 0);
    for (auto _ : state) {
        ReadFMTPaper(dto, working);
        benchmark::DoNotOptimize(dto.cells.data);
    }
}
BENCHMARK(BM_ReadFMTPaper)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The reader on the camera path: one delivered frame that is decoded, located, read, keyed and drawn.
class ModuleBench {
public:
    // System cameras are switched off and old virtual ones removed, which leaves the feed as the
    // only device when the reader is created. The template and exam services are replaced by local
    // answers, so no file store or network takes part.
    ModuleBench() {
        Engine::Camera::SetListSystemDevices(false);
        Engine::Camera::ClearVirtualDevices();
        Engine::Camera::AddVirtualDevice(feed.Device());
        OpticServices s;
        s.loadTemplate = [](const std::string&, std::string&) { return std::optional<FmtDto>(Loaded()); };
        // Replies before returning, so the answer key is there within the same tick and Frame can
        // check the outcome after a single one.
        s.GetTestByQr = [](const std::string&, OpticServices::Reply<AppServices::ExamData> reply) {
            auto data = std::make_shared<AppServices::ExamData>();
            data->status = true;
            // One A for each of the 40 marked answers.
            data->CevapAnahtari = std::string(40, 'A');
            reply(data);
        };
        reader = &rt.CreateObject("opticReader").AddComponent<OpticReadModule>(s);
    }
    // Runs before the members are destroyed, so the device leaves the camera list while its feed
    // still exists.
    ~ModuleBench() { Engine::Camera::ClearVirtualDevices(); }

    // One frame from a fresh start; true when the marked sheet was shown.
    bool Frame(const cv::Mat& frame) {
        // Cleared first, so the count at the end concerns this frame alone. The frame must be
        // pushed before the tick that is to pick it up.
        recorder.Clear();
        reader->InitData();
        feed.Push(frame);
        rt.Tick(1.0 / 30);
        return recorder.Count(OpticReadEvent::ShowForm) == 1;
    }

    // Without a fresh start: the reader stays on the code search and decodes every frame.
    void NextFrame(const cv::Mat& frame) {
        feed.Push(frame);
        rt.Tick(1.0 / 30);
    }

private:
    // Members are constructed in the order they are declared. This one has to stay first, so that
    // the singletons are reset before the runtime and reader come into being.
    struct Fresh {
        Fresh() { Pleko::Core::ResetSingletons(); }
    } fresh;
    Engine::Runtime rt;
    Engine::TestFeed feed{"bench"};
    OpticReadRecorder recorder;
    OpticReadModule* reader = nullptr;
};

void BM_WholeRead_OneFrame(benchmark::State& state) {
    ModuleBench bench;
    for (auto _ : state) {
        if (!bench.Frame(NoisyFrame())) {
            state.SkipWithError("the sheet was not read");
            break;
        }
    }
}
BENCHMARK(BM_WholeRead_OneFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The argument is the noise's standard deviation in grey levels.
void BM_WholeRead_FrameWithoutSheet(benchmark::State& state) {
    const cv::Mat frame = FrameWithoutSheet(static_cast<double>(state.range(0)));
    ModuleBench bench;
    // One frame from a fresh start outside the timing; the loop then measures only the steady
    // state, with no reset between frames.
    bench.Frame(frame);
    for (auto _ : state) bench.NextFrame(frame);
}
BENCHMARK(BM_WholeRead_FrameWithoutSheet)
    ->Arg(4)
    ->Arg(12)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The decoder alone on the same frames as the whole-read benchmark above; the difference between
// the two is what the rest of the module costs. Finding no code is the expected result here, so it
// is not treated as an error.
void BM_QrDecode_FrameWithoutSheet(benchmark::State& state) {
    const cv::Mat frame = FrameWithoutSheet(static_cast<double>(state.range(0)));
    Engine::QrDecoder decoder;
    decoder.qrCodesOnly = true;
    for (auto _ : state) benchmark::DoNotOptimize(decoder.Decode(frame.data, frame.cols, frame.rows));
}
BENCHMARK(BM_QrDecode_FrameWithoutSheet)
    ->Arg(4)
    ->Arg(12)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
