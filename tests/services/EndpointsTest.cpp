/*
 * Fixes the exact addresses the client asks for, compared as whole strings, so that parameter
 * names, their order and their encoding all count. The builders work from a session value and
 * their arguments, and nothing is sent. The first tests cover escaping and the token, the next
 * compares a table of built addresses with the expected ones, and the last two check how the
 * preparation mode or the form's exam type chooses names, folder and type number.
 */
#include "services/Endpoints.h"
#include "services/ServiceUrl.h"

#include <gtest/gtest.h>

using namespace AppServices;
namespace E = AppServices::Endpoints;

namespace {

// The user, program, company and branch ids all differ, so a builder that takes the wrong one
// changes the address. Both base addresses end in a slash because the folder is appended to them
// directly.
E::ServiceSession Session() {
    E::ServiceSession s;
    s.domain = "https://kurum.example/";
    s.templateBase = "https://sablon.example/";
    s.userId = 1001;
    s.programId = 3;
    s.companyId = 7;
    s.branchId = 21;
    s.sessionId = "oturum-9";
    s.K12ClassLevel = "12";
    s.TOKEN = "tk";
    s.DeviceId = "dev-1";
    s.CurrentLesson.lessonId = 11;
    s.CurrentLesson.levelId = 12;
    s.CurrentLesson.lessonName = "Matematik";
    return s;
}

TEST(ServiceUrl, ValuesAreEncodedSoTheyCannotAddParameters) {
    struct Case {
        const char* value;
        const char* encoded;
    };
    // Letters, digits and - _ . ~ stay as they are; other characters are written byte by byte from
    // their UTF-8 form, so Ş, which is two bytes, becomes %C5%9E. A space turns into %20, not a
    // plus sign.
    const Case cases[] = {
        {"a&b=c", "a%26b%3Dc"},   {"iki kelime", "iki%20kelime"}, {"Şifre-ığü_.~", "%C5%9Eifre-%C4%B1%C4%9F%C3%BC_.~"},
        {"+/?#%", "%2B%2F%3F%23%25"}, {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EscapeValue(c.value), c.encoded) << c.value;
    }
    // The first parameter is joined with ? and the later ones with &. The & and = inside the value
    // are escaped, so it stays one parameter. Booleans are written True and False with a capital
    // letter.
    EXPECT_EQ(ServiceUrl("x/Op").Add("a", "1&token=evil").Add("n", -5).Add("f", false).Add("t", true).Str(),
              "x/Op?a=1%26token%3Devil&n=-5&f=False&t=True");
}

TEST(ServiceUrl, TokenSuffixOnlyWithAToken) {
    EXPECT_EQ(AppendToken("u?a=1", ""), "u?a=1");
    // The address already has a query, so the token is joined with &, and its value is escaped
    // like other values.
    EXPECT_EQ(AppendToken("u?a=1", "a b&c"), "u?a=1&token=a%20b%26c");
    // Each parameter named exactly token is masked, whether it follows ? or &, while mytoken keeps
    // its value because the whole name has to match.
    EXPECT_EQ(WithoutToken("u?token=abc&a=1&token=x&mytoken=2"), "u?token=***&a=1&token=***&mytoken=2");
    EXPECT_EQ(WithoutToken("u?a=1"), "u?a=1");
}

TEST(Endpoints, EveryOperationBuildsItsAddress) {
    const E::ServiceSession s = Session();
    // Differs from the session's current lesson, 11, so the expected address shows which of the
    // two a builder uses: GetExamListByBook sends 12 from its argument, GetBookList sends 11 from
    // the session.
    LessonDto lesson;
    lesson.lessonId = 12;
    ExamData exam;
    // The two saves that take an exam use different parts of it. SaveOnlineTest sends Id, TurId
    // and the exam's own studentAnswer, so "ABO*" becomes ABO%2A. SaveOpticTest identifies the
    // test by its QR text alone and takes the answers as an argument.
    exam.Id = 55;
    exam.TurId = 1;
    exam.QrKodu = "QR 1&2";
    exam.studentAnswer = "ABO*";
    // Saving from a model adds dersId, and it comes from the model's lesson, 13, not from the
    // session.
    OnlineExamModel model;
    model.turId = 5;
    model.examId = 66;
    model.lesson.lessonId = 13;
    // In the order activity, lesson, lesson definition: the expected addresses carry them as
    // EtkinlikId=901, DersId=11 and SubeDersTanimId=101.
    const E::DocumentRef doc{901, 11, 101};
    const std::string m = "https://kurum.example/MobilService/";
    struct Case {
        std::string url;
        std::string expected;
    };
    // Some values change the shape of the address. LoginReports leaves out both DersId and SubeId
    // when either is -1. GetHomeWorksList leaves out gun for 0 but sends -3. An unknown mode gives
    // GetOnlinePrepById an empty operation name, so the query follows the folder directly. The
    // token is part of the address only for LoginReports, LoginDocList and GetPrepReportPdf.
    const Case cases[] = {
        {E::UserLogin(s, "ayşe", "p&w=1 x"), m + "UserLogin?loginName=ay%C5%9Fe&loginPass=p%26w%3D1%20x&mobileDeviceId=dev-1"},
        {E::LostPassword(s, "ali"), m + "UserLostPassword?userName=ali"},
        {E::GetLessons(s), m + "GetLessons?ogrenciId=1001"},
        {E::GetAllPrepExams(s), m + "GetSinavListesi?ogrenciId=1001&programId=3"},
        {E::GetVimeoTokens(s), m + "GetVimeoTokens?programId=3"},
        {E::GetWrongFMTList(s), m + "GetYanlisQrListesi?programId=3"},
        {E::SentFCMToken(s, "f:1"), m + "SendFcmTokenBrovaStudent?ogrenciId=1001&programId=3&fcmToken=f%3A1"},
        {E::LoginReports(s, 7, 5), m + "LoginRapor?sessionId=oturum-9&DersId=7&SubeId=5&token=tk"},
        {E::LoginReports(s, -1, 5), m + "LoginRapor?sessionId=oturum-9&token=tk"},
        {E::LoginReports(s, 7, -1), m + "LoginRapor?sessionId=oturum-9&token=tk"},
        {E::GetSubjectExpressionList(s, lesson), m + "GetSubjectExpressionList?lessonId=12&programId=3"},
        {E::GetSubjectMaterials(s, 4, lesson, 77), m + "GetSubjectExpressionListBySubjectId?unitId=4&programId=3&lessonId=12&subjectId=77"},
        {E::GetDocumentList(s, 101), m + "SubeDersIcerikleri?kurumid=7&ogrenciid=1001&subeDersTanimId=101"},
        {E::GetDocument(s, doc), m + "EtkinlikDokuman?kurumId=7&kullaniciid=1001&DersId=11&EtkinlikId=901&SubeDersTanimId=101"},
        {E::GetVideoDocument(s, doc), m + "EtkinlikVideo?kurumId=7&kullaniciid=1001&DersId=11&EtkinlikId=901&SubeDersTanimId=101"},
        {E::LoginDocList(s, doc), m + "LoginEtkinlikList?sessionId=oturum-9&SubeDersTanimId=101&DersId=11&token=tk"},
        {E::GetBookList(s), m + "GetBookList?dersId=11&seviyeId=12"},
        {E::GetHomeWorksList(s, 0), m + "GetHomeWorkList?dersId=11&subeId=21&ogrenciId=1001"},
        {E::GetHomeWorksList(s, -3), m + "GetHomeWorkList?dersId=11&subeId=21&ogrenciId=1001&gun=-3"},
        {E::GetVirtualClassList(s, 2026, 3, 1), m + "GetVirtualClass?ogrenciId=1001&year=2026&month=3&day=1"},
        {E::SetVirtualCLassJoinTime(s, 601), m + "SetVirtualClassJoinTime?id=601&kullaniciId=1001"},
        {E::GetPersonalTestList(s), m + "GetPersonalTestList?dersId=11&ogrenciId=1001"},
        {E::GetExamListByBook(s, lesson), m + "GetBookTestList?ogrenciId=1001&dersId=12&programId=3&K12Seviye=12"},
        {E::GetTestById(s, 55, 7), m + "GetTestById?testId=55&ogrenciId=1001&testTur=7"},
        {E::GetTestByQr(s, "QR 1&2"), m + "GetTestByQr?qrKodu=QR%201%262&ogrenciId=1001&programId=3&k12Seviye=12"},
        {E::GetTarselTestByFormId(s, "F9"), m + "GetTestByOtherId?otherId=F9&ogrenciId=1001&programId=3&k12Seviye=12"},
        {E::GetTestVideos(s, exam), m + "GetTestVideos?testId=55&ogrenciId=1001&testTur=1"},
        {E::GetStudentNationalOrder(s, exam), m + "GetOgrenciUlkeSirasi?ogrenciId=1001&turId=1&testId=55"},
        {E::SaveOnlineTest(s, model, "AB*O"),
         m + "OgrenciTestCevapKaydet?testTur=5&testId=66&ogrenciId=1001&programId=3&k12Seviye=12&cevaplar=AB%2AO&dersId=13"},
        {E::SaveOnlineTest(s, exam), m + "OgrenciTestCevapKaydet?testTur=1&testId=55&ogrenciId=1001&programId=3&k12Seviye=12&cevaplar=ABO%2A"},
        {E::SaveOpticTest(s, exam, "AB"), m + "OgrenciTestCevapKaydet?qrKodu=QR%201%262&ogrenciId=1001&programId=3&k12Seviye=12&cevaplar=AB"},
        {E::GetPrivateOnlineSinavList(s), m + "GetKisiselOnlineSinavList?ogrenciId=1001"},
        {E::GetCorporateOnlineSinavList(s), m + "GetKurumsalOnlineSinavList?ogrenciId=1001&programId=3"},
        {E::GetOnlineSinavList(s), m + "GetOnlineSinavList?ogrenciId=1001&programId=3"},
        {E::GetOnlinePrepById(s, 8, PrepMode::UniteDeger), m + "GetKurumsalOnlineSinavById?sinavId=8&ogrenciId=1001&programId=3"},
        {E::GetOnlinePrepById(s, 8, static_cast<PrepMode>(9)), m + "?sinavId=8&ogrenciId=1001&programId=3"},
        {E::GetPrepAnswerLinks(s, 8, PrepMode::UniteDeger), m + "GetOnlineSinavById?sinavId=8&ogrenciId=1001"},
        {E::GetPrepMiniReport(s, 8, PrepMode::Pdf), m + "GetKisiselSinavPuanlar?sinavId=8&ogrenciId=1001"},
        {E::GetPrepReportPdf(s, 8, PrepMode::Private), "https://kurum.example/rapor2020/GetKarnePdf?sinavId=8&ogrenciId=1001&turId=1&token=tk"},
        {E::GetPrepReportPdf(s, 8, PrepMode::UniteDeger), m + "GetKarnePdf?sinavId=8&ogrenciId=1001&turId=3&token=tk"},
        {E::GetFMTPreparationAnswer(s, "Q1"), m + "GetPreparationExamAnswers?qrId=Q1"},
        {E::SaveOnlineDenemeClassic(s, "OgrenciDenemeCevapKaydet", "Q 1", "AB"),
         m + "OgrenciDenemeCevapKaydet?ogrenciId=1001&sinavDuzenle=False&qrId=Q%201&cevaplar=AB"},
        {E::SaveOnlineDenemePanel(s, "OgrenciKisiselDenemeCevapKaydet", "Q1", "ABO"),
         m + "OgrenciKisiselDenemeCevapKaydet?ogrenciId=1001&qrId=Q1&cevaplar=ABO"},
        {E::GetFMTList(s), "https://sablon.example/SinavlarMobil/GetFmtList?ustKurumKodu=001"},
        {E::GetOpticTur(s, "K5"), "https://sablon.example/TestlerMobil/GetOptikTur?optikturkodu=K5"},
        {E::GetPreparationAnswer(s, "Q1"), "https://sablon.example/SinavlarMobil/SinavOturumCevapAnahtari?qrId=Q1"},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run lists all the addresses that
    // differ.
    for (const Case& c : cases) {
        EXPECT_EQ(c.url, c.expected);
    }
}

TEST(Endpoints, NamesByPreparationMode) {
    // The mode is a plain number so that 0, which none of the other rows use, can be cast and
    // tested as well.
    struct Case {
        int mode;
        const char* byId;
        const char* links;
        const char* report;
        const char* folder;
        int turId;
        const char* save;
    };
    // Mode 5 is mixed: it loads an exam by the same name as mode 2, but takes its links, report,
    // folder, type number and save name from mode 3. Mode 0 falls back to mode 3 too, except that
    // it has no name for loading by id.
    const Case cases[] = {
        {1, "GetKisiselOnlineSinavById", "GetKisiselOnlineSinavById", "GetKisiselSinavPuanlar", "rapor2020/", 1, "OgrenciKisiselDenemeCevapKaydet"},
        {2, "GetKurumsalOnlineSinavById", "GetKurumsalOnlineSinavById", "GetKisiselSinavPuanlar", "rapor2020/", 2, "OgrenciKurumsalDenemeCevapKaydet"},
        {3, "GetOnlineSinavById", "GetOnlineSinavById", "GetSinavPuanlar", "MobilService/", 3, "OgrenciDenemeCevapKaydet"},
        {4, "GetHariciOnlineSinavById", "GetHariciOnlineSinavById", "GetKisiselSinavPuanlar", "rapor2020/", 4, "OgrenciHariciKurumsalDenemeCevapKayit"},
        {5, "GetKurumsalOnlineSinavById", "GetOnlineSinavById", "GetSinavPuanlar", "MobilService/", 3, "OgrenciDenemeCevapKaydet"},
        {0, "", "GetOnlineSinavById", "GetSinavPuanlar", "MobilService/", 3, "OgrenciDenemeCevapKaydet"},
    };
    for (const Case& c : cases) {
        const auto mode = static_cast<PrepMode>(c.mode);
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(E::PrepByIdName(mode), c.byId);
        EXPECT_EQ(E::PrepAnswerLinksName(mode), c.links);
        EXPECT_EQ(E::PrepMiniReportName(mode), c.report);
        EXPECT_EQ(E::PrepReportFolder(mode), c.folder);
        EXPECT_EQ(E::PrepReportTurId(mode), c.turId);
        EXPECT_EQ(E::SaveDenemeNameForMode(mode), c.save);
    }
}

TEST(Endpoints, SavingNamesByFormExamType) {
    struct Case {
        // Empty when the form gives no exam type; both functions then fall back to
        // OgrenciDenemeCevapKaydet, the name used for types 11 and 12.
        std::optional<int> type;
        const char* classic;
        const char* templated;
    };
    // The two functions differ only for type 15: the classic form saves under the general name,
    // the template form under the one for external exams. Merging them would send one of the two
    // to the wrong operation.
    const Case cases[] = {
        {11, "OgrenciDenemeCevapKaydet", "OgrenciDenemeCevapKaydet"},
        {12, "OgrenciDenemeCevapKaydet", "OgrenciDenemeCevapKaydet"},
        {13, "OgrenciKisiselDenemeCevapKaydet", "OgrenciKisiselDenemeCevapKaydet"},
        {14, "OgrenciKurumsalDenemeCevapKaydet", "OgrenciKurumsalDenemeCevapKaydet"},
        {15, "OgrenciDenemeCevapKaydet", "OgrenciHariciKurumsalDenemeCevapKayit"},
        {16, "OgrenciKonuTaramaDenemeCevapKaydet", "OgrenciKonuTaramaDenemeCevapKaydet"},
        {std::nullopt, "OgrenciDenemeCevapKaydet", "OgrenciDenemeCevapKaydet"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(E::SaveDenemeNameForClassicForm(c.type), c.classic);
        EXPECT_EQ(E::SaveDenemeNameForTemplateForm(c.type), c.templated);
    }
}

}  // namespace
