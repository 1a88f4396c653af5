/*
 * Reads one still picture by playing it as camera frames to an OpticReadModule inside a runtime
 * made for that one call. Read checks and shrinks the picture, then ticks the runtime until the
 * reader shows a form, raises a notice or accepts the sheet, and copies the results out before the
 * runtime shuts down. LocalServices stands in for the online services: templates come from a
 * folder, the answer key from the caller, and the user's identity from the form itself. Its
 * callbacks share the reader pointer and the notice string with Read by reference, so both must
 * outlive the runtime.
 */
#include "omr/read/OfflineReader.h"

#include "engine/core/Runtime.h"
#include "engine/device/Camera.h"
#include "engine/device/TestFeed.h"
#include "forms/fmt/FmtParser.h"
#include "forms/qr/QrUtils.h"
#include "framework/core/SingletonState.h"
#include "omr/read/OpticReadRecorder.h"

#include <opencv2/imgproc.hpp>

#include <fstream>
#include <sstream>

namespace quembry::OpticReads {
namespace {

constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 480;
constexpr int kMinSide = 32;
// A QR decode, then the sheet search; a general-purpose form waits one frame between them.
constexpr int kFrames = 4;

// Returns nothing and fills `error` when the name is refused, the file cannot be opened or the
// parser rejects the text. The name comes from the decoded form, so it is checked before it
// becomes part of a path.
std::optional<FmtDto> LoadTemplate(const std::filesystem::path& folder, const std::string& name, std::string& error) {
    if (!FmtParser::IsPlainTemplateName(name)) {
        error = "the template name '" + name + "' is not a plain file name";
        return std::nullopt;
    }
    std::ifstream in(folder / (name + ".txt"), std::ios::binary);
    if (!in) {
        error = "no template " + name + ".txt in " + folder.string();
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return FmtParser::FromText(text.str(), error);
}

// The key of the whole sheet: the given letters, or "O" for every question.
std::string KeyFor(FmtDto& dto, const std::optional<std::string>& key) {
    if (key) return *key;
    std::string neutral;
    for (const FmtPanel& panel : dto.SortPanelsByName()) {
        // Panels are taken in name order, and non-exam panels add nothing. Two exam panels of 20
        // and 15 questions give 35 letters.
        if (panel.IsExamPanel()) neutral.append(static_cast<std::size_t>(panel.questionLength), 'O');
    }
    return neutral;
}

// `reader` is a reference to a pointer because the services are built before the component exists;
// the callbacks test it for null when they run. The folder and the key are captured by value, so
// those may go out of scope.
OpticServices LocalServices(OpticReadModule*& reader, const std::filesystem::path& templates,
                            const std::optional<std::string>& key, std::string& notice) {
    OpticServices s;
    s.loadTemplate = [templates](const std::string& name, std::string& error) {
        return LoadTemplate(templates, name, error);
    };
    // No one is logged in: a student's own form is read for its own student.
    s.userId = [&reader]() -> std::optional<std::int32_t> {
        if (!reader || !reader->FormQr()) return std::nullopt;
        return QRCOde::QrUtils::GetInt(reader->FormQr()->GetProperty(QRCOde::QrProperty::StudentDbId));
    };
    s.businessId = [&reader] {
        return reader && reader->FormQr() ? reader->FormQr()->Establishment().value_or("") : std::string();
    };
    // The reply runs inside the call, so the key is there within the same tick and Read need not
    // wait for an answer. Without a loaded template the key keeps its default.
    s.GetTestByQr = [&reader, key](const std::string& qr, OpticServices::Reply<AppServices::ExamData> reply) {
        auto data = std::make_shared<AppServices::ExamData>();
        data->status = true;
        data->QrKodu = qr;
        if (FmtDto* dto = reader ? reader->CurrentFmtDto() : nullptr) data->CevapAnahtari = KeyFor(*dto, key);
        reply(data);
    };
    // Carries the same key as GetTestByQr in the shape of a preparation answer: one session entry
    // holding the letters of the whole sheet. Both preparation services use it.
    const auto preparation = [&reader, key](const std::string&,
                                            OpticServices::Reply<AppServices::FMTPreparationAnswers> reply) {
        auto data = std::make_shared<AppServices::FMTPreparationAnswers>();
        data->status = true;
        AppServices::FMTExamAnswer answer;
        if (FmtDto* dto = reader ? reader->CurrentFmtDto() : nullptr) answer.CevapAnahtari = KeyFor(*dto, key);
        data->Data.Oturumlar.push_back(answer);
        reply(data);
    };
    s.GetFMTPreparationAnswer = preparation;
    s.GetFmtPrivatePreparationAnswers = preparation;
    // The first message is kept, since later ones may follow from it. The button callbacks are
    // dropped, so no retry or close event is sent from here.
    s.showPopup = [&notice](const std::string& msg, const std::string&, const std::string&, std::function<void()>,
                            std::function<void()>) {
        if (notice.empty()) notice = msg;
    };
    s.showTopNotification = [&notice](const std::string& msg) {
        // Read takes an empty notice to mean that nothing went wrong, so a refusal without text
        // gets a text of its own.
        if (notice.empty()) notice = msg.empty() ? "the answer key was refused" : msg;
    };
    return s;
}

}  // namespace

cv::Mat FitToFrame(const cv::Mat& rgba) {
    if (rgba.cols <= kFrameWidth && rgba.rows <= kFrameHeight) return rgba;
    // The smaller ratio makes both sides fit. For 3000 x 2000 the ratios are 0.2133 and 0.24, so
    // 0.2133 is used and the result is 640 x 427.
    const double scale =
        std::min(static_cast<double>(kFrameWidth) / rgba.cols, static_cast<double>(kFrameHeight) / rgba.rows);
    cv::Mat fitted;
    // A very thin picture could round to zero, which resize does not accept: 5000 x 1 scales to
    // 640 x 0.128, and the height is raised to 1.
    cv::resize(rgba, fitted, cv::Size(std::max(1, cvRound(rgba.cols * scale)), std::max(1, cvRound(rgba.rows * scale))),
               0, 0, cv::INTER_AREA);
    return fitted;
}

OfflineReader::OfflineReader(std::filesystem::path templates, std::optional<std::string> key)
    : _templates(std::move(templates)), _key(std::move(key)) {}

// The empty and type tests come first, so the size message is given just for RGBA pictures. A side
// of exactly 32 pixels passes.
std::optional<std::string> PictureProblem(const cv::Mat& picture) {
    if (picture.empty() || picture.type() != CV_8UC4) return "the picture is empty or not RGBA";
    if (picture.cols < kMinSide || picture.rows < kMinSide) {
        return "the picture is smaller than " + std::to_string(kMinSide) + " pixels on a side";
    }
    return std::nullopt;
}

OfflineRead OfflineReader::Read(const cv::Mat& picture) {
    OfflineRead out;
    if (auto problem = PictureProblem(picture)) {
        out.reason = *problem;
        return out;
    }
    const cv::Mat frame = FitToFrame(picture);

    // Dispatcher and other singleton state is process-wide, so it is cleared before and after the
    // run to keep one reading from affecting the next. The inner block destroys the recorder, feed
    // and runtime before the second reset.
    Pleko::Core::ResetSingletons();
    std::string notice;
    OpticReadModule* reader = nullptr;
    {
        Engine::Runtime runtime;
        Engine::TestFeed feed("quembry-omr");
        Engine::Camera::UseOnly(feed.Device());
        OpticReadRecorder recorder;
        reader = &runtime.CreateObject("opticReader")
                      .AddComponent<OpticReadModule>(LocalServices(reader, _templates, _key, notice));
        reader->InitData();
        // The same picture is pushed each time. A notice ends the loop because there is no user to
        // answer it, and the break on IsValidateForm keeps an accepted sheet from being searched
        // and read again.
        for (int i = 0; i < kFrames && !recorder.Last(OpticReadEvent::ShowForm) && notice.empty(); ++i) {
            feed.Push(frame);
            runtime.Tick(1.0 / 30);
            // The reader gives a general-purpose form no data code; offline the form is its own.
            if (reader->IsGeneralOptic() && reader->IsValidQr() && !reader->DataQr())
                reader->SetDataQr(reader->FormQr());
            if (reader->IsValidateForm()) break;
        }
        if (const auto& qr = reader->FormQr()) {
            // The code text is preferred; the QR info is the fallback for a form whose code text
            // is empty.
            out.qr = qr->QrCode().empty() ? qr->QrInfo().value_or("") : qr->QrCode();
            out.family = reader->qrState() == QrState::FMT ? "FMT" : "Classic";
            out.templateName = qr->GetProperty(QRCOde::QrProperty::OpticType).value_or("");
        }
        out.ms = reader->Timings();
        // The matrix made here merely borrows the texture's pixels, so it is cloned to stay valid
        // after the reader and its texture are gone.
        if (const auto* shown = recorder.Last(OpticReadEvent::ShowForm)) {
            if (const auto* texture = shown->param.DataAs<std::shared_ptr<Engine::Texture>>(); texture && *texture) {
                out.markedSheet =
                    cv::Mat((*texture)->height, (*texture)->width, CV_8UC4, (*texture)->pixels.data()).clone();
            }
        }
        if (FmtDto* dto = reader->CurrentFmtDto()) {
            // Marks are reviewed once the sheet has been accepted. The template is copied in
            // either case, because the reader's own copy ends with the runtime.
            if (reader->IsValidateForm()) out.review = ReviewMarks(*dto, reader->LastCellRead());
            out.dto = *dto;
        }
        // The tests follow the stages of the reading and the first match wins, so the reason names
        // the earliest stage that failed. A notice outranks a marked sheet: with both present the
        // picture still counts as not found. An empty reason at the end is what sets `found`.
        if (!reader->FormQr()) {
            out.reason = "no form QR code in the picture";
        } else if (!reader->IsValidQr()) {
            out.reason = "the QR code is not a valid form code";
        } else if (reader->qrState() == QrState::Classic) {
            out.reason = "classic forms are read by the classic reader";
        } else if (!notice.empty()) {
            out.reason = notice;
        } else if (!reader->IsValidateForm()) {
            out.reason = reader->LastCropReason().empty() ? "the sheet was not found" : reader->LastCropReason();
        } else if (out.markedSheet.empty()) {
            out.reason = "the codes on the sheet were not read through";
        }
        out.found = out.reason.empty();
        // The camera choice is made through static calls, so it has to be undone here rather than
        // left to the runtime's end.
        Engine::Camera::ClearVirtualDevices();
        Engine::Camera::SetListSystemDevices(true);
        // Cleared before Shutdown, so a service callback that runs during the teardown finds null
        // instead of a component being destroyed.
        reader = nullptr;
        runtime.Shutdown();
    }
    Pleko::Core::ResetSingletons();
    return out;
}

}  // namespace quembry::OpticReads
