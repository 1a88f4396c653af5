#pragma once

#include "forms/catalog/Models.h"
#include "forms/fmt/FmtDto.h"
#include "services/records/AnswerKeyModels.h"
#include "services/records/ExamModels.h"
#include "services/records/FmtModels.h"
#include "services/records/PrepModels.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quembry::OpticReads {

class OpticReadModule;

// Everything the optic reader needs from outside the reading itself: the template store, the
// logged-in student, the service operations and the notifications. The application fills it with
// the real managers; tools and tests fill it with their own. An empty function means "not
// available": a service call that is not there answers as a refused one.
struct OpticServices {
    template <class T>
    using Reply = std::function<void(std::shared_ptr<T>)>;

    // The template store: a template by its file name (none, with the reason, when there is none).
    std::function<std::optional<FmtDto>(const std::string& name, std::string& error)> loadTemplate;
    // The store's list of wrongly printed codes, or null.
    std::function<const AppServices::WrongFMTs*()> wrongFmts;
    // The logged-in student's id.
    std::function<std::optional<std::int32_t>()> userId;
    // The configured institution id.
    std::function<std::string()> businessId;

    std::function<void(const std::string& qr, Reply<AppServices::ExamData>)> GetTestByQr;
    std::function<void(const std::string& qr, Reply<AppServices::FMTPreparationAnswers>)> GetFMTPreparationAnswer;
    std::function<void(const std::string& qr, Reply<AppServices::FMTPreparationAnswers>)>
        GetFmtPrivatePreparationAnswers;
    std::function<void(std::shared_ptr<AppServices::ExamData>, Reply<AppServices::ServiceResponse>)> SaveOnlineTest;
    std::function<void(const std::vector<const FmtPanel*>& panels, Reply<AppServices::ServiceResponse>)>
        SaveOnlineDeneme2;

    // A pop-up with the word key `msg` and two buttons; exactly one of the two actions runs when
    // the user answers.
    std::function<void(const std::string& msg, const std::string& okText, const std::string& cancelText,
                       std::function<void()> onOk, std::function<void()> onCancel)>
        showPopup;
    // A top-aligned message that closes by itself.
    std::function<void(const std::string& msg)> showTopNotification;
    // Opens the answer review of a saved test on top of the reader.
    std::function<void(std::shared_ptr<AppServices::ExamData>)> openExamAnswerMenu;

    // Classic forms are read by the classic reader: it chooses the layout (false: none, and it has
    // told the user), finds the sheet in the current frame, reads it and saves it.
    std::function<bool(OpticReadModule&)> FindOpticFormFile;
    std::function<bool(OpticReadModule&)> CropClassicOpticArea;
    std::function<void(OpticReadModule&)> ReadCroppedAreaClassic;
    std::function<void(OpticReadModule&)> SaveClassicExam;

    // What the classic reader asks for: a layout of the form catalogue by optic type, the loaded
    // preparation exam one of whose sittings has this code, the service operations of classic
    // sheets, and the loading animation.
    std::function<std::optional<OpticalForm>(const std::string& opticType)> GetOpticForm;
    std::function<std::shared_ptr<AppServices::PrepDto>(const std::string& qrCode)> GetPreparationExam;
    std::function<void(int testId, int turId, Reply<AppServices::ExamData>)> GetTestById;
    std::function<void(const std::string& qrCode, Reply<AppServices::PreparationAnswers>)> GetPreparationAnswer;
    std::function<void(const std::string& optikturkodu, Reply<AppServices::OpticForms>)> GetOpticTur;
    std::function<void(std::shared_ptr<AppServices::ExamData>, const std::string& studentAnswers, Reply<AppServices::ServiceResponse>)>
        SaveOpticTest;
    std::function<void(const std::string& qrCode, const std::string& studentAnswers, Reply<AppServices::ServiceResponse>)>
        SaveOnlineDeneme;
    std::function<void(bool shown)> showLoading;
};

}  // namespace quembry::OpticReads
