/*
 * Drives the sheet reader with drawn camera frames and follows a sheet from recognition to the
 * saved result. A frame that carries an identifier stops the capture and asks the service for the
 * exam; the answer leads to the marked picture, and a successful save to the evaluated one. The
 * service stubs keep the reply callbacks, so a test decides when and how an answer arrives. The
 * recorder collects the events raised in between.
 */
#include "forms/tarsel/TarselReadModule.h"
#include "forms/tarsel/TarselSheet.h"

#include "engine/core/Runtime.h"
#include "engine/device/Camera.h"
#include "engine/device/TestFeed.h"
#include "framework/core/SingletonState.h"
#include "omr/read/OfflineReader.h"
#include "omr/read/OpticReadRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace quembry::OpticReads {
namespace {

using AppServices::ExamData;
using AppServices::ServiceResponse;

// The reader on a test camera, with a service whose answers the test holds until it replies.
class TarselReadModuleTest : public ::testing::Test {
protected:
    // Singletons are reset before anything is created, so no state of an earlier test is picked
    // up. The recorder exists before InitData, so events raised from then on are counted.
    void SetUp() override {
        Pleko::Core::ResetSingletons();
        Engine::Camera::UseOnly(feed.Device());
        recorder = std::make_unique<OpticReadRecorder>();
        TarselServices services;
        services.GetTarselTestByFormId = [this](int formId, TarselServices::Reply<ExamData> reply) {
            // The request is noted and its reply kept; nothing is answered until the test calls
            // examReply.
            askedFormIds.push_back(formId);
            examReply = std::move(reply);
        };
        services.SaveOnlineTest = [this](std::shared_ptr<ExamData> exam, TarselServices::Reply<ServiceResponse> reply) {
            saved.push_back(exam->studentAnswer);
            saveReply = std::move(reply);
        };
        services.showTopNotification = [this](const std::string& msg) { notices.push_back(msg); };
        services.openExamAnswerMenu = [this](std::shared_ptr<ExamData> exam) { reviewed.push_back(exam); };
        // The component belongs to the runtime. This pointer is valid until its object is
        // destroyed.
        reader = &rt.CreateObject("tarselReader").AddComponent<TarselReadModule>(std::move(services));
        reader->InitData();
    }
    // The virtual camera is global, so it is removed and the system devices are listed again for
    // later tests.
    void TearDown() override {
        recorder.reset();
        Engine::Camera::ClearVirtualDevices();
        Engine::Camera::SetListSystemDevices(true);
    }

    // Pushes one frame and advances the runtime by one tick, a thirtieth of a second. The tests
    // check results straight after this call.
    void Show(const cv::Mat& frame) {
        feed.Push(frame);
        rt.Tick(1.0 / 30);
    }
    // Draws a filled sheet in the 19-column layout, forms[1]. The student and answer marks are
    // fixed, so frames differ just in the identifier.
    static cv::Mat SheetFrame(int examId) {
        const TarselForms forms = MakeTarselForms();
        TarselSheetMarks marks;
        marks.examId = examId;
        marks.student = {{1}, {2}, {3}, {4}};
        marks.answers = {{1}, {1, 3}, {}, {0}};  // B, B and D, none, A
        return FitToFrame(RenderTarselSheet(*forms[1], marks));
    }
    static std::shared_ptr<ExamData> Exam(bool status, std::string key, std::string message = {}) {
        auto exam = std::make_shared<ExamData>();
        exam->status = status;
        exam->statusMessage = std::move(message);
        exam->CevapAnahtari = std::move(key);
        return exam;
    }
    static std::shared_ptr<ServiceResponse> Response(bool status, std::string message = {}) {
        auto response = std::make_shared<ServiceResponse>();
        response->status = status;
        response->statusMessage = std::move(message);
        return response;
    }
    const cv::Mat ShownPicture() const {
        // The Mat merely wraps the pixels of the texture. The clone makes a copy that stays the
        // same when the reader draws its next picture.
        const Engine::Texture& t = const_cast<TarselReadModule*>(reader)->CamTexture();
        return cv::Mat(t.height, t.width, CV_8UC4, const_cast<std::uint8_t*>(t.pixels.data())).clone();
    }

    Engine::Runtime rt;
    Engine::TestFeed feed{"tarsel"};
    std::unique_ptr<OpticReadRecorder> recorder;
    TarselReadModule* reader = nullptr;
    std::vector<int> askedFormIds;
    TarselServices::Reply<ExamData> examReply;
    std::vector<std::string> saved;
    TarselServices::Reply<ServiceResponse> saveReply;
    std::vector<std::string> notices;
    std::vector<std::shared_ptr<ExamData>> reviewed;
};

// Follows one sheet the whole way: blank frame, sheet, exam answer, save, save answer. The checks
// between the steps matter, since they show that nothing is displayed or saved too early.
TEST_F(TarselReadModuleTest, ASheetIsReadShownSavedAndEvaluated) {
    const cv::Mat blank(480, 640, CV_8UC4, cv::Scalar(150, 150, 150, 255));
    Show(blank);
    ASSERT_TRUE(reader->HasInitDone());
    EXPECT_TRUE(reader->CaptureIsRun()) << "frames without a sheet are skipped";
    EXPECT_TRUE(askedFormIds.empty());

    Show(SheetFrame(100005));
    EXPECT_EQ(askedFormIds, std::vector<int>{100005});
    EXPECT_FALSE(reader->CaptureIsRun()) << "the sheet is being handled";
    // The cut sheet keeps the proportions of its grid, 19 columns by 12 rows: 640 * 12 / 19 is
    // 404.2, cut to 404.
    EXPECT_EQ(reader->CutMat().size(), cv::Size(640, static_cast<int>(640.0 * 12 / 19)));
    // Two panels of ten rows give 20 answers, whatever the length of the key.
    EXPECT_EQ(reader->StudentAnswers().size(), 20U);
    EXPECT_EQ(recorder->Count(OpticReadEvent::ShowForm), 0) << "nothing is shown before the exam arrives";

    examReply(Exam(true, "BCDAA"));
    ASSERT_NE(reader->CurrentExam(), nullptr);
    // The answer text is as long as the key, five characters out of 20 rows. Questions without a
    // mark become O, and the second one, marked B and D against the key C, becomes D.
    EXPECT_EQ(reader->CurrentExam()->studentAnswer, "BDOAO");
    const auto* form = recorder->Last(OpticReadEvent::ShowForm);
    ASSERT_NE(form, nullptr);
    const auto* picture = form->param.DataAs<std::shared_ptr<Engine::Texture>>();
    ASSERT_TRUE(picture && *picture);
    EXPECT_EQ((*picture)->width, reader->MarkedMat().cols);
    EXPECT_EQ((*picture)->height, reader->MarkedMat().rows);
    EXPECT_EQ(reader->Preview().scaleX, reader->MarkedMat().cols);
    const auto* save = recorder->Last(OpticReadEvent::ShowSaveBtn);
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(*save->param.DataAs<std::shared_ptr<ExamData>>(), reader->CurrentExam());
    // The comparison gives 255 for each channel that differs. countNonZero takes a single channel,
    // so reshape(1) lays the channels side by side first; 0 means the pictures are equal.
    EXPECT_EQ(cv::countNonZero(cv::Mat(ShownPicture() != reader->MarkedMat()).reshape(1)), 0)
        << "the preview shows the marked sheet";

    reader->SaveExam();
    EXPECT_EQ(saved, std::vector<std::string>{"BDOAO"});
    saveReply(Response(true));
    EXPECT_EQ(recorder->Count(OpticReadEvent::SaveSuccess), 1);
    // The first of the two came with the exam answer, the second with the successful save.
    EXPECT_EQ(recorder->Count(OpticReadEvent::ShowForm), 2) << "the evaluated sheet";
    ASSERT_EQ(reviewed.size(), 1U);
    EXPECT_EQ(reviewed[0], reader->CurrentExam());
    EXPECT_EQ(cv::countNonZero(cv::Mat(ShownPicture() != reader->MarkedMat()).reshape(1)) > 0, true)
        << "the result differs from the marked sheet";
}

// The save request goes out as usual, but its answer has a false status. The service message must
// arrive with the event, and the review menu must stay closed.
TEST_F(TarselReadModuleTest, AFailedSaveIsReportedWithTheServiceMessage) {
    Show(SheetFrame(100009));
    examReply(Exam(true, "AAAA"));
    reader->SaveExam();
    saveReply(Response(false, "Kayıt yapılamadı"));
    const auto* fail = recorder->Last(OpticReadEvent::SaveFail);
    ASSERT_NE(fail, nullptr);
    EXPECT_EQ(*fail->param.DataAs<std::string>(), "Kayıt yapılamadı");
    EXPECT_EQ(recorder->Count(OpticReadEvent::SaveSuccess), 0);
    EXPECT_TRUE(reviewed.empty());
}

// A false status means there is no exam to work on: the message goes to the notification and no
// sheet is shown. The capture stays stopped until InitData is called again.
TEST_F(TarselReadModuleTest, ARefusedIdentifierShowsTheNoticeAndLeavesTheCameraStopped) {
    Show(SheetFrame(100005));
    examReply(Exam(false, "", "Form bulunamadı"));
    EXPECT_EQ(notices, std::vector<std::string>{"Form bulunamadı"});
    EXPECT_EQ(reader->CurrentExam(), nullptr);
    EXPECT_EQ(recorder->Count(OpticReadEvent::ShowForm), 0);
    EXPECT_FALSE(reader->CaptureIsRun());
    // Saving without an exam raises the failure event without calling the service, so the list of
    // saved answers stays empty.
    reader->SaveExam();
    EXPECT_EQ(recorder->Count(OpticReadEvent::SaveFail), 1) << "nothing to save";
    EXPECT_TRUE(saved.empty());

    // Retry clears the sheet and scans again.
    reader->InitData();
    EXPECT_TRUE(reader->CutMat().empty());
    Show(SheetFrame(100006));
    // The sheet is shown twice, yet a single new request is expected in the list.
    Show(SheetFrame(100006));
    EXPECT_EQ(askedFormIds, (std::vector<int>{100005, 100006}));
}

// The identifier 100000 is drawn without any identifier bits, unlike the 100005 used above. The
// read ends at NoExamId, and the frame must leave no trace: no cut sheet, no request, no event,
// and a capture that keeps running.
TEST_F(TarselReadModuleTest, SheetsWithoutIdentifierBitsAreSkippedAndScanningGoesOn) {
    Show(SheetFrame(100000));
    ASSERT_TRUE(reader->HasInitDone());
    EXPECT_EQ(reader->LastRead().stage, TarselFrameRead::Stage::NoExamId);
    EXPECT_TRUE(reader->CutMat().empty());
    EXPECT_TRUE(reader->CaptureIsRun());
    EXPECT_TRUE(askedFormIds.empty());
    EXPECT_TRUE(recorder->Events().empty());
}

TEST_F(TarselReadModuleTest, AReaderGoneBeforeTheAnswerIgnoresIt) {
    Show(SheetFrame(100005));
    // The reply must have been stored, since it is called further down.
    ASSERT_TRUE(examReply);
    rt.Destroy(reader->gameObject());
    // The tick lets the destruction take effect before the answer comes. From here on the reader
    // pointer must not be used, so the check looks at the recorder alone.
    rt.Tick(1.0 / 30);
    examReply(Exam(true, "AB"));
    EXPECT_EQ(recorder->Count(OpticReadEvent::ShowForm), 0);
}

}  // namespace
}  // namespace quembry::OpticReads
