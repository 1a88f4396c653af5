/*
 * Takes an answer form from camera frame to marked sheet as a state machine that UpdateRender
 * advances with each frame. A QR code sets the form family, a validity check sets the form's
 * flags, and then the FMT or classic branch looks for the sheet until one is accepted.
 * ValidateForm then compares the codes and hands over to the mark readers, which work on this
 * object's images and template. The stages depend on fields set by earlier ones, so Reset must
 * clear them together before a new sheet.
 */
#include "omr/read/OpticReadModule.h"

#include "forms/qr/FmtQr.h"
#include "forms/qr/QrUtils.h"
#include "framework/observer/DispatchManager.h"
#include "framework/utils/AppLogger.h"
#include "omr/detect/CropOpticFmtArea.h"
#include "omr/read/FMTReadUtils.h"
#include "omr/read/OpticReadUtils.h"

#include <chrono>

namespace quembry::OpticReads {

using Pleko::Utils::AppLogger;
using QRCOde::BaseQr;
using QRCOde::QrProperty;
using QRCOde::QrUtils;

namespace {

constexpr const char* kTag = "OpticReadModule";

// Fractions are kept, so 1500 microseconds give 1.5. The steady clock is not moved by changes to
// the system time.
double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Copies from the template what the sheet search needs. Without a corner order in the template,
// the layout keeps its default one.
Detect::SheetLayout LayoutOf(const FmtDto& dto) {
    Detect::SheetLayout layout;
    layout.dimensionsX = dto.Dimensions()[0];
    layout.dimensionsY = dto.Dimensions()[1];
    layout.isVertical = dto.IsVertical;
    if (dto.cornerOrder) layout.cornerOrder.assign(dto.cornerOrder->begin(), dto.cornerOrder->end());
    layout.rows = dto.Rows();
    layout.refType = dto.RefType == FmtRefType::T ? Detect::RefType::T : Detect::RefType::D;
    return layout;
}

}  // namespace

OpticReadModule::OpticReadModule(OpticServices services) : _services(std::move(services)) {
    _decoder.tryRotate = true;
    _decoder.tryHarder = false;
    _decoder.qrCodesOnly = true;
}

// One list is shared by all readers in the process, so ClassicReset on one reader empties it for
// the others too.
std::vector<cv::Mat>& OpticReadModule::CornerMatList() {
    static std::vector<cv::Mat> list;
    return list;
}

void OpticReadModule::Start() {
    _formQr = nullptr;
    _dataQr = nullptr;
}

void OpticReadModule::OnDisable() { StopCapture(); }

void OpticReadModule::InitData() {
    Reset();
    Initialize();
}

void OpticReadModule::ClassicReset() {
    _markerRects = {};
    CornerMatList().clear();
    _markerState = false;
    _cornerRectList.clear();
    _markers = {false, false, false, false};
    _scaleDiff = 1;
}

// Forgets the code, template, images and results of the last sheet, so the next frame starts at
// the QR decode. The general, student and test flags keep their old values until UpdateRender
// judges the next valid code, so they mean nothing while `_isValidQr` is false.
void OpticReadModule::Reset() {
    ClassicReset();
    _isValidateForm = false;
    _qrState = QrState::None;
    _formQr = nullptr;
    _dataQr = nullptr;
    _saveQr = nullptr;
    _formExamId.reset();
    _currentFMTDto.reset();
    _isValidQr = false;
    _currentExam = nullptr;
    _classicOpticalForm.reset();
    _classicFormDto.reset();
    _processMat.release();
    _showMat.release();
    _dotPointRowList.clear();
    _lastCropReason.clear();
    _lastCellRead = {};
    _timings = {};
}

void OpticReadModule::SetFormFlags(std::optional<bool> isTest, bool isGeneralOptic, bool isStudentForm) {
    _isTest = isTest;
    _isGeneralOptic = isGeneralOptic;
    _isStudentForm = isStudentForm;
}

// Empty until a sheet has been accepted. The flip writes to a new matrix, so drawing on the result
// leaves `_showMat` as it was.
cv::Mat OpticReadModule::WorkingImage() const {
    cv::Mat working;
    if (!_showMat.empty()) cv::flip(_showMat, working, 0);
    return working;
}

// `_qrState` and `_isValidQr` let later frames skip finished steps. For a form that is not
// general-purpose, one frame can pass through all of them. `_isValidateForm` is not tested here,
// so a frame delivered after acceptance would run the search again.
void OpticReadModule::UpdateRender() {
    if (_qrState == QrState::None) {
        const auto start = std::chrono::steady_clock::now();
        const auto ticks = std::chrono::duration_cast<std::chrono::milliseconds>(start.time_since_epoch()).count();
        const auto decoded = _decoder.Decode(texture);
        // Other barcode formats count as nothing: the next frame is decoded again.
        if (!decoded || !decoded->isQrCode) return;
        _formQr = BaseQr::FromDecoderResult(*decoded);
        // The state is still None here, so a QR code that is not one of the known forms leads to a
        // new decode on the next frame.
        if (!_formQr) return;
        _timings.decode = MillisecondsSince(start);
        AppLogger::Error(kTag, "miliseconds", ticks);
        _qrState = _formQr->IsFmt() ? QrState::FMT : QrState::Classic;
    }
    if (!_isValidQr) {
        // An invalid code holds the reading here until it is started again.
        if (!_formQr->IsValidQr()) return;
        _isGeneralOptic = _formQr->IsFmt() && QrUtils::isFmtGeneralOptic(_formQr->QrCode(), _formExamId);
        _isStudentForm = _formQr->IsStudentForm();
        _isTest = _formQr->IsTest();
        _isValidQr = true;
        // Ends the frame so that the owner can supply the data code through SetDataQr before the
        // sheet is read. `_isValidQr` is already set, so the next frame goes straight to the sheet
        // search.
        if (_isGeneralOptic) return;
        // Other forms carry their own data, so the form code serves as the data code unless one
        // was set beforehand.
        if (!_dataQr) _dataQr = _formQr;
    }
    if (_qrState == QrState::FMT) {
        ValidateFMTOptics();
    } else if (_qrState == QrState::Classic) {
        ValidateClassicOptic();
    }
}

// The template is loaded once per sheet and kept while frames are searched, so the form checks and
// their notices are not repeated for each frame.
void OpticReadModule::ValidateFMTOptics() {
    if (!_currentFMTDto) {
        AppLogger::Error(kTag, "IsGeneralOptic", _isGeneralOptic);
        AppLogger::Error(kTag, "IsStudentForm", _isStudentForm);
        if (_isStudentForm) {
            const auto student = QrUtils::GetInt(_formQr->GetProperty(QrProperty::StudentDbId));
            const auto user = _services.userId ? _services.userId() : std::nullopt;
            // A missing id on either side counts as a mismatch. ShowNotify pauses the capture but
            // does not leave this method, so the current frame is still processed.
            if (!student || !user || *student != *user) ShowNotify("NOT_EQUAL_STUDENTFORM");
            // IsTest has three states: a known false raises the notice, while an unset value
            // passes.
            if (_isTest && !*_isTest) ShowNotify("NOT_USE_PRIVATE_FORM");
        }
        std::string name = _formQr->GetProperty(QrProperty::OpticType).value_or("");
        // The service can name another template for particular codes. The first entry whose code
        // equals this form's replaces the OpticType name; without a match that name stays.
        if (const AppServices::WrongFMTs* wrong = _services.wrongFmts ? _services.wrongFmts() : nullptr) {
            for (const auto& entry : wrong->QrKodlari) {
                if (entry.QrKodu == _formQr->QrCode()) {
                    name = entry.HataliOptikKodu;
                    break;
                }
            }
        }
        AppLogger::Error(kTag, "##### WRONG OPTIC TYPE: ", name);
        AppLogger::Error(kTag, "fmtFileName", name);
        std::string error;
        if (_services.loadTemplate) _currentFMTDto = _services.loadTemplate(name, error);
        if (!_currentFMTDto) {
            _lastCropReason = "no template " + name + (error.empty() ? "" : ": " + error);
            ShowNotify("NOT_DEFINED_OPTIC_FORM");
            return;
        }
    }
    if (CropOpticFmtArea()) ValidateForm();
    AppLogger::Warning(kTag, "IsCropped", _isValidateForm);
}

// The form file is looked up once, as long as the service stores it in `_classicOpticalForm`. A
// missing service ends the step without a notice.
void OpticReadModule::ValidateClassicOptic() {
    if (!_classicOpticalForm && !(_services.FindOpticFormFile && _services.FindOpticFormFile(*this))) return;
    if (_services.CropClassicOpticArea && _services.CropClassicOpticArea(*this)) ValidateForm();
}

void OpticReadModule::ValidateForm() {
    // Set before the codes are compared, so the flag says that a sheet was accepted, not that it
    // was read. OfflineReader relies on this to tell a sheet that was not found from one whose
    // codes did not pass.
    _isValidateForm = true;
    if (!OpticReadUtils::CoherenceQR(*this, {_qrState, _formQr, _dataQr})) return;
    if (_qrState == QrState::FMT) {
        FMTReadUtils::ReadCroppedAreaFMT(*this);
    } else if (_qrState == QrState::Classic && _services.ReadCroppedAreaClassic) {
        _services.ReadCroppedAreaClassic(*this);
    }
}

// The capture is paused even when no popup service is set. The buttons act through dispatched
// events, so the listener to ReTry or CloseMenu decides what happens next.
void OpticReadModule::ShowNotify(const std::string& msg) {
    PauseCapture();
    if (!_services.showPopup) return;
    _services.showPopup(
        msg, "ReTryBtn", "CancelBtn",
        [] { Pleko::Observer::DispatchManager::Instance()->Dispatch(OpticReadEvent::ReTry); },
        [] { Pleko::Observer::DispatchManager::Instance()->Dispatch(OpticReadEvent::CloseMenu); });
}

// Decodes again even if UpdateRender has just done so, because the search starts from the code's
// corner points and these must belong to the very frame being cropped. On failure the reason is
// stored, and the next frame can try again with the same template.
bool OpticReadModule::CropOpticFmtArea() {
    const auto start = std::chrono::steady_clock::now();
    _lastCropReason.clear();
    const auto decoded = _decoder.Decode(texture);
    const auto qr = decoded && decoded->isQrCode ? QRCOde::FmtQr::FromDecoderResult(*decoded) : nullptr;
    if (!qr || !qr->IsValidQr()) {
        _lastCropReason = "no valid FMT QR code in the frame";
        return false;
    }
    // The frame is then cloned, because the matrix would otherwise share the texture's pixels and
    // change with the next frame.
    std::vector<cv::Point2f> qrPoints;
    for (const auto& p : decoded->resultPoints) qrPoints.emplace_back(p.x, p.y);
    // The texture holds the frame top row first, as the matrix does: no flip between them.
    _processMat = cv::Mat(texture.height, texture.width, CV_8UC4, texture.pixels.data()).clone();
    FmtDto& dto = *_currentFMTDto;
    Detect::CropResult crop = Detect::CropOpticFmtArea(_processMat, qrPoints, LayoutOf(dto), _dotPointRowList);
    // Leaving here keeps `_showMat` and the template's measures untouched, so a failed frame
    // spoils nothing.
    if (!crop.isValid()) {
        _lastCropReason = crop.reason;
        return false;
    }
    _showMat = crop.showMat;
    // The measures belong to this straightened picture and replace those in the template. They
    // must be in place before ValidateForm starts the mark reading.
    dto.unitSize = crop.measures.unitSize;
    dto.radius = crop.measures.radius;
    dto.leftRectWidth = crop.measures.leftRectWidth;
    dto.dotRectHeight = crop.measures.dotRectHeight;
    dto.refPointOffset = crop.measures.refPointOffset;
    dto.rowDotPoints = crop.rowDotPoints;
    // WorkingImage is derived from `_showMat`, so the texture can be filled only after that has
    // been assigned above.
    FMTReadUtils::SetTexture(_showTexture, WorkingImage());
    StopCapture();
    // Rounds to whole pixels; in the default rounding mode halves go to the even number, so 640.5
    // gives 640 and 641.5 gives 642.
    UpdateFMTFormView(std::nearbyint(crop.outputSize.width), std::nearbyint(crop.outputSize.height));
    _timings.locate = MillisecondsSince(start);
    return true;
}

}  // namespace quembry::OpticReads
