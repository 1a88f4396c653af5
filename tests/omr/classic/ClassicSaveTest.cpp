/*
 * Checks where the answers of a classic form go when they are saved, and then the geometry helpers
 * that order and rotate points. For each save case the real functions are installed into a set of
 * services, and the two saving operations are replaced by lambdas that note their arguments and
 * answer at once. The reader component holds the exam and the form flags, the save runs through
 * its services, and the recorder shows the event that came out. The singletons are reset before
 * the runtime is built, so the cases start from the same state.
 */
#include "engine/core/Runtime.h"
#include "framework/core/SingletonState.h"
#include "omr/classic/ClassicReadUtils.h"
#include "omr/read/OpticReadModule.h"
#include "omr/read/OpticReadRecorder.h"

#include <gtest/gtest.h>

namespace quembry::OpticReads {
namespace {

// An empty isTest is a form of unknown kind: neither operation is called, so sentWith is empty,
// and SaveFail is raised although the service would have accepted.
struct SaveCase {
    std::optional<bool> isTest;
    bool accepted;
    const char* sentWith;  // "test", "preparation" or nothing
    OpticReadEvent raised;
    bool reviewOpened;
};

TEST(ClassicSave, TheAnswersGoToTheOperationOfTheFormsKind) {
    const std::vector<SaveCase> cases = {
        {true, true, "test", OpticReadEvent::SaveSuccess, true},
        {true, false, "test", OpticReadEvent::SaveFail, false},
        {false, true, "preparation", OpticReadEvent::SaveSuccess, false},
        {false, false, "preparation", OpticReadEvent::SaveFail, false},
        {std::nullopt, true, "", OpticReadEvent::SaveFail, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("sent with ") + c.sentWith + (c.accepted ? ", accepted" : ", refused"));
        Pleko::Core::ResetSingletons();
        Engine::Runtime rt;
        std::string sent, answers, qr;
        bool reviewed = false;
        OpticServices s;
        ClassicReadUtils::Install(s);
        // Calls done before returning, so the outcome can be checked straight after the save
        // without running the engine's loop.
        const auto reply = [&c](auto done) {
            auto response = std::make_shared<AppServices::ServiceResponse>();
            response->status = c.accepted;
            done(response);
        };
        s.SaveOpticTest = [&](std::shared_ptr<AppServices::ExamData> exam, const std::string& a, auto done) {
            sent = "test";
            answers = a;
            qr = exam->QrKodu;
            reply(done);
        };
        s.SaveOnlineDeneme = [&](const std::string& code, const std::string& a, auto done) {
            sent = "preparation";
            answers = a;
            qr = code;
            reply(done);
        };
        s.openExamAnswerMenu = [&](std::shared_ptr<AppServices::ExamData>) { reviewed = true; };
        OpticReadRecorder recorder;
        auto& reader = rt.CreateObject("opticReader").AddComponent<OpticReadModule>(s);
        ClassicReadUtils::SaveClassicExam(reader);
        EXPECT_TRUE(recorder.Events().empty());  // nothing read yet: nothing happens
        auto exam = std::make_shared<AppServices::ExamData>();
        exam->QrKodu = "12330001234101";
        exam->studentAnswer = "ABOD";
        reader.SetCurrentExam(exam);
        reader.SetFormFlags(c.isTest, false, false);
        // Goes through the slot in the reader's services, not the static function, so the
        // installation is tested too.
        reader.Services().SaveClassicExam(reader);
        EXPECT_EQ(sent, c.sentWith);
        if (!sent.empty()) {
            EXPECT_EQ(answers, "ABOD");
            EXPECT_EQ(qr, "12330001234101");
        }
        ASSERT_NE(recorder.Last(c.raised), nullptr);
        EXPECT_EQ(recorder.Events().size(), 1u);
        EXPECT_EQ(reviewed, c.reviewOpened);
        rt.Shutdown();
    }
    Pleko::Core::ResetSingletons();
}

TEST(ClassicPlacement, RotationAboutThePivot) {
    // The offset (10, 0) from the pivot becomes (0, 10), so a positive angle turns from x towards
    // y.
    const cv::Point2f p = ClassicReadUtils::RotatePointAroundPivot({20, 10}, {10, 10}, 90);
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 20, 1e-4);
    // The corners go in as top-left, bottom-left, bottom-right, top-right.
    const std::array<cv::Point2f, 4> o = {cv::Point2f(1, 1), cv::Point2f(1, 9), cv::Point2f(9, 9), cv::Point2f(9, 1)};
    const auto landscape = ClassicReadUtils::sortRotatedRectList(o, false);
    const auto portrait = ClassicReadUtils::sortRotatedRectList(o, true);
    EXPECT_EQ(landscape[1], o[3]);  // top-right second
    EXPECT_EQ(portrait[0], o[3]);   // a vertical layout starts at its top-right corner
    EXPECT_EQ(portrait[3], o[1]);
}

}  // namespace
}  // namespace quembry::OpticReads
