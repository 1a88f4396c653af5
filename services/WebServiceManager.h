/*
 * Turns the app's operations into HTTP requests and hands the parsed answers back as shared
 * records. On the main path Run starts Call as a coroutine, and Call awaits SentToService, which
 * adds the session token, enters the request in the service queue, probes the connection and
 * fetches through GetUrl. The answer then passes through an optional `after` step to the caller's
 * callback. CallOld and SentToServiceOLD form a second path with neither token nor queue entry.
 * Failures travel the same way as good answers, so a receiver has to test the record's status.
 */
#pragma once

#include "engine/async/Coroutines.h"
#include "engine/async/Task.h"
#include "engine/net/HttpPoller.h"
#include "framework/core/ScriptOrder.h"
#include "framework/core/Singleton.h"
#include "framework/utils/DateTime.h"
#include "services/Endpoints.h"
#include "services/ServiceAnswers.h"
#include "services/ServiceQueue.h"
#include "services/ServiceUrl.h"
#include "services/records/AnswerKeyModels.h"
#include "services/records/BookModels.h"
#include "services/records/DocumentModels.h"
#include "services/records/ExamModels.h"
#include "services/records/FmtModels.h"
#include "services/records/HomeworkModels.h"
#include "services/records/LessonModels.h"
#include "services/records/PrepModels.h"
#include "services/records/UserDataModel.h"
#include "services/records/VideoTokenModels.h"
#include "services/records/VirtualClassModels.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace AppServices {

// The record arrives as a shared pointer, so a receiver may keep it after the callback returns. An
// empty callback is allowed in Call and CallOld, which test it before calling.
template <class T>
using ServiceCallback = std::function<void(std::shared_ptr<T>)>;

// One exam panel of a read template form: the panel's QR text and its answer string.
struct ExamPanelAnswers {
    std::string qrCode;
    std::string studentAnswers;
};

// The single client of the institution service and the template service. Every operation builds
// its address, sends it through one of the two senders as a coroutine on this component, and
// calls its callback once with a record (failures are records with status false). All of it runs
// on the frame loop; network waits are suspensions.
class WebServiceManager : public Pleko::Core::Singleton<WebServiceManager> {
public:
    using UserDataModel = quembry::AppMenu::Login::Models::UserDataModel;

    static constexpr const char* GET_TEST_VIDEOS = "GetTestVideos";
    static constexpr const char* GET_STUDENT_NATIONAL_ORDER = "GetOgrenciUlkeSirasi";
    static constexpr const char* SAVE_ONLINE_TEST = "OgrenciTestCevapKaydet";
    // Holds the same text as SAVE_ONLINE_TEST, so the string alone does not tell the two kinds of
    // save apart.
    static constexpr const char* SAVE_OPTIC_TEST = "OgrenciTestCevapKaydet";
    static constexpr const char* GET_DOCUMENT_LIST = "SubeDersIcerikleri";
    static constexpr const char* GET_DOCUMENT = "EtkinlikDokuman";
    static constexpr const char* LOGIN_DOC_LIST = "LoginEtkinlikList";
    static constexpr const char* GET_VIDEO_DOCUMENT = "EtkinlikVideo";
    static constexpr const char* GET_SUBJECT_EXPRESSION_LIST = "GetSubjectExpressionList";
    static constexpr const char* GGET_SUBJECT_EXPRESSION_LIST_BY_SUBJECT_ID = "GetSubjectExpressionListBySubjectId";
    static constexpr const char* GET_BOOK_LIST = "GetBookList";
    static constexpr const char* GET_PERSONAL_TEST_LIST = "GetPersonalTestList";
    static constexpr const char* GET_EXAM_LIST_BY_BOOK = "GetBookTestList";
    static constexpr const char* GET_TEST_BY_ID = "GetTestById";
    static constexpr const char* GET_TEST_BY_QR = "GetTestByQr";
    static constexpr const char* GET_HOMEWORK_LIST = "GetHomeWorkList";
    static constexpr const char* GET_LESSONS = "GetLessons";
    static constexpr const char* GET_ALL_PREP_EXAMS = "GetSinavListesi";
    static constexpr const char* GET_PRIVATE_ONLINE_PREP_LIST = "GetKisiselOnlineSinavList";
    static constexpr const char* GET_CORPORATE_ONLINE_PREP_LIST = "GetKurumsalOnlineSinavList";
    static constexpr const char* GET_ONLINE_PREP_LIST = "GetOnlineSinavList";
    static constexpr const char* GET_PRIVATE_PREP_DATA = "GetKisiselOnlineSinavById";
    static constexpr const char* GET_CORPORATE_PREP_DATA = "GetKurumsalOnlineSinavById";
    static constexpr const char* GET_ONLINE_PREP_DATA = "GetOnlineSinavById";
    static constexpr const char* GET_EXTERNAL_PREP_DATA = "GetHariciOnlineSinavById";
    static constexpr const char* SAVE_DENEME = "OgrenciDenemeCevapKaydet";
    static constexpr const char* SAVE_PRIVATE_DENEME = "OgrenciKisiselDenemeCevapKaydet";
    static constexpr const char* SAVE_CORPORATE_DENEME = "OgrenciKurumsalDenemeCevapKaydet";
    static constexpr const char* SAVE_EXTERNAL_DENEME = "OgrenciHariciKurumsalDenemeCevapKayit";
    static constexpr const char* SAVE_KONU_TARAMA_DENEME = "OgrenciKonuTaramaDenemeCevapKaydet";
    static constexpr const char* GET_PREP_ANSWER_LINKS = "GetOnlineSinavVideo";
    static constexpr const char* GET_PREP_MINI_REPORT = "GetSinavPuanlar";
    static constexpr const char* GET_CORPORATE_PREP_MINI_REPORT = "GetKisiselSinavPuanlar";
    static constexpr const char* GET_PRIVATE_PREP_MINI_REPORT = "GetKisiselSinavPuanlar";
    static constexpr const char* GET_DENEME_ANSWERS = "SinavOturumCevapAnahtari";
    static constexpr const char* GET_OPTIK_TUR = "GetOptikTur";
    static constexpr const char* GET_VIRTUAL_CLASS_LIST = "GetVirtualClass";
    static constexpr const char* SET_VIRTUAL_CLASS_JOIN_TIME = "SetVirtualClassJoinTime";
    static constexpr const char* USER_LOGIN = "UserLogin";
    static constexpr const char* LOST_PASSWORD = "UserLostPassword";
    static constexpr const char* LOGIN_REPORTS = "LoginRapor";
    static constexpr const char* GET_TEST_BY_OTHERID = "GetTestByOtherId";
    static constexpr const char* GET_FMT_LIST = "GetFmtList";
    static constexpr const char* GET_VIMEO_TOKENS = "GetVimeoTokens";
    static constexpr const char* CHECK_CONNECTION_PAGE = "kutuphanenetkontrol.html";

    // The --template-service option; replaces the configured template service base address.
    static inline std::string commandLineTemplateService;

    // The exam type (ExamType property) of a form QR text; the form-code module installs it, since
    // this module cannot depend on it. Unset, every code counts as naming no type.
    static inline std::function<std::optional<int>(const std::string& qr)> ExamTypeOfQr;

    // The template store takes the list of wrongly printed form codes from here.
    std::function<void(const std::shared_ptr<WrongFMTs>&)> OnWrongFMTList;

    // The value comes from the shared ScriptOrders table, so this component's place relative to
    // others is changed there, not here.
    int ExecutionOrder() const override { return Pleko::Core::ScriptOrders::WebServiceManager.Order; }
    // Hands the application object the hooks of the service queue.
    void Awake() override;

    // True once a login succeeded in this run (a stored session restored at start is not a login).
    bool IsUserLoggedIn() const { return _userLoggedIn; }

    // Addresses
    std::string CurrentBrovaDomain() const;
    std::string TemplateServiceUrl() const;
    std::string CHECK_CONNECTION_URL() const;
    // Test and option overrides; an empty value restores the configured one.
    void SetTemplateServiceUrl(std::string url) { _templateServiceUrl = std::move(url); }
    // Like the setter above, this stores the text as given, with no check of its form.
    void SetCheckConnectionUrl(std::string url) { _checkConnectionUrl = std::move(url); }

    // The service queue and its two hooks (handed over by the application object).
    const std::map<std::string, std::string>& ServiceQueue() const { return _serviceQueue.Entries(); }
    void SetServiceActions(std::function<void()> call, std::function<void()> complete);
    void AddServiceQueue(const std::string& guid, const std::string& service);
    void RemoveServiceQueue(const std::string& guid);

    // The senders. Awaited from a coroutine started on this component; never yield null.
    template <class T>
    Engine::Task<std::shared_ptr<T>> SentToService(std::string url, std::string service);
    // Unlike SentToService, this sender shows and hides the loading animation itself and sends the
    // address without adding the session token, so the address must be complete when passed in.
    template <class T>
    Engine::Task<std::shared_ptr<T>> SentToServiceOLD(std::string url, std::string service);
    // The parsed answer, or null after a network error, for an empty or unparsable body.
    template <class T>
    Engine::Task<std::shared_ptr<T>> GetUrl(std::string url);
    // Both senders await this before they fetch. When it yields false no request goes out, and the
    // caller gets a NO_INTERNET failure record instead.
    Engine::Task<bool> CheckConnectionCoroutine();
    // The probe for callers that are not coroutines (the template store): `done` runs once.
    void CheckConnection(std::function<void(bool)> done);
    // One form-template file into the data folder's "FMT/"; yields true also when nothing was written.
    Engine::Task<bool> DownloadFile(std::string path);

    // Session and home
    void UserLogin(const std::string& loginName, const std::string& pass, ServiceCallback<UserDataModel> callBack);
    void LostPassword(const std::string& loginName, ServiceCallback<ServiceResponse> callBack);
    void GetLessons(ServiceCallback<LessonsDto> callback = {});
    void GetAllPrepExams(ServiceCallback<PrepsServiceDto> callback = {});
    // Takes no callback, so the caller learns nothing about the end or the success of the request
    // through this call.
    void GetVimeoTokens();
    void GetWrongFMTList(ServiceCallback<WrongFMTs> callBack = {});
    void SentFCMToken(const std::string& fcmToken);
    std::string LoginReports(int lessonId, int subeId);

    // Lessons, documents and homework
    void GetSubjectExpressionList(const LessonDto& lesson, ServiceCallback<UnitsDto> callback);
    // The callback takes a list instead of one record, so there is no overall status to test; an
    // empty list is all that can signal that nothing was found.
    void GetSubjectMaterials(const UnitDto& unit, const LessonDto& lesson,
                             std::function<void(std::vector<std::shared_ptr<SubjectDto>>)> callBack);
    void GetDocumentList(int subeDersTanimId, ServiceCallback<DocumentModelDto> callBack);
    void GetDocument(const DocumentItemDto& itemDto, ServiceCallback<OpenDocumentModelDto> callBack);
    void GetVideoDocument(const DocumentItemDto& itemDto, ServiceCallback<OpenVideoModelDto> callBack);
    std::string LoginDocList(const DocumentItemDto& itemDto);
    void GetBookList(ServiceCallback<BooksData> callBak);
    void GetHomeWorksList(int day, ServiceCallback<HomeworksDto> callBack);
    void GetVirtualClassList(const Pleko::Utils::DateTime& dateTime, ServiceCallback<VirtualClassModel> callback);
    void SetVirtualCLassJoinTime(int classId);

    // Tests
    void GetPersonalTestList(ServiceCallback<ExamServiceData> callBack);
    void GetExamListByBook(const LessonDto& lesson, ServiceCallback<ExamServiceData> callBack);
    void GetTestById(int testId, int turId, ServiceCallback<ExamData> callBack);
    void GetOnlineTest(int testId, int turID, ServiceCallback<OnlineExamModel> callBack);
    void GetTestByQr(const std::string& qr, ServiceCallback<ExamData> callBack);
    void GetTarselTestByFormId(const std::string& formId, ServiceCallback<ExamData> callBack);
    void GetTestVideos(const ExamData& examData, ServiceCallback<ExamAnswerModel> callback);
    void GetStudentNationalOrder(const ExamData& examData, ServiceCallback<MyOrderDto> callback);
    void SaveOnlineTest(const OnlineExamModel& examModel, const std::string& studentAnswers,
                        ServiceCallback<ServiceResponse> callBack);
    // This overload has no separate answer string, so the student's answers can come only from the
    // exam record itself.
    void SaveOnlineTest(const ExamData& examModel, ServiceCallback<ServiceResponse> callBack);
    void SaveOpticTest(const ExamData& examData, const std::string& studentAnswers,
                       ServiceCallback<ServiceResponse> callBack);

    // Preparation exams
    void GetPrivateOnlineSinavList(ServiceCallback<OnlineSinavResponse> callback);
    void GetCorporateOnlineSinavList(ServiceCallback<OnlineSinavResponse> callback);
    void GetOnlineSinavList(ServiceCallback<OnlineSinavResponse> callback);
    void GetOnlinePrepById(int testId, PrepMode prepMode, ServiceCallback<OnlineExamServiceDto> callBack);
    void GetPrepAnswerLinks(int examId, PrepMode prepMode, ServiceCallback<PrepAnswersDto> callBack);
    void GetPrepMiniReport(int examID, PrepMode prepMode, ServiceCallback<PrepMiniReportServiceDto> callback);
    void GetPrepReportPdf(int examId, PrepMode prepMode);
    void GetFMTPreparationAnswer(const std::string& qr, ServiceCallback<FMTPreparationAnswers> callback);
    void GetFmtPrivatePreparationAnswers(const std::string& qr, ServiceCallback<FMTPreparationAnswers> callback);
    void SaveOnlineDeneme(const std::string& qr, const std::string& studentAnswer,
                          ServiceCallback<ServiceResponse> callback);
    void SaveOnlineDeneme2(const std::vector<ExamPanelAnswers>& panels, ServiceCallback<ServiceResponse> callback);
    void SaveOnlineDeneme(const OnlineExamModel& deneme, ServiceCallback<ServiceResponse> callback);

    // Template service
    void GetFMTList(ServiceCallback<FMTListServiceDto> callBack);
    // There is no callback, so a caller cannot wait on this call for the files to arrive.
    void GetFMTFile(const std::vector<std::string>& updateList);
    void GetOpticTur(const std::string& optikturkodu, ServiceCallback<OpticForms> callback);
    void GetPreparationAnswer(const std::string& qr, ServiceCallback<PreparationAnswers> callback);

private:
    // Whether an operation shows the loading animation at its start and hides it at its end.
    enum class Anim { No, Yes, Hide };

    Endpoints::ServiceSession Session() const;
    std::string SessionToken() const;
    static void ShowLoading();
    static void HideLoading();
    // Shows the no-connection notification; returns its text.
    static std::string NotifyNoConnection();

    // The template argument must be written out when a lambda is passed, because T is not deduced
    // through the conversion from a lambda to std::function.
    template <class T>
    void Run(std::string url, std::string service, Anim anim, ServiceCallback<T> callback,
             std::function<void(T&)> after = {});
    template <class T>
    Engine::Task<> Call(std::string url, std::string service, Anim anim, ServiceCallback<T> callback,
                        std::function<void(T&)> after);

    // The coroutines from here on take their parameters by value. The void method that starts one
    // has returned by the time it resumes, so a reference to that method's arguments could dangle
    // after the first suspension, while a value lives in the coroutine's own frame.
    Engine::Task<> UserLoginTask(std::string url, ServiceCallback<UserDataModel> callBack);
    Engine::Task<> LostPasswordTask(std::string url, ServiceCallback<ServiceResponse> callBack);
    Engine::Task<> SubjectMaterialsTask(std::vector<std::string> urls,
                                        std::function<void(std::vector<std::shared_ptr<SubjectDto>>)> callBack);
    Engine::Task<> OnlineTestTask(std::string url, int turID, ServiceCallback<OnlineExamModel> callBack);
    Engine::Task<> OnlinePrepTask(std::string url, std::string service, ServiceCallback<OnlineExamServiceDto> callBack);
    Engine::Task<> PrepAnswerLinksTask(std::string url, ServiceCallback<PrepAnswersDto> callBack);
    // Sends the answer addresses one after the other; the last answer's status decides. `loggedAnswers`,
    // when given, are logged one per address; `eachShows` shows the animation again before each request.
    Engine::Task<> SaveDenemeTask(std::vector<std::string> urls, std::vector<std::string> loggedAnswers,
                                  std::string service, bool eachShows, ServiceCallback<ServiceResponse> callback);
    Engine::Task<> FmtFileTask(std::vector<std::string> updateList);
    Engine::Task<> CheckConnectionTask(std::function<void(bool)> done);
    template <class T>
    Engine::Task<> CallOld(std::string url, Anim anim, ServiceCallback<T> callback);

    // The type needs its namespace here because the class also has a method named ServiceQueue,
    // which hides the type inside the class.
    AppServices::ServiceQueue _serviceQueue;
    std::string _templateServiceUrl;
    std::string _checkConnectionUrl;
    // Starts false in each run and is what IsUserLoggedIn reports.
    bool _userLoggedIn = false;
};

// From the moment the request is entered in the queue, every way out must remove it again, and
// every way out must yield a record, because Call dereferences the answer without testing it. A
// new early return has to keep both rules.
template <class T>
Engine::Task<std::shared_ptr<T>> WebServiceManager::SentToService(std::string url, std::string service) {
    // The token is read once, before any wait, so a session that changes during the connection
    // check does not alter this request.
    url = AppendToken(std::move(url), SessionToken());
    // This test comes before the queue entry is made, so this return has nothing to remove.
    if (IsApplicationQuit()) co_return ServiceAnswers::ResponseNull<T>();
    // A new id for each request keeps two simultaneous calls of the same service apart: finishing
    // one removes its own entry and leaves the other's.
    const std::string guid = AppServices::ServiceQueue::NewGuid();
    AddServiceQueue(guid, service);
    const bool connected = co_await CheckConnectionCoroutine();
    if (!connected) {
        // The text shown to the user also becomes the message of the failure record, so the two
        // agree.
        std::string text = NotifyNoConnection();
        RemoveServiceQueue(guid);
        co_return ServiceAnswers::Failure<T>(std::move(text), WebServiceError::NO_INTERNET);
    }
    // Tested a second time because the application may have begun to quit while the connection
    // check was suspended; the entry now exists, so it is removed first.
    if (IsApplicationQuit()) {
        RemoveServiceQueue(guid);
        co_return ServiceAnswers::ResponseNull<T>();
    }
    std::shared_ptr<T> value = co_await GetUrl<T>(std::move(url));
    // Removed as soon as the fetch ends, whether or not it gave a value, so the entry is already
    // gone when the caller's `after` step and callback run.
    RemoveServiceQueue(guid);
    // GetUrl yields null for a network error or an unreadable body. Replacing it here keeps the
    // promise that callers get a record.
    co_return value ? value : ServiceAnswers::ResponseNull<T>();
}

// The bare fetch: no token, no queue entry and no connection check. Code that calls it directly
// must handle a null result itself.
template <class T>
Engine::Task<std::shared_ptr<T>> WebServiceManager::GetUrl(std::string url) {
    Engine::HttpResponse response = co_await Engine::HttpPoller::Get(std::move(url));
    co_return ServiceAnswers::ReadAnswer<T>(response);
}

// The service name is accepted only to match the signature of SentToService; it is unnamed and
// unused, so these requests do not appear in the service queue.
template <class T>
Engine::Task<std::shared_ptr<T>> WebServiceManager::SentToServiceOLD(std::string url, std::string) {
    ShowLoading();
    const bool connected = co_await CheckConnectionCoroutine();
    if (!connected) {
        std::string text = NotifyNoConnection();
        // Both ways out hide the animation before yielding, to match the ShowLoading at the start.
        HideLoading();
        co_return ServiceAnswers::OldFailure<T>(std::move(text), WebServiceError::NO_INTERNET);
    }
    Engine::HttpResponse response = co_await Engine::HttpPoller::Get(std::move(url));
    HideLoading();
    co_return ServiceAnswers::OldServiceResult<T>(response);
}

// Bridges plain methods and coroutines: it returns without waiting for the answer, and the
// arguments are moved into the coroutine, which then owns them.
template <class T>
void WebServiceManager::Run(std::string url, std::string service, Anim anim, ServiceCallback<T> callback,
                            std::function<void(T&)> after) {
    Engine::Coroutines::Start(*this, Call<T>(std::move(url), std::move(service), anim, std::move(callback), std::move(after)));
}

template <class T>
Engine::Task<> WebServiceManager::Call(std::string url, std::string service, Anim anim, ServiceCallback<T> callback,
                                       std::function<void(T&)> after) {
    // With Yes the animation is shown here and hidden below. Hide skips this line but still hides
    // at the end, for an animation that is already showing. No touches neither.
    if (anim == Anim::Yes) ShowLoading();
    std::shared_ptr<T> answer = co_await SentToService<T>(std::move(url), std::move(service));
    // Runs for failure records too, so the step must check the status before relying on the data.
    // It works on the same object the callback receives, so its changes are visible there.
    if (after) after(*answer);
    if (anim != Anim::No) HideLoading();
    // Called last, after hiding: if the callback starts another operation that shows the
    // animation, this one does not hide it again.
    if (callback) callback(answer);
}

// Because the old sender handles the animation itself, Anim::No here only leaves out the extra
// show and hide around it.
template <class T>
Engine::Task<> WebServiceManager::CallOld(std::string url, Anim anim, ServiceCallback<T> callback) {
    if (anim == Anim::Yes) ShowLoading();
    std::shared_ptr<T> answer = co_await SentToServiceOLD<T>(std::move(url), "");
    if (anim != Anim::No) HideLoading();
    // The pointer is passed on without being dereferenced, unlike in Call, since this path has no
    // `after` step.
    if (callback) callback(answer);
}

}  // namespace AppServices
