/*
 * Carries a sheet from its working image to a saved exam. The cells are read into the reader's
 * FmtDto, a QR code is chosen or rewritten for the request, and the service's reply brings the
 * answer keys. The reply handlers score the dto, store the current exam and show the marked cells;
 * saving needs that stored exam and draws the result once the service confirms. State lives in the
 * reader module, and replies reach it through a handle that may have become empty by then.
 */
#include "omr/read/FMTReadUtils.h"

#include "engine/core/Handle.h"
#include "forms/qr/FmtQr.h"
#include "forms/qr/QrUtils.h"
#include "framework/core/GameManager.h"
#include "framework/observer/DispatchManager.h"
#include "framework/utils/AppLogger.h"
#include "omr/fmt/FmtCellReader.h"
#include "omr/fmt/FmtSheetDrawing.h"
#include "omr/read/OpticReadModule.h"

#include <chrono>
#include <cstring>

namespace quembry::OpticReads {

using AppServices::ExamData;
using AppServices::FMTPreparationAnswers;
using AppServices::ServiceResponse;
using Pleko::Observer::DispatchManager;
using Pleko::Utils::AppLogger;
using QRCOde::BaseQr;
using QRCOde::QrProperty;
using QRCOde::QrUtils;

namespace {

constexpr const char* kTag = "FMTReadUtils";

void Raise(OpticReadEvent e) { DispatchManager::Instance()->Dispatch(e); }
void Raise(OpticReadEvent e, std::any data) { DispatchManager::Instance()->Dispatch(e, std::move(data)); }

// A sheet without the panel gives the same empty string as a panel with an empty result.
std::string PanelValue(FmtDto& dto, const std::string& name) {
    const FmtPanel* panel = dto.GetPanel(name);
    return panel ? panel->panelResult : std::string();
}

// Makes a new texture for each call, so the one sent with an event is separate from the reader's
// own ShowTexture.
std::shared_ptr<Engine::Texture> TextureOf(const cv::Mat& rgba) {
    auto texture = std::make_shared<Engine::Texture>();
    FMTReadUtils::SetTexture(*texture, rgba);
    return texture;
}

void ShowTop(OpticReadModule& reader, const std::string& msg) {
    if (reader.Services().showTopNotification) reader.Services().showTopNotification(msg);
}

// The exam record of a read sheet, with what every kind of exam shares.
std::shared_ptr<ExamData> NewExam(const FmtDto& dto, const BaseQr& code) {
    auto exam = std::make_shared<ExamData>();
    exam->studentAnswer = dto.studentAnswers;
    exam->CevapAnahtari = dto.answerKeys;
    exam->OptikKodu = code.GetProperty(QrProperty::OpticType).value_or("");
    exam->OptikTuru = QrUtils::GetInt(exam->OptikKodu).value_or(0);
    return exam;
}

// Handles the reply for a test. A missing or refused reply shows a message and leaves the current
// exam as it was; unlike OnPreparation it raises no ReTry.
void OnTest(OpticReadModule& reader, std::shared_ptr<BaseQr> code, const std::shared_ptr<ExamData>& reply) {
    FmtDto* dto = reader.CurrentFmtDto();
    if (!dto) return;
    if (!reply || !reply->status) {
        ShowTop(reader, reply ? reply->statusMessage : std::string());
        return;
    }
    // Set before ShowMarkedCells, which hands this record on with the ShowSaveBtn event.
    if (auto* gm = Pleko::Core::GameManager::Instance()) gm->ReadExamData = reply;
    dto->SetQuestionAnswer(reply->CevapAnahtari);
    dto->SinavAdi = reply->Adi;
    dto->SetExamPanelResults();
    auto exam = NewExam(*dto, *code);
    exam->Adi = reply->Adi;
    exam->Id = reply->Id;
    exam->TurId = reply->TurId;
    reader.SetCurrentExam(exam);
    FMTReadUtils::ShowMarkedCells(reader);
}

// Handles the reply for a preparation exam. A null `reply` is allowed and counts as no answer
// sheet found: a notification is shown and ReTry raised. The current exam is set only after the
// keys have been accepted.
void OnPreparation(OpticReadModule& reader, std::shared_ptr<BaseQr> code, std::int32_t examId,
                   const std::shared_ptr<FMTPreparationAnswers>& reply) {
    FmtDto* dto = reader.CurrentFmtDto();
    if (!dto) return;
    if (!reply || !reply->status || reply->Data.Oturumlar.empty()) {
        // The service's own message wins when it has one; otherwise the fixed key is shown.
        ShowTop(reader, reply && !reply->statusMessage.empty() ? reply->statusMessage : "NOT_FOUND_ANSWERSHEET");
        Raise(OpticReadEvent::ReTry);
        return;
    }
    std::vector<FmtKeyEntry> keys;
    for (const auto& answer : reply->Data.Oturumlar) keys.push_back({answer.TestKodu, answer.CevapAnahtari});
    if (!dto->SetQuestionAnswer(keys)) {
        ShowTop(reader, "NOT_FOUND_ANSWERSHEET");
        Raise(OpticReadEvent::ReTry);
        return;
    }
    dto->SinavAdi = reply->Data.SinavAdi;
    dto->OturumAdi = reply->Data.OturumAdi;
    dto->HasBrans = reply->Data.HasBrans;
    dto->BransId = reply->Data.BransId;
    dto->SetExamPanelResults();
    auto exam = NewExam(*dto, *code);
    exam->Adi = reply->Data.SinavAdi;
    exam->Id = examId;
    // The reader's form exam id comes first, and the id from the QR code is the fallback.
    exam->DenemeId = reader.FormExamId().value_or(examId);
    exam->SecenekSayisi = dto->OptionsCount();
    // `code` is the code the request was made with, including a seance or booklet read from the
    // sheet.
    exam->QrKodu = code->QrCode();
    reader.SetCurrentExam(exam);
    FMTReadUtils::ShowMarkedCells(reader);
}

}  // namespace

// Images that are empty or not 8-bit with four channels leave the texture unchanged.
void FMTReadUtils::SetTexture(Engine::Texture& texture, const cv::Mat& rgba) {
    if (rgba.empty() || rgba.type() != CV_8UC4) return;
    texture.Resize(rgba.cols, rgba.rows);
    // One memcpy needs rows without gaps. A 100-pixel-wide view into a 640-pixel image has rows
    // 2560 bytes apart instead of 400, so such a view is cloned first.
    const cv::Mat continuous = rgba.isContinuous() ? rgba : rgba.clone();
    // The length comes from the texture, so this relies on Resize leaving exactly cols * rows * 4
    // bytes.
    std::memcpy(texture.pixels.data(), continuous.data, texture.pixels.size());
}

void FMTReadUtils::ReadFMTPaper(OpticReadModule& reader) {
    FmtDto* dto = reader.CurrentFmtDto();
    if (!dto) return;
    reader.LastCellRead() = {};
    const cv::Mat working = reader.WorkingImage();
    // The namespace is spelled out because the member of the same name hides the free function
    // here.
    OpticReads::ReadFMTPaper(*dto, working, &reader.LastCellRead());
    SetTexture(reader.ShowTexture(), working);
}

// Reads the cells, then picks the code and the request by the kind of exam. It may return before a
// reply has come; the rest then happens in OnTest or OnPreparation.
void FMTReadUtils::ReadCroppedAreaFMT(OpticReadModule& reader) {
    FmtDto* dto = reader.CurrentFmtDto();
    if (!dto) return;
    const auto start = std::chrono::steady_clock::now();
    ReadFMTPaper(reader);
    dto->SetMarkedCells();
    // Covers reading and marking the cells, not the request that follows.
    reader.Timings().read = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

    const std::string seance = PanelValue(*dto, "SEANCETYPE");
    const std::string booklet = PanelValue(*dto, "BOOKLET");
    (void)PanelValue(*dto, "STUDENTNUMBER");
    const auto isTest = reader.IsTest();
    // With the kind of exam unknown the cells stay read, but no save code is set and nothing is
    // requested.
    if (!isTest) return;
    auto& services = reader.Services();

    if (*isTest) {
        auto code = reader.IsGeneralOptic() ? reader.DataQr() : reader.FormQr();
        if (!code) return;
        // Set before the exam id is checked, so the save code is in place even when the lookup is
        // not made.
        reader.SetSaveQr(code);
        if (!QrUtils::GetInt(code->GetProperty(QrProperty::ExamId))) return;
        if (!services.GetTestByQr) {
            ShowTop(reader, "");
            return;
        }
        // The reply may come after the reader is gone, so the callback holds a handle and checks
        // it instead of keeping the reference. `code` is shared and lives as long as the callback.
        services.GetTestByQr(
            code->QrCode(), [handle = Engine::Handle<OpticReadModule>(&reader), code](std::shared_ptr<ExamData> reply) {
                if (OpticReadModule* r = handle.Get()) OnTest(*r, code, reply);
            });
        return;
    }
    const auto& formQr = reader.FormQr();
    if (!formQr) return;
    // A general form gets a save code put together here and ends without a request, so no keys are
    // fetched for it.
    if (reader.IsGeneralOptic()) {
        const std::string businessId = services.businessId ? services.businessId() : "";
        const std::string rewritten = QrUtils::ConvertToQrProperty(businessId, 3) + "22" +
                                      formQr->GetProperty(QrProperty::ExamId).value_or("") + "0000000" + "0000";
        reader.SetSaveQr(BaseQr::FromText(rewritten));
        return;
    }
    std::shared_ptr<BaseQr> code = formQr;
    // The seance is replaced only if the dto lists seances and one was read. When CreateNewQr
    // returns null the previous code stays in use.
    if (dto->seances && !dto->seances->empty() && !seance.empty()) {
        if (auto replaced = CreateNewQr(*code, QrProperty::SeanceId, seance)) code = replaced;
    }
    // Starts from the code the seance step left, so both changes end up in the same text.
    if (!booklet.empty()) {
        if (auto replaced = CreateNewQr(*code, QrProperty::BookletId, booklet)) code = replaced;
    }
    reader.SetSaveQr(code);
    const std::int32_t examId = QrUtils::GetInt(formQr->GetProperty(QrProperty::ExamId)).value_or(0);
    const auto& request =
        reader.IsStudentForm() ? services.GetFmtPrivatePreparationAnswers : services.GetFMTPreparationAnswer;
    // A service that is not set is handled like a null reply, which gives the user the
    // notification and ReTry.
    if (!request) {
        OnPreparation(reader, code, examId, nullptr);
        return;
    }
    request(code->QrCode(), [handle = Engine::Handle<OpticReadModule>(&reader), code,
                             examId](std::shared_ptr<FMTPreparationAnswers> reply) {
        if (OpticReadModule* r = handle.Get()) OnPreparation(*r, code, examId, reply);
    });
}

// Builds the code's text anew from its fields, with `newVal` in place of `prop`. Returns null when
// `baseQr` is not a valid FMT code. A `prop` outside the table changes nothing.
std::shared_ptr<BaseQr> FMTReadUtils::CreateNewQr(const BaseQr& baseQr, QrProperty prop, const std::string& newVal) {
    if (!baseQr.IsFmt() || !baseQr.IsValidQr()) return nullptr;
    // Order and widths define the text's layout. The widths add up to 28, and the booklet comes
    // after 3 + 2 + 9 + 7 + 3 = 24 characters, so moving an entry shifts those behind it.
    static const std::pair<QrProperty, int> kFields[] = {
        {QrProperty::Establishment, 3}, {QrProperty::ExamType, 2},  {QrProperty::ExamId, 9},
        {QrProperty::StudentDbId, 7},   {QrProperty::OpticType, 3}, {QrProperty::BookletId, 1},
        {QrProperty::SeanceId, 2},      {QrProperty::Joker, 1},
    };
    std::string text;
    for (const auto& [field, width] : kFields) {
        const auto value = field == prop ? std::optional<std::string>(newVal) : baseQr.GetProperty(field);
        text += QrUtils::ConvertToQrProperty(value, width);
    }
    return BaseQr::FromText(text);
}

void FMTReadUtils::ShowMarkedCells(OpticReadModule& reader) {
    FmtDto* dto = reader.CurrentFmtDto();
    if (!dto) return;
    const cv::Mat drawing = DrawMarkedCells(*dto, reader.WorkingImage());
    Raise(OpticReadEvent::ShowForm, TextureOf(drawing));
    auto* gm = Pleko::Core::GameManager::Instance();
    // Without a game manager the event still carries a shared_ptr<ExamData>, a null one, so
    // receivers can unpack the same type either way.
    Raise(OpticReadEvent::ShowSaveBtn, gm ? gm->ReadExamData : std::shared_ptr<ExamData>());
}

void FMTReadUtils::ShowExamResult(OpticReadModule& reader) {
    FmtDto* dto = reader.CurrentFmtDto();
    if (!dto) return;
    cv::Mat working = reader.WorkingImage();
    // Draws into `working` itself, so the texture and the event have to come after it.
    DrawExamResult(*dto, working);
    SetTexture(reader.ShowTexture(), working);
    Raise(OpticReadEvent::ShowForm, TextureOf(working));
}

// Needs the exam that OnTest or OnPreparation stored and returns silently without it. Later
// outcomes are reported as SaveSuccess or SaveFail.
void FMTReadUtils::SaveExamFMT(OpticReadModule& reader) {
    FmtDto* dto = reader.CurrentFmtDto();
    const auto exam = reader.CurrentExam();
    if (!exam || !dto) return;
    std::vector<const FmtPanel*> selected;
    // The keys are appended panel by panel below, so without this a second save would add them to
    // the old ones.
    dto->answerKeys.clear();
    for (FmtPanel* panel : dto->SelectedExamPanels()) {
        dto->answerKeys += panel->CorrectAnswerSheet();
        // The list holds bare pointers and does not own the panels.
        selected.push_back(panel);
    }
    const auto isTest = reader.IsTest();
    if (!isTest) {
        Raise(OpticReadEvent::SaveFail);
        return;
    }
    auto& services = reader.Services();
    if (*isTest) {
        if (!services.SaveOnlineTest) {
            Raise(OpticReadEvent::SaveFail);
            return;
        }
        services.SaveOnlineTest(
            exam, [handle = Engine::Handle<OpticReadModule>(&reader), exam](std::shared_ptr<ServiceResponse> reply) {
                OpticReadModule* r = handle.Get();
                if (!r) return;
                if (reply && reply->status) {
                    // The result is drawn after the service has confirmed, and before SaveSuccess
                    // is raised, so listeners find it already shown.
                    ShowExamResult(*r);
                    if (r->Services().openExamAnswerMenu) r->Services().openExamAnswerMenu(exam);
                    Raise(OpticReadEvent::SaveSuccess);
                } else {
                    Raise(OpticReadEvent::SaveFail, reply ? reply->statusMessage : std::string());
                }
            });
        return;
    }
    if (!services.SaveOnlineDeneme2) {
        Raise(OpticReadEvent::SaveFail);
        return;
    }
    // Sends the selected panels rather than the exam record. A failure here raises SaveFail
    // without the message that the test branch passes along.
    services.SaveOnlineDeneme2(
        selected, [handle = Engine::Handle<OpticReadModule>(&reader)](std::shared_ptr<ServiceResponse> reply) {
            OpticReadModule* r = handle.Get();
            if (!r) return;
            if (reply && reply->status) {
                ShowExamResult(*r);
                Raise(OpticReadEvent::SaveSuccess);
            } else {
                Raise(OpticReadEvent::SaveFail);
            }
        });
}

}  // namespace quembry::OpticReads
