/*
 * Reads a classic answer sheet from still pictures by running the camera reader on them. Each
 * picture becomes a 640 x 480 frame, a test feed pushes the frames as a virtual camera, and the
 * runtime ticks until the reader offers to save or the attempts end. The services the reader asks
 * are replaced by local ones that answer from the catalog, key and option count given at
 * construction. The singletons are reset before and after the run, so nothing else may be relying
 * on them meanwhile.
 */
#include "omr/classic/ClassicOfflineReader.h"

#include "engine/core/Runtime.h"
#include "engine/device/Camera.h"
#include "engine/device/TestFeed.h"
#include "framework/core/SingletonState.h"
#include "omr/classic/ClassicReadUtils.h"
#include "omr/classic/OMRUtilsOriginal.h"
#include "omr/read/OfflineReader.h"
#include "omr/read/OpticReadRecorder.h"

namespace quembry::OpticReads {
namespace {

// Marks seen in one frame count in the next: a few frames let all four be found.
constexpr int kFrames = 5;

// What the local services answer from, with the message they leave behind in notice. The service
// lambdas hold this struct by reference and catalog points into the reader object, so both must
// outlive the services.
struct Local {
    const OpticalForms* catalog;
    std::string key;
    int options;
    std::optional<std::string> opticType;
    std::string notice;
};

OpticServices LocalServices(Local& local) {
    OpticServices s;
    ClassicReadUtils::Install(s);
    s.GetOpticForm = [&local](const std::string& type) -> std::optional<OpticalForm> {
        for (const auto& form : local.catalog->Data) {
            if (form.OpticCode == type) return form;
        }
        return std::nullopt;
    };
    s.GetPreparationExam = [&local](const std::string& qr) -> std::shared_ptr<AppServices::PrepDto> {
        // Without a given optic type there is no exam to offer. Otherwise the exam lists the very
        // code asked for, paired with that type.
        if (!local.opticType) return nullptr;
        auto exam = std::make_shared<AppServices::PrepDto>();
        exam->status = true;
        exam->OturumQRKodlari.push_back({qr, *local.opticType});
        return exam;
    };
    // The reply runs before the call returns, so the reader has its exam within the same tick. The
    // question count is the key's length: "ABCD" gives 4.
    s.GetTestById = [&local](int id, int, OpticServices::Reply<AppServices::ExamData> reply) {
        auto exam = std::make_shared<AppServices::ExamData>();
        exam->status = true;
        exam->Id = id;
        exam->CevapAnahtari = local.key;
        exam->SoruSayisi = static_cast<std::int32_t>(local.key.size());
        exam->SecenekSayisi = local.options;
        reply(exam);
    };
    s.GetPreparationAnswer = [&local](const std::string&, OpticServices::Reply<AppServices::PreparationAnswers> reply) {
        auto answers = std::make_shared<AppServices::PreparationAnswers>();
        answers->Success = true;
        answers->Data.CevapAnahtari = local.key;
        reply(answers);
    };
    s.GetOpticTur = [&local](const std::string&, OpticServices::Reply<AppServices::OpticForms> reply) {
        auto tur = std::make_shared<AppServices::OpticForms>();
        tur->Success = true;
        tur->Data.SoruSayisi = static_cast<std::int32_t>(local.key.size());
        tur->Data.SecenekSayisi = local.options;
        reply(tur);
    };
    // Neither button action is run, as no user is there to press one; the text is kept only while
    // no other message is.
    s.showPopup = [&local](const std::string& msg, const std::string&, const std::string&, std::function<void()>,
                           std::function<void()>) {
        if (local.notice.empty()) local.notice = msg;
    };
    // Placement and fit hints are per frame: the last one says why the sheet was not found.
    s.showTopNotification = [&local](const std::string& msg) { local.notice = msg; };
    return s;
}

// The picture as a 640 x 480 camera frame: scaled down to fit and laid on a grey table, as a camera
// held over the page sees it.
cv::Mat CameraFrame(const cv::Mat& picture) {
    const cv::Mat fitted = FitToFrame(picture);
    if (fitted.size() == cv::Size(640, 480)) return fitted;
    cv::Mat frame(480, 640, CV_8UC4, cv::Scalar(150, 150, 150, 255));
    // Centres the picture: one of 360 x 480 gets x = 140 and y = 0. The intersection below keeps
    // the target inside the frame, and the same width and height cut the source, so both regions
    // of the copy have equal size.
    const int x = std::max(0, (640 - fitted.cols) / 2), y = std::max(0, (480 - fitted.rows) / 2);
    const cv::Rect place = cv::Rect(x, y, fitted.cols, fitted.rows) & cv::Rect(0, 0, 640, 480);
    fitted(cv::Rect(0, 0, place.width, place.height)).copyTo(frame(place));
    return frame;
}

}  // namespace

ClassicOfflineReader::ClassicOfflineReader(OpticalForms catalog, std::string key, int options,
                                           std::optional<std::string> opticType)
    : _catalog(std::move(catalog)), _key(std::move(key)), _options(options), _opticType(std::move(opticType)) {}

ClassicOfflineRead ClassicOfflineReader::Read(const cv::Mat& picture) { return Read(std::vector<cv::Mat>{picture}); }

ClassicOfflineRead ClassicOfflineReader::Read(const std::vector<cv::Mat>& pictures) {
    ClassicOfflineRead out;
    std::vector<cv::Mat> frames;
    for (const cv::Mat& picture : pictures) {
        // One unusable picture ends the whole read with its reason, before any singleton or camera
        // is touched.
        if (auto problem = PictureProblem(picture)) {
            out.reason = *problem;
            return out;
        }
        frames.push_back(CameraFrame(picture));
    }
    if (frames.empty()) {
        out.reason = "no picture";
        return out;
    }
    Pleko::Core::ResetSingletons();
    // Declared outside the block that owns the runtime, because the reader's services refer to it
    // for as long as the reader lives.
    Local local{&_catalog, _key, _options, _opticType, {}};
    {
        Engine::Runtime runtime;
        Engine::TestFeed feed("quembry-omr");
        // Restricts the reader to the test feed, so it does not pick a real camera of the machine.
        Engine::Camera::UseOnly(feed.Device());
        OpticReadRecorder recorder;
        auto& reader = runtime.CreateObject("opticReader").AddComponent<OpticReadModule>(LocalServices(local));
        reader.InitData();
        bool saved = false;
        // Ends after kFrames ticks at the latest, and earlier once the save button is offered or,
        // with a valid QR code, once a notice outside the CLASSIC_FORM_ group appears.
        for (int i = 0; i < kFrames && !saved; ++i) {
            // When the pictures run out the last one repeats: two pictures are pushed as 0, 1, 1,
            // 1, 1.
            feed.Push(frames[std::min(static_cast<std::size_t>(i), frames.size() - 1)]);
            runtime.Tick(1.0 / 30);
            saved = recorder.Last(OpticReadEvent::ShowSaveBtn) != nullptr;
            // A popup pauses the reading for the user's answer: offline it ends here.
            if (!saved && reader.IsValidQr() && local.notice.rfind("CLASSIC_FORM_", 0) != 0 && !local.notice.empty()) break;
        }
        if (const auto& qr = reader.FormQr()) {
            out.qr = qr->QrCode();
            out.family = reader.qrState() == QrState::FMT ? "FMT" : "Classic";
        }
        if (reader._classicOpticalForm) out.opticType = reader._classicOpticalForm->OpticCode;
        out.ms = reader.Timings();
        if (saved && reader.CurrentExam()) {
            out.answers = reader.CurrentExam()->studentAnswer;
            out.studentNumber = OMRUtilsOriginal::lastStudentNo;
            // Copying a cv::Mat shares its pixels, so the clone gives the result its own,
            // independent of the reader's buffer.
            out.markedSheet = reader.ProcessMat().clone();
        }
        // The tests follow the stages of a read, so the earliest one that failed gives the reason.
        // A reason left empty is what makes found true below.
        if (!reader.FormQr()) {
            out.reason = "no form QR code in the picture";
        } else if (!reader.IsValidQr()) {
            out.reason = "the QR code is not a valid form code";
        } else if (reader.qrState() != QrState::Classic) {
            out.reason = "the form is not a classic form";
        } else if (!saved) {
            out.reason = local.notice.empty() ? "the sheet was not read" : local.notice;
        }
        out.found = out.reason.empty();
        // Takes the virtual camera away and lists the system's devices again for later camera
        // users in the same process.
        Engine::Camera::ClearVirtualDevices();
        Engine::Camera::SetListSystemDevices(true);
        runtime.Shutdown();
    }
    Pleko::Core::ResetSingletons();
    return out;
}

}  // namespace quembry::OpticReads
