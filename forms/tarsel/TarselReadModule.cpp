/*
 * Takes camera frames until one is read in full, then stops the capture and asks for the exam with
 * the identifier found. The exam's key turns the stored answers into the marked picture and the
 * answer string that SaveExam sends; a successful save replaces the picture with the result. The
 * cut picture, the answers and the exam are kept between these steps, and Reset clears them.
 * Replies may come after the module is gone, so callbacks reach it through a handle.
 */
#include "forms/tarsel/TarselReadModule.h"

#include "engine/core/Handle.h"
#include "framework/observer/DispatchManager.h"
#include "framework/utils/AppLogger.h"
#include "omr/read/OpticReadEvent.h"

#include <cstring>

namespace quembry::OpticReads {

using AppServices::ExamData;
using AppServices::ServiceResponse;
using Pleko::Observer::DispatchManager;
using Pleko::Utils::AppLogger;

namespace {

void Raise(OpticReadEvent e) { DispatchManager::Instance()->Dispatch(e); }
void Raise(OpticReadEvent e, std::any data) { DispatchManager::Instance()->Dispatch(e, std::move(data)); }

void CopyInto(Engine::Texture& texture, const cv::Mat& rgba) {
    if (texture.width != rgba.cols || texture.height != rgba.rows) {
        texture.Resize(rgba.cols, rgba.rows);
    }
    // A matrix cut from a larger one has gaps between its rows. The single memcpy needs them
    // closed, and it needs four bytes per pixel to match the texture.
    const cv::Mat continuous = rgba.isContinuous() ? rgba : rgba.clone();
    std::memcpy(texture.pixels.data(), continuous.data, texture.pixels.size());
    ++texture.version;
}

std::shared_ptr<Engine::Texture> TextureOf(const cv::Mat& rgba) {
    auto texture = std::make_shared<Engine::Texture>();
    CopyInto(*texture, rgba);
    return texture;
}

}  // namespace

TarselReadModule::TarselReadModule(TarselServices services) : _services(std::move(services)) {}

void TarselReadModule::InitData() {
    Reset();
    Initialize();
}

void TarselReadModule::Reset() {
    _processMat.release();
    _cutMat.release();
    _markedMat.release();
    _tarselExam = nullptr;
    _studentAnswers.clear();
    _lastRead = {};
    // The layouts are built once and kept across resets, since a read result's form points into
    // this list.
    if (_tarselForms.empty()) {
        _tarselForms = MakeTarselForms();
    }
}

void TarselReadModule::OnDisable() { StopCapture(); }

void TarselReadModule::UpdateRender() {
    if (texture.IsEmpty()) {
        return;
    }
    // The texture holds the frame top row first, as the matrix does.
    _processMat = cv::Mat(texture.height, texture.width, CV_8UC4, texture.pixels.data()).clone();
    _lastRead = ReadTarselFrame(_processMat, _tarselForms);
    using Stage = TarselFrameRead::Stage;
    // Without corner marks the frame is dropped early: the texture and the last cut picture stay
    // as they were.
    if (_lastRead.stage == Stage::NoCornerMarks) {
        return;
    }
    _cutMat.release();
    if (_lastRead.stage == Stage::Read) {
        // The assignment shares the pixels with _lastRead, so later drawing is done on clones.
        // Picture and answers are stored before the request because the reply may arrive inside
        // that call.
        _cutMat = _lastRead.cutMat;
        _studentAnswers = _lastRead.answers;
        const int examId = _lastRead.examId;
        const Engine::Handle<TarselReadModule> self(this);
        const auto onExam = [self](std::shared_ptr<ExamData> exam) {
            if (TarselReadModule* module = self.Get()) module->OnTarselTest(exam);
        };
        if (_services.GetTarselTestByFormId) {
            _services.GetTarselTestByFormId(examId, onExam);
        } else {
            // With no service connected this takes the path of a missing exam: nothing is shown,
            // and the capture is stopped all the same.
            onExam(nullptr);
        }
        StopCapture();
        return;
    }
    CopyInto(texture, _processMat);
}

void TarselReadModule::OnTarselTest(const std::shared_ptr<ExamData>& exam) {
    if (!exam || !exam->status) {
        // The camera stays stopped until the user retries.
        if (_services.showTopNotification && exam) _services.showTopNotification(exam->statusMessage);
        return;
    }
    _tarselExam = exam;
    ShowMarkedCells(_cutMat, _studentAnswers, _tarselExam);
}

void TarselReadModule::ShowMarkedCells(const cv::Mat& cutMat, const std::vector<TarselQuestionAnswer>& answers,
                                       const std::shared_ptr<ExamData>& exam) {
    if (cutMat.empty() || !exam) {
        return;
    }
    // _cutMat has to stay without these circles, as ShowExamResult starts from it after the save.
    _markedMat = cutMat.clone();
    DrawMarkedCells(_markedMat, answers, exam->CevapAnahtari);
    // Written into the shared exam record, which SaveExam later sends, so this has to run before a
    // save.
    exam->studentAnswer = AnswerCharacters(answers, exam->CevapAnahtari);
    ShowPicture(_markedMat);
    Raise(OpticReadEvent::ShowForm, TextureOf(_markedMat));
    Raise(OpticReadEvent::ShowSaveBtn, exam);
}

void TarselReadModule::SaveExam() {
    if (!_tarselExam) {
        Raise(OpticReadEvent::SaveFail);
        return;
    }
    AppLogger::Warning(this, "STUDENT ANSWERS", _tarselExam->studentAnswer);
    // The callback holds its own reference to the exam, so a Reset before the reply doesn't take
    // away the record being saved.
    const auto exam = _tarselExam;
    const Engine::Handle<TarselReadModule> self(this);
    const auto onSaved = [self, exam](std::shared_ptr<ServiceResponse> reply) {
        TarselReadModule* module = self.Get();
        if (reply && reply->status) {
            // The module may be gone by now. The save still succeeded, so the event is raised in
            // either case, after the result has been shown.
            if (module) {
                module->ShowExamResult();
                if (module->_services.openExamAnswerMenu) module->_services.openExamAnswerMenu(exam);
            }
            Raise(OpticReadEvent::SaveSuccess);
        } else {
            // A missing reply is reported with an empty message.
            Raise(OpticReadEvent::SaveFail, reply ? reply->statusMessage : std::string());
        }
    };
    if (_services.SaveOnlineTest) {
        _services.SaveOnlineTest(exam, onSaved);
    } else {
        onSaved(nullptr);
    }
}

void TarselReadModule::ShowExamResult() {
    // A save reply that arrives after Reset finds the picture and exam cleared and draws nothing.
    if (_cutMat.empty() || !_tarselExam) {
        return;
    }
    const cv::Mat result = DrawExamResult(_cutMat, _studentAnswers, _tarselExam->CevapAnahtari);
    ShowPicture(result);
    Raise(OpticReadEvent::ShowForm, TextureOf(result));
    Raise(OpticReadEvent::ShowSaveBtn, _tarselExam);
}

void TarselReadModule::ShowPicture(const cv::Mat& rgba) {
    UpdateFMTFormView(rgba.cols, rgba.rows);
    CopyInto(texture, rgba);
}

}  // namespace quembry::OpticReads
