#pragma once

#include "services/records/ExamModels.h"
#include "services/records/LessonModels.h"

#include <string>
#include <optional>
#include <string_view>

// The address of every operation of the institution and template services, in the exact path and
// parameter order the services expect. WebServiceManager fills a ServiceSession from the current
// user, lesson and device and hands the address to a sender (which appends the session token).
namespace AppServices::Endpoints {

inline constexpr const char* MOBILE_SERVICE = "MobilService/";
inline constexpr const char* REPORT_SERVICE = "rapor2020/";
inline constexpr const char* TESTLER_MOBILE = "TestlerMobil/";
inline constexpr const char* SINAVLAR_MOBILE = "SinavlarMobil/";

struct ServiceSession {
    std::string domain;        // CurrentBrovaDomain, ends with "/"
    std::string templateBase;  // template service base address, ends with "/"
    std::int32_t userId = 0;
    std::int32_t programId = 0;
    std::int32_t companyId = 0;
    std::int32_t branchId = 0;
    std::string sessionId;
    std::string K12ClassLevel;
    std::string TOKEN;
    std::string DeviceId;
    LessonDto CurrentLesson;
};

// The item of a document list that the document operations name.
struct DocumentRef {
    std::int32_t Id = 0;
    std::int32_t DersId = 0;
    std::int32_t SubeDersTanimId = 0;
};

// Session and home
std::string UserLogin(const ServiceSession& s, std::string_view loginName, std::string_view pass);
std::string LostPassword(const ServiceSession& s, std::string_view loginName);
std::string GetLessons(const ServiceSession& s);
std::string GetAllPrepExams(const ServiceSession& s);
std::string GetVimeoTokens(const ServiceSession& s);
std::string GetWrongFMTList(const ServiceSession& s);
std::string SentFCMToken(const ServiceSession& s, std::string_view fcmToken);
std::string LoginReports(const ServiceSession& s, int lessonId, int subeId);

// Lessons, documents and homework
std::string GetSubjectExpressionList(const ServiceSession& s, const LessonDto& lesson);
std::string GetSubjectMaterialsBase(const ServiceSession& s, int unitId, const LessonDto& lesson);
std::string GetSubjectMaterials(const ServiceSession& s, int unitId, const LessonDto& lesson, int subjectId);
std::string GetDocumentList(const ServiceSession& s, int subeDersTanimId);
std::string GetDocument(const ServiceSession& s, const DocumentRef& item);
std::string GetVideoDocument(const ServiceSession& s, const DocumentRef& item);
std::string LoginDocList(const ServiceSession& s, const DocumentRef& item);
std::string GetBookList(const ServiceSession& s);
std::string GetHomeWorksList(const ServiceSession& s, int day);
std::string GetVirtualClassList(const ServiceSession& s, int year, int month, int day);
std::string SetVirtualCLassJoinTime(const ServiceSession& s, int classId);

// Tests
std::string GetPersonalTestList(const ServiceSession& s);
std::string GetExamListByBook(const ServiceSession& s, const LessonDto& lesson);
std::string GetTestById(const ServiceSession& s, int testId, int turId);
std::string GetTestByQr(const ServiceSession& s, std::string_view qr);
std::string GetTarselTestByFormId(const ServiceSession& s, std::string_view formId);
std::string GetTestVideos(const ServiceSession& s, const ExamData& exam);
std::string GetStudentNationalOrder(const ServiceSession& s, const ExamData& exam);
std::string SaveOnlineTest(const ServiceSession& s, const OnlineExamModel& model, std::string_view studentAnswers);
std::string SaveOnlineTest(const ServiceSession& s, const ExamData& exam);
std::string SaveOpticTest(const ServiceSession& s, const ExamData& exam, std::string_view studentAnswers);

// Preparation exams
std::string GetPrivateOnlineSinavList(const ServiceSession& s);
std::string GetCorporateOnlineSinavList(const ServiceSession& s);
std::string GetOnlineSinavList(const ServiceSession& s);
std::string GetOnlinePrepById(const ServiceSession& s, int testId, PrepMode mode);
std::string GetPrepAnswerLinks(const ServiceSession& s, int examId, PrepMode mode);
std::string GetPrepMiniReport(const ServiceSession& s, int examId, PrepMode mode);
std::string GetPrepReportPdf(const ServiceSession& s, int examId, PrepMode mode);
std::string GetFMTPreparationAnswer(const ServiceSession& s, std::string_view qr);
// Classic paper form: `name` from SaveDenemeNameForClassicForm.
std::string SaveOnlineDenemeClassic(const ServiceSession& s, std::string_view name, std::string_view qr,
                                    std::string_view studentAnswer);
// One panel or group of a preparation exam (template form, on-screen answers).
std::string SaveOnlineDenemePanel(const ServiceSession& s, std::string_view name, std::string_view qr,
                                  std::string_view studentAnswers);

// Template service
std::string GetFMTList(const ServiceSession& s);
std::string GetOpticTur(const ServiceSession& s, std::string_view optikturkodu);
std::string GetPreparationAnswer(const ServiceSession& s, std::string_view qr);

// Operation names chosen by the kind of preparation exam; an unknown mode gives the last column.
std::string PrepByIdName(PrepMode mode);
std::string PrepAnswerLinksName(PrepMode mode);
std::string PrepMiniReportName(PrepMode mode);
std::string PrepReportFolder(PrepMode mode);
int PrepReportTurId(PrepMode mode);

// The saving operation by exam type of a form QR text (no value: the QR text names none).
std::string SaveDenemeNameForClassicForm(std::optional<int> examType);
std::string SaveDenemeNameForTemplateForm(std::optional<int> examType);
std::string SaveDenemeNameForMode(PrepMode mode);

}  // namespace AppServices::Endpoints
