/*
 * Builds the request addresses of the services as text and sends nothing itself. Each builder
 * joins a base address, a service folder and an operation name, then adds parameters from the
 * session and its arguments through ServiceUrl. Most go through Mobile; the report PDF and the
 * template service operations assemble their own base. The name functions at the end turn an exam
 * mode or exam type into an operation name, folder or number, which some builders use directly and
 * others receive from their caller as an argument.
 */
#include "services/Endpoints.h"

#include "services/ServiceUrl.h"

namespace AppServices::Endpoints {

namespace {

ServiceUrl Mobile(const ServiceSession& s, std::string_view name) {
    // The parts are joined without a separator, so the domain must already end with a slash, as
    // the folder constant does.
    return ServiceUrl(s.domain + MOBILE_SERVICE + std::string(name));
}

// The tables below switch on this number, so renumbering PrepMode would silently select other
// operations.
int ModeNumber(PrepMode mode) { return static_cast<int>(mode); }

}  // namespace

// Needs only the domain and device id from the session, so it can be built before a user id is
// known.
std::string UserLogin(const ServiceSession& s, std::string_view loginName, std::string_view pass) {
    return Mobile(s, "UserLogin").Add("loginName", loginName).Add("loginPass", pass).Add("mobileDeviceId", s.DeviceId).Str();
}

std::string LostPassword(const ServiceSession& s, std::string_view loginName) {
    return Mobile(s, "UserLostPassword").Add("userName", loginName).Str();
}

std::string GetLessons(const ServiceSession& s) { return Mobile(s, "GetLessons").Add("ogrenciId", s.userId).Str(); }

std::string GetAllPrepExams(const ServiceSession& s) {
    return Mobile(s, "GetSinavListesi").Add("ogrenciId", s.userId).Add("programId", s.programId).Str();
}

std::string GetVimeoTokens(const ServiceSession& s) { return Mobile(s, "GetVimeoTokens").Add("programId", s.programId).Str(); }

std::string GetWrongFMTList(const ServiceSession& s) { return Mobile(s, "GetYanlisQrListesi").Add("programId", s.programId).Str(); }

std::string SentFCMToken(const ServiceSession& s, std::string_view fcmToken) {
    return Mobile(s, "SendFcmTokenBrovaStudent").Add("ogrenciId", s.userId).Add("programId", s.programId).Add("fcmToken", fcmToken).Str();
}

std::string LoginReports(const ServiceSession& s, int lessonId, int subeId) {
    ServiceUrl url = Mobile(s, "LoginRapor").Add("sessionId", s.sessionId);
    // The value -1 stands for "not given", and the two ids travel together or not at all: lessonId
    // 5 with subeId -1 sends neither.
    if (lessonId != -1 && subeId != -1) {
        url.Add("DersId", lessonId).Add("SubeId", subeId);
    }
    return url.Add("token", s.TOKEN).Str();
}

std::string GetSubjectExpressionList(const ServiceSession& s, const LessonDto& lesson) {
    return Mobile(s, "GetSubjectExpressionList").Add("lessonId", lesson.lessonId).Add("programId", s.programId).Str();
}

std::string GetSubjectMaterialsBase(const ServiceSession& s, int unitId, const LessonDto& lesson) {
    return Mobile(s, "GetSubjectExpressionListBySubjectId")
        .Add("unitId", unitId)
        .Add("programId", s.programId)
        .Add("lessonId", lesson.lessonId)
        .Str();
}

std::string GetSubjectMaterials(const ServiceSession& s, int unitId, const LessonDto& lesson, int subjectId) {
    // The base address already carries its parameters, so a further one can be joined with an
    // ampersand. This also keeps subjectId last.
    return GetSubjectMaterialsBase(s, unitId, lesson) + "&subjectId=" + std::to_string(subjectId);
}

std::string GetDocumentList(const ServiceSession& s, int subeDersTanimId) {
    return Mobile(s, "SubeDersIcerikleri")
        .Add("kurumid", s.companyId)
        .Add("ogrenciid", s.userId)
        .Add("subeDersTanimId", subeDersTanimId)
        .Str();
}

namespace {
// Shared by the document and video operations, which differ only in the operation name. The
// parameter spellings vary in case between operations, so keep them as they are when copying.
std::string ActivityUrl(const ServiceSession& s, std::string_view name, const DocumentRef& item) {
    return Mobile(s, name)
        .Add("kurumId", s.companyId)
        .Add("kullaniciid", s.userId)
        .Add("DersId", item.DersId)
        .Add("EtkinlikId", item.Id)
        .Add("SubeDersTanimId", item.SubeDersTanimId)
        .Str();
}
}  // namespace

std::string GetDocument(const ServiceSession& s, const DocumentRef& item) { return ActivityUrl(s, "EtkinlikDokuman", item); }

std::string GetVideoDocument(const ServiceSession& s, const DocumentRef& item) { return ActivityUrl(s, "EtkinlikVideo", item); }

// Identifies the caller by session id and token, where the other document operations send the user
// and company ids.
std::string LoginDocList(const ServiceSession& s, const DocumentRef& item) {
    return Mobile(s, "LoginEtkinlikList")
        .Add("sessionId", s.sessionId)
        .Add("SubeDersTanimId", item.SubeDersTanimId)
        .Add("DersId", item.DersId)
        .Add("token", s.TOKEN)
        .Str();
}

std::string GetBookList(const ServiceSession& s) {
    // The lesson comes from the session, not from an argument, so CurrentLesson must be set before
    // this is called.
    return Mobile(s, "GetBookList").Add("dersId", s.CurrentLesson.lessonId).Add("seviyeId", s.CurrentLesson.levelId).Str();
}

std::string GetHomeWorksList(const ServiceSession& s, int day) {
    ServiceUrl url = Mobile(s, "GetHomeWorkList").Add("dersId", s.CurrentLesson.lessonId).Add("subeId", s.branchId).Add("ogrenciId", s.userId);
    // Day 0 means no day filter: the gun parameter is left out rather than sent as 0.
    if (day != 0) {
        url.Add("gun", day);
    }
    return url.Str();
}

std::string GetVirtualClassList(const ServiceSession& s, int year, int month, int day) {
    return Mobile(s, "GetVirtualClass").Add("ogrenciId", s.userId).Add("year", year).Add("month", month).Add("day", day).Str();
}

std::string SetVirtualCLassJoinTime(const ServiceSession& s, int classId) {
    // The user id goes out as kullaniciId here, while the class list sends the same value as
    // ogrenciId.
    return Mobile(s, "SetVirtualClassJoinTime").Add("id", classId).Add("kullaniciId", s.userId).Str();
}

std::string GetPersonalTestList(const ServiceSession& s) {
    return Mobile(s, "GetPersonalTestList").Add("dersId", s.CurrentLesson.lessonId).Add("ogrenciId", s.userId).Str();
}

// Works on the lesson passed in and ignores CurrentLesson. The class level is spelled K12Seviye
// here but k12Seviye in the test operations.
std::string GetExamListByBook(const ServiceSession& s, const LessonDto& lesson) {
    return Mobile(s, "GetBookTestList")
        .Add("ogrenciId", s.userId)
        .Add("dersId", lesson.lessonId)
        .Add("programId", s.programId)
        .Add("K12Seviye", s.K12ClassLevel)
        .Str();
}

std::string GetTestById(const ServiceSession& s, int testId, int turId) {
    return Mobile(s, "GetTestById").Add("testId", testId).Add("ogrenciId", s.userId).Add("testTur", turId).Str();
}

std::string GetTestByQr(const ServiceSession& s, std::string_view qr) {
    return Mobile(s, "GetTestByQr").Add("qrKodu", qr).Add("ogrenciId", s.userId).Add("programId", s.programId).Add("k12Seviye", s.K12ClassLevel).Str();
}

std::string GetTarselTestByFormId(const ServiceSession& s, std::string_view formId) {
    // Sends the same session values as GetTestByQr, with the form id taking the place of the code
    // text.
    return Mobile(s, "GetTestByOtherId").Add("otherId", formId).Add("ogrenciId", s.userId).Add("programId", s.programId).Add("k12Seviye", s.K12ClassLevel).Str();
}

std::string GetTestVideos(const ServiceSession& s, const ExamData& exam) {
    return Mobile(s, "GetTestVideos").Add("testId", exam.Id).Add("ogrenciId", s.userId).Add("testTur", exam.TurId).Str();
}

std::string GetStudentNationalOrder(const ServiceSession& s, const ExamData& exam) {
    // TurId is sent as turId here, but as testTur when fetching a test, its videos or saving its
    // answers.
    return Mobile(s, "GetOgrenciUlkeSirasi").Add("ogrenciId", s.userId).Add("turId", exam.TurId).Add("testId", exam.Id).Str();
}

// The answers are passed separately and the model's lesson is sent as dersId. The ExamData
// overload takes the answers from the exam itself and sends no lesson.
std::string SaveOnlineTest(const ServiceSession& s, const OnlineExamModel& model, std::string_view studentAnswers) {
    return Mobile(s, "OgrenciTestCevapKaydet")
        .Add("testTur", model.turId)
        .Add("testId", model.examId)
        .Add("ogrenciId", s.userId)
        .Add("programId", s.programId)
        .Add("k12Seviye", s.K12ClassLevel)
        .Add("cevaplar", studentAnswers)
        .Add("dersId", model.lesson.lessonId)
        .Str();
}

std::string SaveOnlineTest(const ServiceSession& s, const ExamData& exam) {
    return Mobile(s, "OgrenciTestCevapKaydet")
        .Add("testTur", exam.TurId)
        .Add("testId", exam.Id)
        .Add("ogrenciId", s.userId)
        .Add("programId", s.programId)
        .Add("k12Seviye", s.K12ClassLevel)
        .Add("cevaplar", exam.studentAnswer)
        .Str();
}

// Uses the same operation as SaveOnlineTest but names the test by its code instead of testTur and
// testId. The answers come from the argument; exam.studentAnswer is not used.
std::string SaveOpticTest(const ServiceSession& s, const ExamData& exam, std::string_view studentAnswers) {
    return Mobile(s, "OgrenciTestCevapKaydet")
        .Add("qrKodu", exam.QrKodu)
        .Add("ogrenciId", s.userId)
        .Add("programId", s.programId)
        .Add("k12Seviye", s.K12ClassLevel)
        .Add("cevaplar", studentAnswers)
        .Str();
}

std::string GetPrivateOnlineSinavList(const ServiceSession& s) {
    return Mobile(s, "GetKisiselOnlineSinavList").Add("ogrenciId", s.userId).Str();
}

std::string GetCorporateOnlineSinavList(const ServiceSession& s) {
    return Mobile(s, "GetKurumsalOnlineSinavList").Add("ogrenciId", s.userId).Add("programId", s.programId).Str();
}

std::string GetOnlineSinavList(const ServiceSession& s) {
    return Mobile(s, "GetOnlineSinavList").Add("ogrenciId", s.userId).Add("programId", s.programId).Str();
}

std::string GetOnlinePrepById(const ServiceSession& s, int testId, PrepMode mode) {
    // The mode is expressed only through the operation name; no parameter carries it.
    return Mobile(s, PrepByIdName(mode)).Add("sinavId", testId).Add("ogrenciId", s.userId).Add("programId", s.programId).Str();
}

std::string GetPrepAnswerLinks(const ServiceSession& s, int examId, PrepMode mode) {
    return Mobile(s, PrepAnswerLinksName(mode)).Add("sinavId", examId).Add("ogrenciId", s.userId).Str();
}

std::string GetPrepMiniReport(const ServiceSession& s, int examId, PrepMode mode) {
    return Mobile(s, PrepMiniReportName(mode)).Add("sinavId", examId).Add("ogrenciId", s.userId).Str();
}

std::string GetPrepReportPdf(const ServiceSession& s, int examId, PrepMode mode) {
    // Does not go through Mobile because the folder depends on the mode. Mode 2 gives the
    // rapor2020/ folder with turId 2, while mode 5 gives MobilService/ with turId 3.
    return ServiceUrl(s.domain + PrepReportFolder(mode) + "GetKarnePdf")
        .Add("sinavId", examId)
        .Add("ogrenciId", s.userId)
        .Add("turId", PrepReportTurId(mode))
        .Add("token", s.TOKEN)
        .Str();
}

std::string GetFMTPreparationAnswer(const ServiceSession& s, std::string_view qr) {
    // The code text is sent as qrId in the preparation operations, but as qrKodu in the test ones.
    return Mobile(s, "GetPreparationExamAnswers").Add("qrId", qr).Str();
}

// The caller chooses the operation name, since it depends on the exam type in the form's code.
// Unlike the panel variant, this one also sends sinavDuzenle.
std::string SaveOnlineDenemeClassic(const ServiceSession& s, std::string_view name, std::string_view qr,
                                    std::string_view studentAnswer) {
    return Mobile(s, name).Add("ogrenciId", s.userId).Add("sinavDuzenle", false).Add("qrId", qr).Add("cevaplar", studentAnswer).Str();
}

std::string SaveOnlineDenemePanel(const ServiceSession& s, std::string_view name, std::string_view qr,
                                  std::string_view studentAnswers) {
    return Mobile(s, name).Add("ogrenciId", s.userId).Add("qrId", qr).Add("cevaplar", studentAnswers).Str();
}

std::string GetFMTList(const ServiceSession& s) {
    // Uses the template service base instead of the institution's domain. The code is a fixed
    // text, so the address does not depend on the user; as a string it keeps its leading zeros.
    return ServiceUrl(s.templateBase + SINAVLAR_MOBILE + "GetFmtList").Add("ustKurumKodu", "001").Str();
}

std::string GetOpticTur(const ServiceSession& s, std::string_view optikturkodu) {
    return ServiceUrl(s.templateBase + TESTLER_MOBILE + "GetOptikTur").Add("optikturkodu", optikturkodu).Str();
}

std::string GetPreparationAnswer(const ServiceSession& s, std::string_view qr) {
    return ServiceUrl(s.templateBase + SINAVLAR_MOBILE + "SinavOturumCevapAnahtari").Add("qrId", qr).Str();
}

std::string PrepByIdName(PrepMode mode) {
    switch (ModeNumber(mode)) {
        case 1: return "GetKisiselOnlineSinavById";
        case 2: return "GetKurumsalOnlineSinavById";
        case 3: return "GetOnlineSinavById";
        case 4: return "GetHariciOnlineSinavById";
        // Mode 5 shares the name of mode 2 here, while PrepAnswerLinksName sends mode 5 to its
        // default.
        case 5: return "GetKurumsalOnlineSinavById";
        // There is no fallback operation here, unlike in the other name functions: a mode outside
        // 1 to 5 gives an empty name.
        default: return "";
    }
}

std::string PrepAnswerLinksName(PrepMode mode) {
    switch (ModeNumber(mode)) {
        case 1: return "GetKisiselOnlineSinavById";
        case 2: return "GetKurumsalOnlineSinavById";
        case 4: return "GetHariciOnlineSinavById";
        default: return "GetOnlineSinavById";
    }
}

std::string PrepMiniReportName(PrepMode mode) {
    switch (ModeNumber(mode)) {
        // Modes 1, 2 and 4 form one group here, in PrepReportFolder and in PrepReportTurId. Folder
        // and turId go into the same report address, so change those two together.
        case 1:
        case 2:
        case 4: return "GetKisiselSinavPuanlar";
        default: return "GetSinavPuanlar";
    }
}

std::string PrepReportFolder(PrepMode mode) {
    switch (ModeNumber(mode)) {
        case 1:
        case 2:
        case 4: return REPORT_SERVICE;
        default: return MOBILE_SERVICE;
    }
}

int PrepReportTurId(PrepMode mode) {
    const int n = ModeNumber(mode);
    // Modes 1, 2 and 4 keep their own number and the rest become 3, so 4 stays 4 and 5 turns into
    // 3.
    return n == 1 || n == 2 || n == 4 ? n : 3;
}

std::string SaveDenemeNameForClassicForm(std::optional<int> examType) {
    // A missing exam type becomes 0, which no case lists, so it gets the general saving operation.
    // Type 15 also ends there, unlike on template forms.
    switch (examType.value_or(0)) {
        case 13: return "OgrenciKisiselDenemeCevapKaydet";
        case 14: return "OgrenciKurumsalDenemeCevapKaydet";
        case 16: return "OgrenciKonuTaramaDenemeCevapKaydet";
        default: return "OgrenciDenemeCevapKaydet";
    }
}

std::string SaveDenemeNameForTemplateForm(std::optional<int> examType) {
    switch (examType.value_or(0)) {
        case 13: return "OgrenciKisiselDenemeCevapKaydet";
        case 14: return "OgrenciKurumsalDenemeCevapKaydet";
        // Only this table has a case for type 15; the other types give the same names as on
        // classic forms.
        case 15: return "OgrenciHariciKurumsalDenemeCevapKayit";
        case 16: return "OgrenciKonuTaramaDenemeCevapKaydet";
        default: return "OgrenciDenemeCevapKaydet";
    }
}

// Modes 1, 2 and 4 lead to the same operations as exam types 13, 14 and 15 of a template form. No
// mode leads to the operation of type 16.
std::string SaveDenemeNameForMode(PrepMode mode) {
    switch (ModeNumber(mode)) {
        case 1: return "OgrenciKisiselDenemeCevapKaydet";
        case 2: return "OgrenciKurumsalDenemeCevapKaydet";
        case 4: return "OgrenciHariciKurumsalDenemeCevapKayit";
        default: return "OgrenciDenemeCevapKaydet";
    }
}

}  // namespace AppServices::Endpoints
