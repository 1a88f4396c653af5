/*
 * Turns a camera frame of a classic sheet into an evaluated exam and saves it, in static steps
 * that pass their state through the OpticReadModule. The layout has to be found first, since
 * cropping and evaluation both read _classicOpticalForm. Cropping decodes the QR code, predicts
 * where the corner marks lie, straightens the picture, looks for a mark in each corner window and
 * straightens again on the marks found. Reading fetches the answer key through service callbacks,
 * hands it over in GameManager's ReadExamData and evaluates the cropped picture. Saving sends the
 * exam that evaluation made current and answers with dispatched events.
 */
#include "omr/classic/ClassicReadUtils.h"

#include "framework/core/GameManager.h"
#include "framework/observer/DispatchManager.h"
#include "framework/utils/AppLogger.h"
#include "forms/qr/QrUtils.h"
#include "omr/classic/OMRReadAnswers.h"
#include "omr/classic/OMRUtilsOriginal.h"
#include "omr/detect/GaussianThreshold.h"
#include "omr/read/FMTReadUtils.h"
#include "omr/read/OpticReadModule.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace quembry::OpticReads {
namespace {

using AppServices::ExamData;
using Pleko::Observer::DispatchManager;
using Pleko::Utils::AppLogger;
using QRCOde::QrProperty;
using QRCOde::QrUtils;

constexpr const char* kTag = "ClassicReadUtils";
constexpr const char* kParallel = "CLASSIC_FORM_PARALLEL_OPTIC_SCREEN";
constexpr const char* kFit = "CLASSIC_FORM_FIT_OPTIC_SCREEN";

void ShowTop(OpticReadModule& reader, const std::string& msg) {
    if (reader.Services().showTopNotification) reader.Services().showTopNotification(msg);
}

void Loading(OpticReadModule& reader, bool shown) {
    if (reader.Services().showLoading) reader.Services().showLoading(shown);
}

float Distance(cv::Point2f a, cv::Point2f b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool InFrame(cv::Point2f p, const cv::Mat& mat) {
    return p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(mat.cols) && p.y <= static_cast<float>(mat.rows);
}

// A box whose sides are alike and whose area lies between the reader's bounds.
bool IsMarkerBox(const OpticReadModule& reader, const cv::RotatedRect& box) {
    // Guards the division below; a contour that is a point or a straight line can give a box
    // without width.
    if (box.size.width <= 0) return false;
    const double aspect = box.size.height / box.size.width;
    const double area = static_cast<double>(box.size.height) * box.size.width;
    // All bounds are exclusive, and the caller sets the area bounds before its search. With bounds
    // of 256 and 1600, a box 30 high and 20 wide passes (aspect 1.5, area 600), while 40 by 20
    // fails on an aspect of exactly 2.
    return aspect > 0.5 && aspect < 2 && area > reader._minBoxArea && area < reader._maxBoxArea;
}

// Traces the outlines in a thresholded, slightly blurred picture. findContours follows non-zero
// regions, so `invert` decides which side of the threshold is traced. RETR_TREE also returns
// nested outlines, so one mark can yield several contours.
std::vector<std::vector<cv::Point>> Contours(const cv::Mat& rgba, bool invert) {
    cv::Mat gray, binary;
    cv::cvtColor(rgba, gray, cv::COLOR_RGB2GRAY);
    Detect::GaussianThreshold(gray, binary, 75, 10);
    cv::GaussianBlur(binary, binary, cv::Size(3, 3), 2);
    if (invert) cv::bitwise_not(binary, binary);
    std::vector<std::vector<cv::Point>> contours;
    std::vector<cv::Vec4i> hierarchy;
    cv::findContours(binary, contours, hierarchy, cv::RETR_TREE, cv::CHAIN_APPROX_SIMPLE);
    return contours;
}

// The result keeps the input's size, whatever the shape of the source quadrilateral, so
// proportions may change. Places that map outside the input are filled with zeros.
cv::Mat WarpTo(const cv::Mat& input, const std::array<cv::Point2f, 4>& src) {
    const float cols = static_cast<float>(input.cols), rows = static_cast<float>(input.rows);
    // src: to the picture's top-left, top-right, bottom-left and bottom-right.
    const cv::Point2f dst[4] = {{0, 0}, {cols, 0}, {0, rows}, {cols, rows}};
    const cv::Mat m = cv::getPerspectiveTransform(src.data(), dst);
    cv::Mat out;
    cv::warpPerspective(input, out, m, input.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar());
    return out;
}

void ShowOnPreview(OpticReadModule& reader, const cv::Mat& rgba) { FMTReadUtils::SetTexture(reader.ShowTexture(), rgba); }

// The first session with this QR code decides; the result is empty when no session carries it.
std::optional<std::string> SessionOpticType(const AppServices::PrepDto& exam, const std::string& code) {
    for (const auto& session : exam.OturumQRKodlari) {
        if (session.QrKodu == code) return session.OptikTuru;
    }
    return std::nullopt;
}

// Ends the capture as well as notifying, so it is meant for codes that another frame would not
// help with.
void NotDefined(OpticReadModule& reader) {
    reader.StopCapture();
    reader.ShowNotify("NOT_DEFINED_OPTIC_FORM");
}

}  // namespace

void ClassicReadUtils::Install(OpticServices& s) {
    // The result is stored even when it is empty, so a failed lookup also drops the layout of an
    // earlier sheet.
    s.FindOpticFormFile = [](OpticReadModule& reader) {
        reader._classicOpticalForm = FindOpticFormFile(reader);
        return reader._classicOpticalForm.has_value();
    };
    s.CropClassicOpticArea = &CropClassicOpticArea;
    s.ReadCroppedAreaClassic = &ReadCroppedAreaClassic;
    s.SaveClassicExam = &SaveClassicExam;
}

// A test form names its optic type in the QR code itself; a preparation form is looked up by its
// code, and the type comes from the matching session. An empty result alone does not stop the
// capture: that happens only on the way through NotDefined.
std::optional<OpticalForm> ClassicReadUtils::FindOpticFormFile(OpticReadModule& reader) {
    const auto& qr = reader.FormQr();
    // Without a code or a known kind of form there is nothing to look up yet, so the capture goes
    // on.
    if (!qr || !reader.IsTest()) return std::nullopt;
    const auto& s = reader.Services();
    std::optional<OpticalForm> form;
    if (*reader.IsTest()) {
        const auto type = qr->GetProperty(QrProperty::OpticType);
        if (type && s.GetOpticForm) form = s.GetOpticForm(*type);
    } else {
        const auto exam = s.GetPreparationExam ? s.GetPreparationExam(qr->QrCode()) : nullptr;
        const auto type = exam ? SessionOpticType(*exam, qr->QrCode()) : std::nullopt;
        if (type) {
            // A known exam whose optic type the catalogue lacks is tried again on the next frame.
            return s.GetOpticForm ? s.GetOpticForm(*type) : std::nullopt;
        }
    }
    // Reached by a test form without a usable type or catalogue entry, and by a preparation form
    // whose exam or session is unknown.
    if (!form) NotDefined(reader);
    return form;
}

// With y pointing down, positive degrees turn clockwise on the picture: (10, 0) turned by 90
// around (0, 0) becomes (0, 10).
cv::Point2f ClassicReadUtils::RotatePointAroundPivot(cv::Point2f point, cv::Point2f pivot, float degrees) {
    const float radians = degrees * static_cast<float>(CV_PI) / 180.0f;
    const float c = std::cos(radians), sn = std::sin(radians);
    const cv::Point2f d = point - pivot;
    return pivot + cv::Point2f(d.x * c - d.y * sn, d.x * sn + d.y * c);
}

// Carries the layout's points into the picture by scaling, shifting and then turning them about
// q1. The caller must have checked that all seven layout points exist and that q1 and q2 differ.
// The result and _scaleDiff are stored even when isSuccess ends up false.
void ClassicReadUtils::CalculateRotatedCoordinates(OpticReadModule& reader, const QRCOde::QrResult& result, const cv::Mat& mat,
                                                   const OpticalForm& form, bool& isSuccess) {
    const cv::Point2f Q1 = *form.q1(), Q2 = *form.q2(), Q3 = *form.q3();
    const float angle = std::atan2(result.q2p.y - result.q1p.y, result.q2p.x - result.q1p.x);
    // Picture pixels per layout unit: a code side of 120 pixels against 60 in the layout gives 2.
    // The marker searches later use this value for their smallest area.
    const float scale = Distance(result.q1p, result.q2p) / Distance(Q1, Q2);
    reader._scaleDiff = scale;
    isSuccess = true;
    FormDTO dto;
    // This shift puts the layout's q1 exactly on the decoded q1p, which is why q1 can serve as the
    // pivot below.
    const cv::Point2f t = result.q1p - Q1 * scale;
    dto.q1 = Q1 * scale + t;
    dto.q2 = Q2 * scale + t;
    dto.q3 = Q3 * scale + t;
    // Moves each corner point outwards by half a corner window, so that the mark lies inside the
    // straightened picture and not on its edge. A RoiSize of 40 with a CornerEff of 1.5 gives 30,
    // half of the 60 used in GenerateCornerRois.
    const float m = static_cast<float>(form.RoiSize) * form.CornerEff * 0.5f;
    dto.o1Out = (*form.o1() + cv::Point2f(-m, -m)) * scale + t;
    dto.o2Out = (*form.o2() + cv::Point2f(-m, m)) * scale + t;
    dto.o3Out = (*form.o3() + cv::Point2f(m, m)) * scale + t;
    dto.o4Out = (*form.o4() + cv::Point2f(m, -m)) * scale + t;
    const float degrees = angle * 57.29578f;
    const cv::Point2f pivot = dto.q1;
    for (cv::Point2f* p : {&dto.q1, &dto.q2, &dto.q3, &dto.o1Out, &dto.o2Out, &dto.o3Out, &dto.o4Out}) {
        *p = RotatePointAroundPivot(*p, pivot, degrees);
        // One point outside the frame is enough to fail, because the sheet is then not wholly in
        // view.
        if (!InFrame(*p, mat)) isSuccess = false;
    }
    reader._classicFormDto = dto;
}

// Orders o1 to o4 as perspectiveTransform expects them. For a vertical layout o4 goes to the
// top-left and o1 to the bottom-left, which turns the sheet a quarter anticlockwise;
// CreateScanedExam swaps its width and height to match.
std::array<cv::Point2f, 4> ClassicReadUtils::sortRotatedRectList(const std::array<cv::Point2f, 4>& o, bool isVertical) {
    if (isVertical) return {o[3], o[2], o[0], o[1]};
    return {o[0], o[3], o[1], o[2]};
}

cv::Mat ClassicReadUtils::perspectiveTransform(const cv::Mat& inputMat, const std::array<cv::Point2f, 4>& p) {
    // p0 -> top-left, p1 -> top-right, p2 -> bottom-left, p3 -> bottom-right.
    return WarpTo(inputMat, p);
}

// Cuts a square window out of each corner, in the order top-left, top-right, bottom-left,
// bottom-right. The window list, the rectangle list and the reader's marker slots share this
// index, so the order must stay the same in all of them.
void ClassicReadUtils::GenerateCornerRois(OpticReadModule& reader, const cv::Mat& mat) {
    auto& mats = OpticReadModule::CornerMatList();
    mats.clear();
    reader._cornerRectList.clear();
    const float s = reader._classicOpticalForm->CornerEff * static_cast<float>(reader._classicOpticalForm->RoiSize);
    const float w = static_cast<float>(mat.cols), h = static_cast<float>(mat.rows);
    const cv::Point2f corners[4] = {{0, 0}, {w - s, 0}, {0, h - s}, {w - s, h - s}};
    for (const auto& c : corners) {
        // Clipping keeps the window inside the picture when the square is larger than it; a
        // cv::Mat view beyond the edge would throw.
        const cv::Rect rect = cv::Rect(static_cast<int>(c.x), static_cast<int>(c.y), static_cast<int>(s), static_cast<int>(s)) &
                              cv::Rect(0, 0, mat.cols, mat.rows);
        // A view on the picture's own pixels, not a copy. FindMarkerInMat recognises a window by
        // this data pointer, so cloning here would break the match.
        mats.push_back(mat(rect));
        reader._cornerRectList.push_back(rect);
    }
}

// Searches one corner window and hands each plausible box on. An OpenCV error is only logged, so
// the remaining corners are still searched and this one simply stays without a mark.
void ClassicReadUtils::FindMarkersFromImage(OpticReadModule& reader, const cv::Mat& cornerMat, const cv::Rect& matRect) {
    try {
        const auto contours = Contours(cornerMat, false);
        const double roi = reader._classicOpticalForm->RoiSize;
        reader._maxBoxArea = roi * roi;
        // With a RoiSize of 40 and a scale of 0.5 the side must exceed 16, so the area has to lie
        // between 256 and 1600.
        reader._minBoxArea = std::pow(reader._scaleDiff * roi * 0.8, 2);
        for (const auto& contour : contours) {
            const cv::RotatedRect box = cv::minAreaRect(contour);
            if (IsMarkerBox(reader, box)) FindMarkerInMat(reader, cornerMat, box, matRect);
        }
    } catch (const cv::Exception& e) {
        AppLogger::Warning(kTag, "FindMarkersFromImage", e.what());
    }
}

// Finds the slot of the window by its data pointer and fills it once: the first box accepted for a
// corner stays, and later ones are ignored while its flag is set.
void ClassicReadUtils::FindMarkerInMat(OpticReadModule& reader, const cv::Mat& cornerMat, const cv::RotatedRect& box,
                                       const cv::Rect& matRect) {
    reader._markerState = false;
    const auto& mats = OpticReadModule::CornerMatList();
    for (std::size_t i = 0; i < mats.size() && i < 4; ++i) {
        if (mats[i].data != cornerMat.data || reader._markers[i]) continue;
        reader._markers[i] = true;
        // The box was found in window coordinates; adding the window's origin gives its place in
        // the whole picture.
        reader._markerRects[i] = cv::RotatedRect(box.center + cv::Point2f(static_cast<float>(matRect.x), static_cast<float>(matRect.y)),
                                                 box.size, box.angle);
        break;
    }
    reader._markerState = CheckMarkerRects(reader);
}

bool ClassicReadUtils::CheckMarkerRects(const OpticReadModule& reader) {
    return std::all_of(reader._markers.begin(), reader._markers.end(), [](bool seen) { return seen; });
}

// Searches the whole straightened picture with the inverted threshold and keeps boxes whose centre
// lies in a corner window. Nested outlines can put several boxes of one corner into the list.
std::vector<cv::RotatedRect> ClassicReadUtils::findRotatedRectsOnImage(OpticReadModule& reader, const cv::Mat& srcMat,
                                                                       const std::vector<cv::Rect>& roiList) {
    std::vector<cv::RotatedRect> found;
    const auto contours = Contours(srcMat, true);
    const double roi = reader._classicOpticalForm->RoiSize;
    // A wider upper bound than in the corner search: sides up to twice the RoiSize pass here.
    reader._maxBoxArea = std::pow(2 * roi, 2);
    reader._minBoxArea = std::pow(reader._scaleDiff * roi * 0.8, 2);
    for (const auto& contour : contours) {
        const cv::RotatedRect box = cv::minAreaRect(contour);
        if (!IsMarkerBox(reader, box)) continue;
        for (const cv::Rect& r : roiList) {
            if (r.contains(cv::Point(static_cast<int>(box.center.x), static_cast<int>(box.center.y)))) found.push_back(box);
        }
    }
    return found;
}

// Needs a list that is not empty. For centres (30, 30), (610, 30), (30, 450) and (610, 450) the
// sums are 60, 640, 480 and 1060 and the differences 0, 580, -420 and 160, so the extremes name
// the four corners. Surplus boxes that are no extreme drop out.
std::array<cv::RotatedRect, 4> ClassicReadUtils::sortRotatedRectList(const std::vector<cv::RotatedRect>& rects) {
    std::vector<cv::RotatedRect> bySum = rects, byDiff = rects;
    std::stable_sort(bySum.begin(), bySum.end(), [](const auto& a, const auto& b) {
        return a.center.x + a.center.y > b.center.x + b.center.y;
    });
    std::stable_sort(byDiff.begin(), byDiff.end(), [](const auto& a, const auto& b) {
        return a.center.x - a.center.y > b.center.x - b.center.y;
    });
    return {bySum.back(), byDiff.front(), byDiff.back(), bySum.front()};
}

// Because the corners facing the sheet's middle are used, the marks themselves fall outside the
// result and the area between them fills it.
cv::Mat ClassicReadUtils::perspectiveTransform(const cv::Mat& inputMat, const std::array<cv::RotatedRect, 4>& m) {
    const cv::Rect tl = m[0].boundingRect(), tr = m[1].boundingRect(), bl = m[2].boundingRect(), br = m[3].boundingRect();
    const std::array<cv::Point2f, 4> inner = {
        cv::Point2f(static_cast<float>(tl.x + tl.width), static_cast<float>(tl.y + tl.height)),
        cv::Point2f(static_cast<float>(tr.x), static_cast<float>(tr.y + tr.height)),
        cv::Point2f(static_cast<float>(bl.x + bl.width), static_cast<float>(bl.y)),
        cv::Point2f(static_cast<float>(br.x), static_cast<float>(br.y)),
    };
    return WarpTo(inputMat, inner);
}

// Works on a single frame and returns false as soon as it is unsuitable, leaving the capture
// running for the next one. Only a full success pauses the capture and leaves the cropped sheet in
// ProcessMat.
bool ClassicReadUtils::CropClassicOpticArea(OpticReadModule& reader) {
    const auto start = std::chrono::steady_clock::now();
    Engine::Texture& frame = reader.CamTexture();
    if (frame.width <= 0 || frame.height <= 0 || !reader._classicOpticalForm) return false;
    const OpticalForm& form = *reader._classicOpticalForm;
    // The placement dereferences all seven points and divides by the distance from q1 to q2, so an
    // incomplete layout must be turned away before it.
    if (!form.q1() || !form.q2() || !form.q3() || !form.o1() || !form.o2() || !form.o3() || !form.o4() ||
        *form.q1() == *form.q2()) {
        return false;
    }
    const auto decoded = reader.Decoder().Decode(frame);
    const auto result = decoded && decoded->isQrCode ? QRCOde::QrResult::FromDecoderResult(*decoded) : std::nullopt;
    if (!result) return false;
    const float left = Distance(result->q2p, result->q3p);
    const float ratio = left > 0 ? Distance(result->q1p, result->q2p) / left : 0;
    // A code seen straight on has sides of equal length; 100 against 80 pixels gives 1.25 and is
    // already refused as too tilted. A zero side gives 0 and fails too.
    if (!(ratio > 0.8f && ratio < 1.25f)) {
        ShowTop(reader, kParallel);
        return false;
    }
    // The Mat only wraps the frame's pixel buffer; the clone keeps the working picture apart from
    // the texture, which is overwritten further down.
    cv::Mat process = cv::Mat(frame.height, frame.width, CV_8UC4, frame.pixels.data()).clone();
    bool placed = false;
    CalculateRotatedCoordinates(reader, *result, process, form, placed);
    AppLogger::Info(kTag, "generatedCoordinates", placed);
    if (!placed) {
        ShowTop(reader, kParallel);
        return false;
    }
    const FormDTO& dto = *reader._classicFormDto;
    // First straightening, on the predicted corners. It relies on the QR code alone, so small
    // errors grow towards the far corners; the second one below corrects them.
    process = perspectiveTransform(process, sortRotatedRectList({dto.o1Out, dto.o2Out, dto.o3Out, dto.o4Out}, form.IsVertical));
    reader.SetProcessMat(process);
    GenerateCornerRois(reader, process);
    const auto& mats = OpticReadModule::CornerMatList();
    for (std::size_t i = 0; i < mats.size(); ++i) FindMarkersFromImage(reader, mats[i], reader._cornerRectList[i]);
    FMTReadUtils::SetTexture(frame, process);

    // Each corner window must have given a mark before the slower search over the whole picture is
    // worth doing.
    if (!(reader._markerState && CheckMarkerRects(reader))) {
        ShowTop(reader, kFit);
        return false;
    }
    const auto candidates = findRotatedRectsOnImage(reader, process, reader._cornerRectList);
    // Four corners need at least four boxes, and the sorting below must not get an empty list.
    if (candidates.size() <= 3) {
        ShowTop(reader, kParallel);
        return false;
    }
    reader.SetProcessMat(perspectiveTransform(process, sortRotatedRectList(candidates)));
    reader.PauseCapture();
    ShowOnPreview(reader, reader.ProcessMat());
    reader.Timings().locate = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return true;
}

// Fetches the exam data and starts the evaluation from the reply. The callbacks hold the reader by
// reference, so it must outlive any outstanding request.
void ClassicReadUtils::ReadCroppedAreaClassic(OpticReadModule& reader) {
    const auto& s = reader.Services();
    const auto& qr = reader.FormQr();
    if (!qr) return;
    if (reader.IsTest() && *reader.IsTest()) {
        const auto examId = QrUtils::GetInt(qr->GetProperty(QrProperty::ExamId));
        if (!examId) return;
        if (!s.GetTestById) {
            ShowTop(reader, "NOT_FOUND_EXAM_DATA");
            return;
        }
        s.GetTestById(*examId, 1, [&reader](std::shared_ptr<ExamData> reply) {
            if (!reply || !reply->status) {
                ShowTop(reader, "NOT_FOUND_EXAM_DATA");
                return;
            }
            // CreateScanedExam takes the exam from here and not from an argument, so this has to
            // be set before the call.
            if (auto* gm = Pleko::Core::GameManager::Instance()) gm->ReadExamData = reply;
            CreateScanedExam(reader);
        });
        return;
    }
    const auto exam = s.GetPreparationExam ? s.GetPreparationExam(qr->QrCode()) : nullptr;
    if (!exam) return;
    const auto session = std::find_if(exam->OturumQRKodlari.begin(), exam->OturumQRKodlari.end(),
                                      [&](const AppServices::OtherOptic& o) { return o.QrKodu == qr->QrCode(); });
    if (session == exam->OturumQRKodlari.end() || !s.GetPreparationAnswer) return;
    // Copied because the callback may run after this function has returned, when the iterator and
    // the local exam pointer are gone.
    const AppServices::OtherOptic sitting = *session;
    const std::int32_t sinavId = exam->SinavId;
    s.GetPreparationAnswer(qr->QrCode(), [&reader, sitting, sinavId](std::shared_ptr<AppServices::PreparationAnswers> reply) {
        if (!reply || !reply->status() || reply->Data.CevapAnahtari.empty()) return;
        auto record = std::make_shared<ExamData>();
        record->Id = sinavId;
        std::string key = reply->Data.CevapAnahtari;
        // Trailing white space would otherwise count as answers. For "ABC \n" the last other
        // character is at 2, so erasing starts at 3; a key of white space only becomes empty,
        // since npos + 1 is 0.
        key.erase(key.find_last_not_of(" \t\r\n\f\v") + 1);
        record->CevapAnahtari = key;
        record->Adi = reply->Data.SinavAdi;
        record->QrKodu = sitting.QrKodu;
        record->OptikKodu = sitting.OptikTuru;
        record->OptikTuru = QrUtils::GetInt(sitting.OptikTuru).value_or(0);
        record->studentAnswer.clear();
        const auto& services = reader.Services();
        if (!services.GetOpticTur) return;
        // The answer reply lacks the question and option counts used here, so a second request
        // follows, and evaluation waits for both.
        services.GetOpticTur(record->OptikKodu, [&reader, record](std::shared_ptr<AppServices::OpticForms> tur) {
            if (!tur || !tur->status() || tur->Data.SoruSayisi <= 0) return;
            record->SoruSayisi = tur->Data.SoruSayisi;
            record->SecenekSayisi = tur->Data.SecenekSayisi;
            if (auto* gm = Pleko::Core::GameManager::Instance()) gm->ReadExamData = record;
            CreateScanedExam(reader);
        });
    });
}

// Evaluates the cropped sheet against the key. Once the loading sign is shown, each way out has to
// hide it again.
void ClassicReadUtils::CreateScanedExam(OpticReadModule& reader) {
    auto* gm = Pleko::Core::GameManager::Instance();
    const std::shared_ptr<ExamData> exam = gm ? gm->ReadExamData : nullptr;
    if (!exam || !reader._classicOpticalForm || reader.ProcessMat().empty()) return;
    const auto start = std::chrono::steady_clock::now();
    Loading(reader, true);
    ShowOnPreview(reader, reader.ProcessMat());
    const OpticalForm& form = *reader._classicOpticalForm;
    cv::Size size(reader.RequestedWidth(), reader.RequestedHeight());
    // Sheets with a student number are evaluated at the size spanned by the layout's corner
    // points, other sheets at the requested camera size. A vertical layout 500 across and 700 down
    // becomes 700 by 500, because cropping has turned it.
    if (form.HasStudentNumber) {
        const int across = static_cast<int>(Distance(*form.o1(), *form.o4()));
        const int down = static_cast<int>(Distance(*form.o1(), *form.o2()));
        size = form.IsVertical ? cv::Size(down, across) : cv::Size(across, down);
    }
    if (size.width <= 0 || size.height <= 0) {
        Loading(reader, false);
        return;
    }
    cv::Mat resized;
    cv::resize(reader.ProcessMat(), resized, size, 0, 0, cv::INTER_LINEAR);
    // The list is shared by all evaluations, so letters of an earlier sheet must be gone before
    // this one is read.
    OMRReadAnswers::studentExamAnswers.clear();
    std::string key = exam->CevapAnahtari;
    // std::toupper is undefined for negative values, hence the unsigned char.
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    std::string studentNo;
    const auto drawn = OMRUtilsOriginal::evaluateAnswerSheet(resized.clone(), form.OpticCode, OMRReadAnswers::studentExamAnswers,
                                                             key, exam->SecenekSayisi, form, studentNo);
    if (!drawn) {
        Loading(reader, false);
        return;
    }
    reader.SetProcessMat(*drawn);
    ShowOnPreview(reader, *drawn);
    FMTReadUtils::SetTexture(reader.CamTexture(), *drawn);
    exam->OptikKodu = form.OpticCode;
    exam->studentAnswer = OMRReadAnswers::GetStudentAnswersString();
    // SaveClassicExam reads the current exam, so it is set before the event that offers saving.
    reader.SetCurrentExam(exam);
    reader.Timings().read = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    DispatchManager::Instance()->Dispatch(OpticReadEvent::ShowSaveBtn, exam);
    Loading(reader, false);
}

// Sends the answers by exam object for a test and by QR code for a preparation form. Without a
// current exam it returns without an event.
void ClassicReadUtils::SaveClassicExam(OpticReadModule& reader) {
    const auto exam = reader.CurrentExam();
    if (!exam) return;
    const auto& s = reader.Services();
    if (!reader.IsTest()) {
        DispatchManager::Instance()->Dispatch(OpticReadEvent::SaveFail);
        return;
    }
    // Holds the exam and the kind of form by value, so a late reply still refers to what was sent
    // even if the reader has moved on.
    const auto done = [&reader, exam, isTest = *reader.IsTest()](std::shared_ptr<AppServices::ServiceResponse> reply) {
        if (!reply || !reply->status) {
            DispatchManager::Instance()->Dispatch(OpticReadEvent::SaveFail);
            return;
        }
        if (isTest && reader.Services().openExamAnswerMenu) reader.Services().openExamAnswerMenu(exam);
        DispatchManager::Instance()->Dispatch(OpticReadEvent::SaveSuccess);
    };
    if (*reader.IsTest()) {
        if (s.SaveOpticTest) {
            s.SaveOpticTest(exam, exam->studentAnswer, done);
        } else {
            // A missing service takes the same path as a failed reply and ends in SaveFail.
            done(nullptr);
        }
    } else if (s.SaveOnlineDeneme) {
        s.SaveOnlineDeneme(exam->QrKodu, exam->studentAnswer, done);
    } else {
        done(nullptr);
    }
}

}  // namespace quembry::OpticReads
