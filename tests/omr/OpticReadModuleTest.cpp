/*
 * Drives OpticReadModule from camera frame to saved exam without a real camera or server. A test
 * pushes rendered sheets into a virtual camera and ticks the runtime; the module decodes the QR
 * code, loads the template, finds and reads the sheet and asks the services for the exam. The
 * services are fakes in the fixture that log requests and answer within the call, and a recorder
 * collects the events sent out. A reply has to be set up before the frame that triggers its
 * request.
 */
#include "omr/read/OpticReadModule.h"
#include "omr/read/FMTReadUtils.h"
#include "omr/read/OpticReadRecorder.h"
#include "omr/read/OpticReadUtils.h"
#include "tests/omr/SheetFixtures.h"

#include "engine/core/Runtime.h"
#include "engine/device/Camera.h"
#include "engine/device/TestFeed.h"
#include "forms/qr/QrUtils.h"
#include "framework/core/SingletonState.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <gtest/gtest.h>

#include <map>

namespace quembry::OpticReads {
namespace {

using AppServices::ExamData;
using AppServices::FMTPreparationAnswers;
using AppServices::ServiceResponse;

// Builds the 28 characters of a form code: 3 + 2 + 9 + 7 + 3 + 1 + 2 + 1. Nothing is padded here,
// so callers must pass 2, 9 and 7 digits or the later fields shift.
std::string Code(const std::string& examType, const std::string& examId, const std::string& student) {
    return "001" + examType + examId + student + "101" + "2" + "01" + "0";
}

// A clean frame of template 101 with its first answers marked, under the QR text `qr`.
cv::Mat SheetFrame(const std::string& qr) {
    // Each QR text is drawn once per run. The returned Mat shares its pixels with the cached one,
    // so a test must not draw on it.
    static std::map<std::string, cv::Mat> frames;
    auto& frame = frames[qr];
    if (frame.empty()) {
        FmtDto dto = Testing::LoadTemplate("101");
        std::vector<Print::GridCell> cells;
        std::string error;
        Print::CellsOfAnswers(dto, "ABCDE", cells, error);
        frame = Testing::FrameOf(Print::RenderFmtSheet(dto, qr, cells, 100).rgba, std::nullopt);
    }
    return frame;
}

cv::Mat BarcodeFrame() {
    const ZXing::BitMatrix bits =
        ZXing::MultiFormatWriter(ZXing::BarcodeFormat::Code128).setMargin(10).encode(std::string("12345678"), 400, 120);
    cv::Mat frame(480, 640, CV_8UC4, cv::Scalar(255, 255, 255, 255));
    for (int y = 0; y < bits.height(); ++y) {
        for (int x = 0; x < bits.width(); ++x) {
            if (bits.get(x, y)) frame.at<cv::Vec4b>(100 + y, 100 + x) = cv::Vec4b(0, 0, 0, 255);
        }
    }
    return frame;
}

class OpticReadModuleTest : public ::testing::Test {
protected:
    // Singletons left by an earlier test go first; then the virtual camera and the recorder are
    // put in place, so that both exist when InitData runs.
    void SetUp() override {
        Pleko::Core::ResetSingletons();
        Engine::Camera::UseOnly(feed.Device());
        recorder = std::make_unique<OpticReadRecorder>();
        reader = &rt.CreateObject("opticReader").AddComponent<OpticReadModule>(Services());
        reader->InitData();
    }
    // Runs before the fixture's members are destroyed, so the virtual devices are cleared while
    // the feed still exists.
    void TearDown() override {
        recorder.reset();
        Engine::Camera::ClearVirtualDevices();
        Engine::Camera::SetListSystemDevices(true);
    }

    // Replies are looked up through the fixture at call time, so a test can change them between
    // frames.
    OpticServices Services() {
        OpticServices s;
        s.loadTemplate = [this](const std::string& name, std::string& error) -> std::optional<FmtDto> {
            // Logged before the check, so refused names show up in the list too.
            loaded.push_back(name);
            if (name != "101" && name != "901") {
                error = "none";
                return std::nullopt;
            }
            return Testing::LoadTemplate(name);
        };
        s.wrongFmts = [this]() -> const AppServices::WrongFMTs* { return wrong.QrKodlari.empty() ? nullptr : &wrong; };
        // The student field of a code is compared with this id: 0004567 is the user's own form,
        // 0000999 somebody else's.
        s.userId = [] { return std::optional<std::int32_t>(4567); };
        s.businessId = [] { return std::string("001"); };
        s.GetTestByQr = [this](const std::string& qr, OpticServices::Reply<ExamData> reply) {
            requested.push_back(qr);
            reply(testReply);
        };
        s.GetFMTPreparationAnswer = [this](const std::string& qr, OpticServices::Reply<FMTPreparationAnswers> reply) {
            requested.push_back(qr);
            reply(prepReply);
        };
        // Both preparation requests share one log and one reply, so the log does not tell which of
        // the two was called.
        s.GetFmtPrivatePreparationAnswers = s.GetFMTPreparationAnswer;
        s.SaveOnlineTest = [this](std::shared_ptr<ExamData> exam, OpticServices::Reply<ServiceResponse> reply) {
            saved = exam;
            reply(saveReply);
        };
        // The popup's actions are kept, and a test presses a button by calling retry or
        // cancelAction.
        s.showPopup = [this](const std::string& msg, const std::string& ok, const std::string& cancel,
                             std::function<void()> onOk, std::function<void()> onCancel) {
            popups.push_back(msg + " " + ok + " " + cancel);
            retry = std::move(onOk);
            cancelAction = std::move(onCancel);
        };
        s.showTopNotification = [this](const std::string& msg) { tops.push_back(msg); };
        s.openExamAnswerMenu = [this](std::shared_ptr<ExamData> exam) { reviewed = exam; };
        return s;
    }

    // One picture and one tick. As the services answer at once, a single call can take a form from
    // its code to the result.
    void Frame(const cv::Mat& rgba) {
        feed.Push(rgba);
        rt.Tick(1.0 / 30);
    }

    Engine::Runtime rt;
    Engine::TestFeed feed{"back"};
    std::unique_ptr<OpticReadRecorder> recorder;
    OpticReadModule* reader = nullptr;
    AppServices::WrongFMTs wrong;
    // The answer key has 5 + 35 = 40 letters, one for each question of template 101. Its fifth
    // letter is D where the drawn sheet has E marked.
    std::shared_ptr<ExamData> testReply = [] {
        auto r = std::make_shared<ExamData>();
        r->status = true;
        r->Id = 123;
        r->TurId = 1;
        r->Adi = "Deneme";
        r->CevapAnahtari = std::string("ABCDD") + std::string(35, 'A');
        return r;
    }();
    std::shared_ptr<FMTPreparationAnswers> prepReply = std::make_shared<FMTPreparationAnswers>();
    std::shared_ptr<ServiceResponse> saveReply = std::make_shared<ServiceResponse>();
    std::shared_ptr<ExamData> saved;
    std::shared_ptr<ExamData> reviewed;
    std::vector<std::string> loaded;
    std::vector<std::string> requested;
    std::vector<std::string> popups;
    std::vector<std::string> tops;
    std::function<void()> retry;
    std::function<void()> cancelAction;
};

TEST_F(OpticReadModuleTest, FramesWithoutAFormCodeKeepSearching) {
    Frame(cv::Mat(480, 640, CV_8UC4, cv::Scalar(200, 200, 200, 255)));
    EXPECT_EQ(reader->qrState(), QrState::None);
    Frame(BarcodeFrame());
    EXPECT_EQ(reader->qrState(), QrState::None) << "another barcode format counts as nothing";
    EXPECT_TRUE(reader->CaptureIsRun());
    EXPECT_TRUE(loaded.empty());
    EXPECT_TRUE(recorder->Events().empty());
}

TEST_F(OpticReadModuleTest, AnInvalidCodeHoldsTheReadingUntilItStartsAgain) {
    Frame(SheetFrame("QUEMBRYNOTAFORMCODE1234"));
    // The state records that a QR code was seen, even an unusable one; IsValidQr tells whether it
    // is a form code.
    EXPECT_EQ(reader->qrState(), QrState::Classic);
    EXPECT_FALSE(reader->IsValidQr());
    Frame(SheetFrame(Code("04", "000000123", "0000000")));
    EXPECT_FALSE(reader->IsValidQr()) << "no new decode while the state is not None";
    EXPECT_TRUE(loaded.empty());
    // InitData lets the next frame be decoded again, which the held state prevented.
    reader->InitData();
    Frame(SheetFrame(Code("04", "000000123", "0000000")));
    EXPECT_TRUE(reader->IsValidQr());
}

TEST_F(OpticReadModuleTest, AMissingTemplateAsksToRetryWithTheCameraPaused) {
    // The list of wrongly printed codes maps this code to template 555, which takes the place of
    // the 101 written in it and is unknown to loadTemplate.
    wrong.QrKodlari.push_back({"555", Code("04", "000000123", "0000000"), 0});
    Frame(SheetFrame(Code("04", "000000123", "0000000")));
    EXPECT_EQ(loaded, std::vector<std::string>{"555"}) << "a wrongly printed code names its template";
    ASSERT_EQ(popups, std::vector<std::string>{"NOT_DEFINED_OPTIC_FORM ReTryBtn CancelBtn"});
    EXPECT_FALSE(reader->CaptureIsRun());
    retry();
    EXPECT_EQ(recorder->Count(OpticReadEvent::ReTry), 1);
    cancelAction();
    EXPECT_EQ(recorder->Count(OpticReadEvent::CloseMenu), 1);
}

TEST_F(OpticReadModuleTest, AnotherStudentsFormIsRefusedButTheFrameIsStillSearched) {
    Frame(SheetFrame(Code("04", "000000123", "0000999")));
    EXPECT_EQ(popups, std::vector<std::string>{"NOT_EQUAL_STUDENTFORM ReTryBtn CancelBtn"});
    // This turning true shows that the sheet was found in the same frame in spite of the popup.
    EXPECT_TRUE(reader->IsValidateForm());
}

TEST_F(OpticReadModuleTest, AStudentsOwnPreparationFormIsRefused) {
    Frame(SheetFrame(Code("11", "000000123", "0004567")));
    EXPECT_EQ(popups.front(), "NOT_USE_PRIVATE_FORM ReTryBtn CancelBtn");
}

TEST_F(OpticReadModuleTest, AGeneralPurposeFormWithoutADataCodeStopsOnceTheSheetIsShown) {
    Frame(SheetFrame(Code("21", "000000000", "0000000")));
    EXPECT_TRUE(reader->IsGeneralOptic());
    EXPECT_TRUE(reader->IsValidQr());
    EXPECT_TRUE(loaded.empty()) << "the first frame only records the code";
    // The second frame is the one searched for the sheet; once it is found the camera stops, with
    // no service asked and no form shown.
    Frame(SheetFrame(Code("21", "000000000", "0000000")));
    EXPECT_TRUE(reader->IsValidateForm());
    EXPECT_FALSE(reader->CaptureIsRun());
    EXPECT_TRUE(popups.empty());
    EXPECT_TRUE(requested.empty());
    EXPECT_EQ(recorder->Count(OpticReadEvent::ShowForm), 0);
}

TEST_F(OpticReadModuleTest, DifferentFormAndDataCodesAreRefused) {
    Frame(cv::Mat(480, 640, CV_8UC4, cv::Scalar(200, 200, 200, 255)));  // the module's start clears the codes
    // The data code names exam 999 and the form exam 123; the mismatch is caught before a service
    // is asked.
    reader->SetDataQr(QRCOde::BaseQr::FromText(Code("04", "000000999", "0000000")));
    Frame(SheetFrame(Code("04", "000000123", "0000000")));
    EXPECT_EQ(popups, std::vector<std::string>{"NOT_EQUAL_QRS ReTryBtn CancelBtn"});
    EXPECT_TRUE(requested.empty());
}

TEST_F(OpticReadModuleTest, ATestSheetIsReadShownAndSaved) {
    const std::string code = Code("04", "000000123", "0000000");
    Frame(SheetFrame(code));
    ASSERT_TRUE(reader->IsValidateForm()) << reader->LastCropReason();
    EXPECT_EQ(requested, std::vector<std::string>{code});
    ASSERT_EQ(recorder->Count(OpticReadEvent::ShowForm), 1);
    ASSERT_EQ(recorder->Count(OpticReadEvent::ShowSaveBtn), 1);
    const auto* shown = recorder->Last(OpticReadEvent::ShowForm)->param.DataAs<std::shared_ptr<Engine::Texture>>();
    ASSERT_TRUE(shown && *shown);
    EXPECT_EQ((*shown)->width, 480);
    const auto* exam = recorder->Last(OpticReadEvent::ShowSaveBtn)->param.DataAs<std::shared_ptr<ExamData>>();
    ASSERT_TRUE(exam && *exam == testReply) << "ShowSaveBtn carries the exam data the service gave";

    const auto& current = reader->CurrentExam();
    ASSERT_TRUE(current);
    EXPECT_EQ(current->Id, 123);
    EXPECT_EQ(current->Adi, "Deneme");
    // Five marked answers, then O for the sixth question, which is blank.
    EXPECT_EQ(current->studentAnswer.substr(0, 6), "ABCDEO");
    EXPECT_EQ(current->OptikKodu, "101");
    EXPECT_EQ(current->OptikTuru, 101);
    EXPECT_EQ(reader->SaveQr()->QrCode(), code);

    // A refused save passes on the service's message and keeps the exam, so the second call can
    // save it without reading the sheet again.
    saveReply->status = false;
    saveReply->statusMessage = "refused";
    OpticReadUtils::SaveExam(*reader, reader->qrState());
    ASSERT_EQ(recorder->Count(OpticReadEvent::SaveFail), 1);
    EXPECT_EQ(*recorder->Last(OpticReadEvent::SaveFail)->param.DataAs<std::string>(), "refused");

    saveReply->status = true;
    OpticReadUtils::SaveExam(*reader, reader->qrState());
    // These compare pointers: the service and the answer menu must get the reader's own exam
    // object, not a copy.
    EXPECT_EQ(saved, current);
    EXPECT_EQ(reviewed, current);
    EXPECT_EQ(recorder->Count(OpticReadEvent::SaveSuccess), 1);
    EXPECT_EQ(recorder->Count(OpticReadEvent::ShowForm), 2) << "the evaluated sheet";
}

TEST_F(OpticReadModuleTest, APreparationWithoutAnswerSetsAsksToRetry) {
    // The service reports success but the reply holds no answer sets. The sheet has been found by
    // then, so the reader shows a notification and sends ReTry itself, without showing a form.
    prepReply->status = true;
    Frame(SheetFrame(Code("11", "000000123", "0000000")));
    ASSERT_TRUE(reader->IsValidateForm()) << reader->LastCropReason();
    EXPECT_EQ(tops, std::vector<std::string>{"NOT_FOUND_ANSWERSHEET"});
    EXPECT_EQ(recorder->Count(OpticReadEvent::ReTry), 1);
    EXPECT_EQ(recorder->Count(OpticReadEvent::ShowForm), 0);
}

TEST_F(OpticReadModuleTest, DisablingTheModuleStopsTheCamera) {
    Frame(cv::Mat(480, 640, CV_8UC4, cv::Scalar(200, 200, 200, 255)));
    ASSERT_TRUE(reader->CaptureIsRun());
    // No tick follows, so the camera has to stop within this call.
    reader->gameObject().SetActive(false);
    EXPECT_FALSE(reader->CaptureIsRun());
}

TEST(CreateNewQr, ReplacesExactlyOneField) {
    const auto base = QRCOde::BaseQr::FromText(
        "001"
        "04"
        "000000123"
        "0000000"
        "101"
        "1"
        "01"
        "0");
    const auto booklet = FMTReadUtils::CreateNewQr(*base, QRCOde::QrProperty::BookletId, "2");
    ASSERT_TRUE(booklet);
    EXPECT_EQ(booklet->QrCode(),
              "001"
              "04"
              "000000123"
              "0000000"
              "101"
              "2"
              "01"
              "0");
    // The value is padded to the field's two digits, so 2 becomes 02; without that the code would
    // be one character short.
    const auto seance = FMTReadUtils::CreateNewQr(*base, QRCOde::QrProperty::SeanceId, "2");
    EXPECT_EQ(seance->QrCode(),
              "001"
              "04"
              "000000123"
              "0000000"
              "101"
              "1"
              "02"
              "0");
    // This code has 25 digits where a form code has 28, so there is no field to replace and the
    // result is null.
    EXPECT_EQ(FMTReadUtils::CreateNewQr(*QRCOde::BaseQr::FromText("1234567890123456789012345"),
                                        QRCOde::QrProperty::BookletId, "2"),
              nullptr)
        << "not an FMT code";
}

}  // namespace
}  // namespace quembry::OpticReads
