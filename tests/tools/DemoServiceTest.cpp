/*
 * Runs the demo service inside the test process on a free loopback port and talks to it over real
 * HTTP. Tests read answers either as raw JSON, to check exact fields, or through the application's
 * own record readers, to check that the client can use them. Operations on a student's data need
 * the token that Login fetches. Requests are handled on server threads, so the collected log lines
 * have their own mutex, and the service's clock is fixed so that dates can be compared as text.
 */
#include "tools/demo-service/DemoService.h"

#include "engine/net/TextureDecoder.h"
#include "services/records/ExamModels.h"
#include "services/records/HomeworkModels.h"
#include "services/records/LessonModels.h"
#include "services/records/PrepModels.h"
#include "services/records/RecordReader.h"

#include <gtest/gtest.h>

#include <ctime>
#include <thread>

namespace {

using nlohmann::json;

// 1 March 2026, 12:00 local time: the demo's dates are relative to the service's clock.
std::chrono::system_clock::time_point FixedNow() {
    std::tm tm{};
    // Years count from 1900, so 126 is 2026, and months count from zero, so 2 is March.
    tm.tm_year = 126;
    tm.tm_mon = 2;
    tm.tm_mday = 1;
    tm.tm_hour = 12;
    // A negative value lets mktime work out whether daylight saving applies, which keeps noon at
    // noon in the local zone.
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

class DemoServiceTest : public ::testing::Test {
protected:
    // The data, the clock and the routes are in place before the server starts listening, so no
    // request can meet a half-configured service. The client comes last because it needs the port.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(service.Load(error)) << error;
        service.SetClock(FixedNow);
        service.Install(server);
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
        client = std::make_unique<httplib::Client>("127.0.0.1", port);
    }
    void TearDown() override {
        server.stop();
        // The thread has to be joined here; destroying a joinable std::thread ends the program.
        thread.join();
    }

    // A failed transfer gives an empty string, the same as an empty body, so tests that care about
    // the status use `client` directly.
    std::string Get(const std::string& target) {
        auto res = client->Get(target.c_str());
        return res ? res->body : std::string();
    }
    // With exceptions off, an unreadable body becomes a discarded value instead of throwing from
    // the parse.
    json GetJson(const std::string& target) { return json::parse(Get(target), nullptr, false); }

    std::string Login() {
        // %21 is the escaped exclamation mark of the password. An answer without TOKEN gives an
        // empty string.
        const json user = GetJson("/MobilService/UserLogin?loginName=demo.ogrenci&loginPass=Quembry2026%21&mobileDeviceId=dev1");
        return user.value("TOKEN", "");
    }

    // Declared with its mutex before the service, so both outlive the logging callback that uses
    // them.
    std::vector<std::string> lines;
    std::mutex linesMutex;
    DemoService::DemoService service{QUEMBRY_DEMO_DATA_DIR, [this](const std::string& line) {
                                         std::lock_guard lock(linesMutex);
                                         lines.push_back(line);
                                     }};
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::unique_ptr<httplib::Client> client;
};

TEST_F(DemoServiceTest, LoginChecksThePassword) {
    const json wrong = GetJson("/MobilService/UserLogin?loginName=demo.ogrenci&loginPass=yanlis&mobileDeviceId=dev1");
    // The fallback values in these checks are the opposite of what is expected, so a missing field
    // fails the test instead of passing unnoticed.
    EXPECT_FALSE(wrong.value("status", true));
    EXPECT_EQ(wrong.value("statusMessage", ""), "Kullanıcı adı veya şifre hatalı.");
    EXPECT_EQ(wrong.value("errorType", 0), 1);
    EXPECT_FALSE(wrong.contains("TOKEN"));

    auto user = AppServices::ReadServiceRecord<AppServices::ServiceResponse>(
        Get("/MobilService/UserLogin?loginName=demo.ogrenci&loginPass=Quembry2026%21&mobileDeviceId=dev1"));
    ASSERT_TRUE(user);
    EXPECT_TRUE(user->status);
    const json raw = GetJson("/MobilService/UserLogin?loginName=demo.ogrenci&loginPass=Quembry2026%21&mobileDeviceId=dev1");
    EXPECT_FALSE(raw.value("TOKEN", "").empty());
    // The password field is present but blank: the fallback "x" would show up if it were missing.
    EXPECT_EQ(raw.value("loginPass", "x"), "");
    EXPECT_EQ(raw.value("userId", 0), 1001);
}

TEST_F(DemoServiceTest, EveryInstitutionOperationChecksTheToken) {
    // The cases are a missing token, a forged one, an empty one and an unknown operation; each
    // must be answered with a false status and a message.
    for (const char* target : {"/MobilService/GetLessons?ogrenciId=1001", "/MobilService/GetLessons?ogrenciId=1001&token=forged",
                               "/rapor2020/GetKarnePdf?sinavId=8101&token=", "/MobilService/NoSuchOperation?token=x"}) {
        SCOPED_TRACE(target);
        const json answer = GetJson(target);
        EXPECT_FALSE(answer.value("status", true));
        EXPECT_FALSE(answer.value("statusMessage", "").empty());
    }
    const std::string token = Login();
    auto lessons = AppServices::ReadServiceRecord<AppServices::LessonsDto>(Get("/MobilService/GetLessons?ogrenciId=1001&token=" + token));
    ASSERT_TRUE(lessons);
    EXPECT_TRUE(lessons->status);
    EXPECT_GE(lessons->Lessons.size(), 3u);
    // Comes from the fixed clock, noon on 1 March 2026.
    EXPECT_EQ(lessons->serverTime, "01.03.2026 12:00");
}

// Saves through one operation and reads back through the list operation, first for a book test and
// then for a personal exam, so both the write and its effect on the lists are covered.
TEST_F(DemoServiceTest, SavedAnswersShowInTheLists) {
    const std::string token = Login();
    const std::string list = "/MobilService/GetBookTestList?ogrenciId=1001&dersId=11&programId=3&K12Seviye=12&token=" + token;
    auto before = AppServices::ReadServiceRecord<AppServices::ExamServiceData>(Get(list));
    ASSERT_TRUE(before && !before->Data.empty());
    // A copy, so the original key and question count stay at hand for comparison with the later
    // list.
    const AppServices::ExamData test = before->Data[0];
    EXPECT_FALSE(test.IsDone());

    // The answers are the test's own key with the first letter replaced by 'O', which the service
    // counts as empty. A test of 20 questions would thus give 1 empty and 19 correct.
    std::string answers = test.CevapAnahtari;
    answers[0] = 'O';
    const json saved = GetJson("/MobilService/OgrenciTestCevapKaydet?testTur=1&testId=" + std::to_string(test.Id) +
                               "&ogrenciId=1001&programId=3&k12Seviye=12&cevaplar=" + answers + "&dersId=11&token=" + token);
    EXPECT_TRUE(saved.value("status", false));
    auto after = AppServices::ReadServiceRecord<AppServices::ExamServiceData>(Get(list));
    ASSERT_TRUE(after);
    EXPECT_TRUE(after->Data[0].IsDone());
    EXPECT_EQ(after->Data[0].studentAnswer, answers);
    EXPECT_EQ(after->Data[0].totalEmpty, 1);
    EXPECT_EQ(after->Data[0].totalCorrect, test.SoruSayisi - 1);

    // The answer string "AX" has to be refused rather than saved.
    const json bad = GetJson("/MobilService/OgrenciTestCevapKaydet?testId=" + std::to_string(test.Id) + "&cevaplar=AX&token=" + token);
    EXPECT_FALSE(bad.value("status", true));

    const std::string prepList = "/MobilService/GetKisiselOnlineSinavList?ogrenciId=1001&token=" + token;
    auto preps = AppServices::ReadServiceRecord<AppServices::OnlineSinavResponse>(Get(prepList));
    ASSERT_TRUE(preps && !preps->Data.empty());
    const int sinavId = preps->Data[0].SinavId;
    EXPECT_FALSE(preps->Data[0].OgrenciGirdi);
    auto exam = AppServices::ReadServiceRecord<AppServices::Datum>(
        Get("/MobilService/GetKisiselOnlineSinavById?sinavId=" + std::to_string(sinavId) + "&ogrenciId=1001&programId=3&token=" + token));
    ASSERT_TRUE(exam && !exam->Oturumlar.empty());
    // The personal exam's answers are saved under the Qr value of its first session, not under the
    // exam id, so the exam has to be fetched first.
    const json savedPrep = GetJson("/MobilService/OgrenciKisiselDenemeCevapKaydet?ogrenciId=1001&qrId=" + exam->Oturumlar[0].Qr +
                                   "&cevaplar=ABCDE&token=" + token);
    EXPECT_TRUE(savedPrep.value("status", false));
    preps = AppServices::ReadServiceRecord<AppServices::OnlineSinavResponse>(Get(prepList));
    EXPECT_TRUE(preps->Data[0].OgrenciGirdi);
}

TEST_F(DemoServiceTest, ExamWindowsAreRelativeToTheServiceClock) {
    const std::string token = Login();
    auto preps = AppServices::ReadServiceRecord<AppServices::OnlineSinavResponse>(
        Get("/MobilService/GetOnlineSinavList?ogrenciId=1001&programId=3&token=" + token));
    ASSERT_TRUE(preps);
    // A set is enough, since the check is about which start times occur, not about their order or
    // number.
    std::set<std::string> starts;
    for (const auto& d : preps->Data) starts.insert(d.SinavTarihi);
    // Measured from the fixed noon of 1 March, the three starts lie two days ahead, one hour back
    // and two days back; as February 2026 has 28 days, the last falls on the 27th.
    EXPECT_TRUE(starts.contains("03.03.2026 12:00")) << "an exam that has not started";
    EXPECT_TRUE(starts.contains("01.03.2026 11:00")) << "an exam that is open now";
    EXPECT_TRUE(starts.contains("27.02.2026 12:00")) << "an exam that has ended";
}

TEST_F(DemoServiceTest, QuestionPicturesAreServedAsPng) {
    const std::string token = Login();
    auto exam = AppServices::ReadServiceRecord<AppServices::ServiceExam>(
        Get("/MobilService/GetTestById?testId=11001&ogrenciId=1001&testTur=1&token=" + token));
    ASSERT_TRUE(exam && !exam->Sorular.empty());
    const std::string prefix = "http://127.0.0.1:" + std::to_string(port) + "/";
    ASSERT_TRUE(exam->Sorular[0].URL.starts_with(prefix)) << exam->Sorular[0].URL;
    const std::string png = Get(exam->Sorular[0].URL.substr(prefix.size() - 1));
    // The decoder is given a view of the bytes in `png`, which must stay alive during the call.
    auto texture = Engine::DecodeTexture({reinterpret_cast<const std::uint8_t*>(png.data()), png.size()});
    ASSERT_TRUE(texture.has_value());
    EXPECT_GT(texture->width, 0);
}

TEST_F(DemoServiceTest, TemplateServiceProbeAndVideoStandIn) {
    EXPECT_EQ(client->Head("/kutuphanenetkontrol.html")->status, 200);
    const json list = GetJson("/SinavlarMobil/GetFmtList?ustKurumKodu=001&token=abc");
    EXPECT_TRUE(list.value("status", false));
    EXPECT_FALSE(list["Optikler"].empty());
    const std::string prefix = "http://127.0.0.1:" + std::to_string(port);
    for (const auto& entry : list["Optikler"]) {
        const std::string path = entry.value("DosyaYolu", "");
        ASSERT_TRUE(path.starts_with(prefix)) << path;
        // Here the prefix has no closing slash, so cutting its full length leaves a path that
        // starts with one.
        auto file = client->Get(path.substr(prefix.size()).c_str());
        ASSERT_TRUE(file);
        EXPECT_EQ(file->status, 200) << path;
        EXPECT_NE(file->body.find("/DIMENSIONS="), std::string::npos) << path;
    }
    EXPECT_EQ(client->Get("/FMT/NOSUCH.fmt")->status, 404);
    // %2F decodes to a slash, so the name means ../student.json; a path that leads out of the
    // template folder must get the same 404 as an unknown file.
    EXPECT_EQ(client->Get("/FMT/..%2Fstudent.json")->status, 404);
    const json optic = GetJson("/TestlerMobil/GetOptikTur?optikturkodu=KLASIK5");
    EXPECT_TRUE(optic.value("Success", false));
    // The video address checks the Authorization header: the known bearer value gets 200, another
    // one 401.
    EXPECT_EQ(client->Get("/vimeo/videos/76979871", {{"Authorization", "bearer demo-vimeo-konu"}})->status, 200);
    EXPECT_EQ(client->Get("/vimeo/videos/76979871", {{"Authorization", "bearer wrong"}})->status, 401);
}

TEST_F(DemoServiceTest, LogLinesCarryNoSecrets) {
    const std::string token = Login();
    Get("/MobilService/SendFcmTokenBrovaStudent?ogrenciId=1001&programId=3&fcmToken=push-secret-77&token=" + token);
    // %61 is an escaped "a", so the name decodes to loginPass. Masking has to recognise the
    // decoded name, or the password would reach the log.
    Get("/MobilService/UserLogin?loginName=demo.ogrenci&loginP%61ss=Quembry2026%21&mobileDeviceId=d");
    std::lock_guard lock(linesMutex);
    // Three requests were made, counting the one in Login; without this check an empty log would
    // pass the loop below.
    ASSERT_GE(lines.size(), 3u);
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find(token), std::string::npos) << line;
        EXPECT_EQ(line.find("Quembry2026"), std::string::npos) << line;
        EXPECT_EQ(line.find("push-secret"), std::string::npos) << line;
    }
}

// Only the values change: names, order and other parameters stay as they were. Names match
// regardless of case, as TOKEN shows, an escaped value such as p%26q is replaced whole, and a bare
// "token" without an equals sign has no value to mask.
TEST(DemoServiceMask, SecretValuesAreMaskedInPlace) {
    EXPECT_EQ(DemoService::DemoService::MaskedTarget("/a?x=1&token=abc&loginPass=p%26q&fcmToken=f&y=2"),
              "/a?x=1&token=***&loginPass=***&fcmToken=***&y=2");
    EXPECT_EQ(DemoService::DemoService::MaskedTarget("/a"), "/a");
    EXPECT_EQ(DemoService::DemoService::MaskedTarget("/a?TOKEN=abc&token"), "/a?TOKEN=***&token");
}

}  // namespace
