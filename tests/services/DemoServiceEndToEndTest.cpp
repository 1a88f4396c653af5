/*
 * Runs the real service client against the demo service over HTTP on a local port, all in one
 * process. For each test the fixture loads the demo data, starts a server on its own thread and
 * points the client at it, and afterwards stops and joins it. Tests log in first, because later
 * calls rely on the session that login leaves in the game state. Await turns the callback style of
 * the client into a plain return value by driving the fixture's loop until the answer arrives.
 */
#include "ServiceFixture.h"

#include "services/PostProcessing.h"
#include "tools/demo-service/DemoService.h"

#include <fstream>
#include <thread>

using namespace AppServices;

namespace {

// The client against the demo institution, in process: login, then a few operations as the
// screens call them.
class DemoServiceEndToEndTest : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        std::string error;
        ASSERT_TRUE(demo.Load(error)) << error;
        demo.Install(server);
        // The port is bound before the thread starts, so its number is known when the address is
        // built, and the system picks a free one.
        const int port = server.bind_to_any_port("127.0.0.1");
        // The wait after this keeps the test from sending requests, or TearDown from stopping the
        // server, before it is listening.
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
        const std::string base = "http://127.0.0.1:" + std::to_string(port) + "/";
        PointAt(base, base);
    }
    void TearDown() override {
        ServiceFixture::TearDown();
        // Stopping makes listen_after_bind return; only then can join finish. Destroying a thread
        // that was not joined would end the program.
        server.stop();
        thread.join();
    }

    // T appears only in the return type, so callers have to name it. A null answer counts as no
    // answer, because the loop waits for a pointer that is set.
    template <class T, class Start>
    std::shared_ptr<T> Await(Start start) {
        std::shared_ptr<T> result;
        start([&](std::shared_ptr<T> r) { result = std::move(r); });
        EXPECT_TRUE(RunUntil([&] { return result != nullptr; }));
        return result;
    }
    std::shared_ptr<WebServiceManager::UserDataModel> Login() {
        return Await<WebServiceManager::UserDataModel>(
            [&](auto cb) { service->UserLogin("demo.ogrenci", "Quembry2026!", cb); });
    }

    DemoService::DemoService demo{QUEMBRY_DEMO_DATA_DIR, [](const std::string&) {}};
    httplib::Server server;
    std::thread thread;
};

TEST_F(DemoServiceEndToEndTest, LoginThenTheLookupsOfTheMainMenu) {
    auto user = Login();
    ASSERT_NE(user, nullptr);
    EXPECT_TRUE(user->status);
    EXPECT_EQ(user->userId, 1001);
    EXPECT_FALSE(user->TOKEN.empty());
    EXPECT_TRUE(user->programAyar.OdevSekmeGoster);
    // Compares pointers: the session and the callback's record are the same object, not equal
    // copies.
    EXPECT_EQ(game->ClientDetail, user) << "the session is set before the callback";

    auto lessons = Await<LessonsDto>([&](auto cb) { service->GetLessons(cb); });
    ASSERT_TRUE(lessons->status) << lessons->statusMessage;
    ASSERT_FALSE(lessons->Lessons.empty());
    EXPECT_EQ(game->Lessons.size(), lessons->Lessons.size());

    auto preps = Await<PrepsServiceDto>([&](auto cb) { service->GetAllPrepExams(cb); });
    EXPECT_TRUE(preps->status) << preps->statusMessage;
    EXPECT_EQ(game->PrepExams, preps);

    // GetSubjectExpressionList gets its lesson from the game state here, so a current lesson has
    // to be chosen before the call.
    game->CurrentLesson = game->Lessons.front();
    auto units = Await<UnitsDto>([&](auto cb) { service->GetSubjectExpressionList(*game->CurrentLesson, cb); });
    ASSERT_TRUE(units->status) << units->statusMessage;
    ASSERT_FALSE(units->Units.empty());

    std::vector<std::shared_ptr<SubjectDto>> subjects;
    bool called = false;
    // Await does not fit here: the callback delivers a list, and an empty list is a valid answer,
    // so a separate flag tells that it came.
    service->GetSubjectMaterials(units->Units.front(), *game->CurrentLesson, [&](auto list) {
        subjects = std::move(list);
        called = true;
    });
    ASSERT_TRUE(RunUntil([&] { return called; }));
    // Repeated subject ids in a unit are expected to give one entry, not several.
    EXPECT_EQ(subjects.size(), PostProcessing::UniqueSubjectIds(units->Units.front()).size());
    EXPECT_FALSE(LoadingShown());
}

TEST_F(DemoServiceEndToEndTest, AWrongTokenIsAnsweredAsAFailureRecord) {
    ASSERT_TRUE(Login()->status);
    // Changed only after a good login, so the ids of the session are valid and the token alone
    // causes the refusal.
    game->ClientDetail->TOKEN = "not-a-token";
    auto lessons = Await<LessonsDto>([&](auto cb) { service->GetLessons(cb); });
    EXPECT_FALSE(lessons->status);
    EXPECT_FALSE(lessons->statusMessage.empty());
    EXPECT_EQ(lessons->errorType, WebServiceError::NONE) << "a parsed answer keeps what the service sent";
}

TEST_F(DemoServiceEndToEndTest, PreparationListsComeLatestFirst) {
    ASSERT_TRUE(Login()->status);
    auto list = Await<OnlineSinavResponse>([&](auto cb) { service->GetOnlineSinavList(cb); });
    ASSERT_TRUE(list->status) << list->statusMessage;
    // With fewer than two entries the loop below would compare nothing and pass. Equal dates are
    // allowed, as only an earlier date before a later one fails.
    ASSERT_GE(list->Data.size(), 2u);
    for (std::size_t i = 1; i < list->Data.size(); ++i)
        EXPECT_FALSE(list->Data[i - 1].dateTimeForOrder < list->Data[i].dateTimeForOrder);
}

TEST_F(DemoServiceEndToEndTest, TemplateListAndFilesReachTheDataFolder) {
    ASSERT_TRUE(Login()->status);
    auto list = Await<FMTListServiceDto>([&](auto cb) { service->GetFMTList(cb); });
    ASSERT_TRUE(list->status) << list->statusMessage;
    std::vector<std::string> files;
    for (const auto& entry : list->Optikler) files.push_back(entry.DosyaYolu);
    ASSERT_FALSE(files.empty());
    // Puts a file that is not a template beside the first one: "a/b/x.fmt" gives
    // "a/b/readme.html". Without a slash, rfind's npos plus 1 wraps to 0 and just "readme.html" is
    // left.
    files.push_back(files.front().substr(0, files.front().rfind('/') + 1) + "readme.html");
    service->GetFMTFile(files);
    // Waits for one completion line per file, the HTML page included, so the check that it was not
    // stored cannot pass merely because its download is still running.
    ASSERT_TRUE(RunUntil([&] {
        int complete = 0;
        for (const auto& line : logs) complete += line.find("DOWNLOAD COMPLETE: ") != std::string::npos;
        return complete == static_cast<int>(files.size());
    }));
    for (const auto& entry : list->Optikler) {
        const auto name = ServiceAnswers::FmtFileName(entry.DosyaYolu);
        ASSERT_TRUE(std::filesystem::exists(dataDir / "FMT" / name)) << name;
        EXPECT_GT(std::filesystem::file_size(dataDir / "FMT" / name), 0u);
    }
    EXPECT_FALSE(std::filesystem::exists(dataDir / "FMT" / "readme.html"));
    EXPECT_TRUE(LogsContain("NOT FMT PATH"));
}

}  // namespace

namespace {

TEST_F(DemoServiceEndToEndTest, APreparationExamAnsweredOnScreenIsSavedPerGroup) {
    ASSERT_TRUE(Login()->status);
    auto exam = Await<OnlineExamServiceDto>([&](auto cb) { service->GetOnlinePrepById(8302, PrepMode::General, cb); });
    ASSERT_TRUE(exam->status) << exam->statusMessage;
    ASSERT_FALSE(exam->questionGroups.empty());

    OnlineExamModel deneme;
    deneme.isPreparation = true;
    deneme.prepMode = PrepMode::General;
    deneme.qrs = exam->qrs;
    // Answers are built under the same group keys the service sent. Odd positions get B and even
    // ones O, so a group of five becomes OBOBO.
    for (const auto& [group, questions] : exam->questionGroups) {
        for (std::size_t i = 0; i < questions.size(); ++i) {
            OnlineQuestionItem item;
            item.studentAnswer = i % 2 ? "B" : "O";
            deneme.questionGroups[group].push_back(item);
        }
    }
    auto saved = Await<ServiceResponse>([&](auto cb) { service->SaveOnlineDeneme(deneme, cb); });
    EXPECT_TRUE(saved->status);
    EXPECT_TRUE(LogsContain("studentAnswer:"));
    EXPECT_FALSE(LoadingShown());

    // The list is fetched again after saving, since the flag that the exam was taken comes from
    // the service.
    auto list = Await<OnlineSinavResponse>([&](auto cb) { service->GetOnlineSinavList(cb); });
    bool taken = false;
    for (const auto& entry : list->Data) taken |= entry.SinavId == 8302 && entry.OgrenciGirdi;
    EXPECT_TRUE(taken) << "the demo institution lists the saved exam as taken";
}

}  // namespace
