#pragma once

#include "engine/device/QrDecoder.h"
#include "engine/device/Texture.h"
#include "forms/catalog/Models.h"
#include "forms/fmt/FmtDto.h"
#include "forms/qr/BaseQr.h"
#include "omr/detect/AbsDetect.h"
#include "omr/fmt/FmtCellReader.h"
#include "omr/read/OpticReadEvent.h"
#include "omr/read/OpticServices.h"

#include <opencv2/core.hpp>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace quembry::OpticReads {

// How long the stages of one sheet took, for the tools; wall-clock milliseconds.
struct ReadTimings {
    double decode = 0;  // the QR decode that found the code
    double locate = 0;  // the sheet search of the frame that found the sheet
    double read = 0;    // reading the marks
};

// The camera reader of the program's own answer forms. Every delivered frame runs one step of
// the reading: find the QR code, judge it, load the layout, find and straighten the sheet, check
// the codes, read the marks, fetch the key and show the marked sheet (see UpdateRender).
//
// Pictures. Textures hold the picture as it is shown, top row first. `_showMat` is the sheet as
// straightened; the working image every reading step uses is `_showMat` flipped vertically, which
// shows the sheet upright, and `_showTexture` holds that working image.
class OpticReadModule : public Detect::AbsDetect {
public:
    explicit OpticReadModule(OpticServices services = {});

    OpticServices& Services() { return _services; }

    void InitData();
    void Reset();
    void ClassicReset();
    void UpdateRender() override;
    void ValidateFMTOptics();
    void ValidateClassicOptic();
    void ValidateForm();
    // Pauses the camera and asks the user to retry or cancel.
    void ShowNotify(const std::string& msg);
    // Finds, straightens and accepts the sheet in the current frame.
    bool CropOpticFmtArea();

    void Start() override;
    void OnDisable() override;

    bool IsValidateForm() const { return _isValidateForm; }
    QrState qrState() const { return _qrState; }
    const std::shared_ptr<QRCOde::BaseQr>& FormQr() const { return _formQr; }
    const std::shared_ptr<QRCOde::BaseQr>& DataQr() const { return _dataQr; }
    void SetDataQr(std::shared_ptr<QRCOde::BaseQr> qr) { _dataQr = std::move(qr); }
    const std::shared_ptr<QRCOde::BaseQr>& SaveQr() const { return _saveQr; }
    void SetSaveQr(std::shared_ptr<QRCOde::BaseQr> qr) { _saveQr = std::move(qr); }
    bool IsGeneralOptic() const { return _isGeneralOptic; }
    bool IsStudentForm() const { return _isStudentForm; }
    std::optional<bool> IsTest() const { return _isTest; }
    void SetFormFlags(std::optional<bool> isTest, bool isGeneralOptic, bool isStudentForm);
    std::optional<std::int32_t> FormExamId() const { return _formExamId; }
    FmtDto* CurrentFmtDto() { return _currentFMTDto ? &*_currentFMTDto : nullptr; }
    const cv::Mat& ProcessMat() const { return _processMat; }
    void SetProcessMat(cv::Mat mat) { _processMat = std::move(mat); }
    const cv::Mat& ShowMat() const { return _showMat; }
    Engine::Texture& ShowTexture() { return _showTexture; }
    // The working image: `_showMat` flipped vertically.
    cv::Mat WorkingImage() const;
    bool IsValidQr() const { return _isValidQr; }
    const std::shared_ptr<AppServices::ExamData>& CurrentExam() const { return _currentExam; }
    void SetCurrentExam(std::shared_ptr<AppServices::ExamData> exam) { _currentExam = std::move(exam); }
    const std::vector<cv::RotatedRect>& DotPointRowList() const { return _dotPointRowList; }
    // Why the last sheet search of a frame found nothing.
    const std::string& LastCropReason() const { return _lastCropReason; }
    CellReadTrace& LastCellRead() { return _lastCellRead; }
    ReadTimings& Timings() { return _timings; }
    Engine::QrDecoder& Decoder() { return _decoder; }

    // The classic reader's state, cleared by ClassicReset.
    std::array<cv::RotatedRect, 4> _markerRects{};
    static std::vector<cv::Mat>& CornerMatList();
    std::optional<OpticalForm> _classicOpticalForm;
    std::optional<FormDTO> _classicFormDto;
    std::vector<cv::Rect> _cornerRectList;
    double _maxBoxArea = 0;
    double _minBoxArea = 0;
    bool _markerState = false;
    std::array<bool, 4> _markers{};
    float _scaleDiff = 1;

private:

    OpticServices _services;
    Engine::QrDecoder _decoder;
    bool _isValidateForm = false;
    QrState _qrState = QrState::None;
    std::shared_ptr<QRCOde::BaseQr> _formQr;
    std::shared_ptr<QRCOde::BaseQr> _dataQr;
    std::shared_ptr<QRCOde::BaseQr> _saveQr;
    bool _isGeneralOptic = false;
    bool _isStudentForm = false;
    std::optional<bool> _isTest;
    std::optional<std::int32_t> _formExamId;
    std::optional<FmtDto> _currentFMTDto;
    cv::Mat _processMat;
    cv::Mat _showMat;
    Engine::Texture _showTexture;
    bool _isValidQr = false;
    std::shared_ptr<AppServices::ExamData> _currentExam;
    std::vector<cv::RotatedRect> _dotPointRowList;
    std::string _lastCropReason;
    CellReadTrace _lastCellRead;
    ReadTimings _timings;
};

}  // namespace quembry::OpticReads
