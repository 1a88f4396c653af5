#pragma once

#include "engine/device/Texture.h"
#include "forms/tarsel/Models.h"
#include "forms/tarsel/TarselFormModel.h"
#include "forms/tarsel/TarselRead.h"
#include "forms/tarsel/TarselServices.h"
#include "omr/detect/AbsDetect.h"

#include <opencv2/core.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quembry::OpticReads {

// The camera reader of Tarsel sheets. Every delivered frame is searched for the sheet; once its
// identifier is read the camera stops, the service is asked for the exam, and the marked sheet is
// shown for saving. Frames are taken as the camera delivers them, top row first, so the picture
// goes between the texture and the matrices without a flip.
class TarselReadModule : public Detect::AbsDetect {
public:
    explicit TarselReadModule(TarselServices services = {});

    TarselServices& Services() { return _services; }

    void InitData();
    void Reset();
    void UpdateRender() override;
    void SaveExam();
    void ShowMarkedCells(const cv::Mat& cutMat, const std::vector<TarselQuestionAnswer>& answers,
                         const std::shared_ptr<AppServices::ExamData>& exam);
    void ShowExamResult();

    void OnDisable() override;

    const std::shared_ptr<AppServices::ExamData>& CurrentExam() const { return _tarselExam; }
    const cv::Mat& ProcessMat() const { return _processMat; }
    const cv::Mat& CutMat() const { return _cutMat; }
    const cv::Mat& MarkedMat() const { return _markedMat; }
    const TarselForms& Forms() const { return _tarselForms; }
    const std::vector<TarselQuestionAnswer>& StudentAnswers() const { return _studentAnswers; }
    // What the last frame that was searched gave.
    const TarselFrameRead& LastRead() const { return _lastRead; }

private:
    void OnTarselTest(const std::shared_ptr<AppServices::ExamData>& exam);
    void ShowPicture(const cv::Mat& rgba);

    TarselServices _services;
    std::shared_ptr<AppServices::ExamData> _tarselExam;
    cv::Mat _processMat;
    cv::Mat _cutMat;
    cv::Mat _markedMat;
    TarselForms _tarselForms;
    std::vector<TarselQuestionAnswer> _studentAnswers;
    TarselFrameRead _lastRead;
};

}  // namespace quembry::OpticReads
