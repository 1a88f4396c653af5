/*
 * Turns the app's requests into service addresses, sends them and hands the parsed records to
 * callbacks. An operation takes a snapshot from Session(), lets Endpoints build the address from
 * it and then goes through Run, CallOld or a coroutine of its own when it needs several requests
 * or a different result type. PostProcessing completes some answers first, and some are stored in
 * GameManager. The login stores the user there, and later sessions take their ids and token from
 * it. A few operations send nothing and return or open an address.
 */
#include "services/WebServiceManager.h"

#include "config/ConfigManager.h"
#include "config/localization/LanguageManager.h"
#include "engine/io/Application.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Paths.h"
#include "engine/json/Record.h"
#include "framework/core/GameManager.h"
#include "framework/menus/MenuManager.h"
#include "services/FBManager.h"
#include "services/PostProcessing.h"
#include "services/ServiceUrl.h"

#include <string_view>

namespace AppServices {

using Pleko::Core::GameManager;
using Pleko::Extensions::MenuSystem::MenuManager;
using Pleko::Utils::AppLogger;
using quembry::AppMenu::AppNotification::AppNotificationType;

namespace {

constexpr double kNotificationSeconds = 3.0;

// An empty address stays empty instead of turning into "/", so that a missing setting can still be
// recognised. "host/app" becomes "host/app/".
std::string WithSlash(std::string url) {
    if (!url.empty() && url.back() != '/') url += '/';
    return url;
}

// The braces fill DocumentRef by position, so the order here must follow the order of its members.
Endpoints::DocumentRef RefOf(const DocumentItemDto& item) { return {item.Id, item.DersId, item.SubeDersTanimId}; }

// The answers are joined in list order without a separator, so only the place in the text ties an
// answer to its question: "A", "C", "B" gives "ACB".
std::string JoinAnswers(const std::vector<OnlineQuestionItem>& questions) {
    std::string answers;
    for (const auto& q : questions) answers += q.studentAnswer;
    return answers;
}

}  // namespace

// Connects this object to GameManager. If there is no GameManager yet, nothing is installed and
// this method does not try again.
void WebServiceManager::Awake() {
    GameManager* game = GameManager::Instance();
    if (!game) return;
    // GameManager keeps the two hooks and may call them after this object is gone, so they hold a
    // handle and test it first.
    Engine::Handle<WebServiceManager> self(this);
    game->setServiceActions = [self](GameManager::ServiceAction call, GameManager::ServiceAction complete) {
        if (self) self->SetServiceActions(std::move(call), std::move(complete));
    };
    // When the manager is gone the queue counts as empty, so that nobody goes on waiting for its
    // requests.
    game->isServiceQueueEmpty = [self] { return !self || self->_serviceQueue.IsEmpty(); };
}

std::string WebServiceManager::CurrentBrovaDomain() const {
    auto* config = quembry::AppConfigs::ConfigManager::Instance();
    return config ? config->CurrentDomain() : std::string();
}

// The first address that is set wins: the one held by this object, then the command line, then the
// settings. Without any of them the result is empty. Session() and the connection probe both rely
// on this order.
std::string WebServiceManager::TemplateServiceUrl() const {
    if (!_templateServiceUrl.empty()) return WithSlash(_templateServiceUrl);
    if (!commandLineTemplateService.empty()) return WithSlash(commandLineTemplateService);
    auto* config = quembry::AppConfigs::ConfigManager::Instance();
    return config ? WithSlash(config->Settings().templateServiceUrl) : std::string();
}

std::string WebServiceManager::CHECK_CONNECTION_URL() const {
    // A probe address set on this object goes before everything else, even when the template
    // service has been moved.
    if (!_checkConnectionUrl.empty()) return _checkConnectionUrl;
    // Moving the template service (option or override) moves its probe with it.
    if (_templateServiceUrl.empty() && commandLineTemplateService.empty()) {
        auto* config = quembry::AppConfigs::ConfigManager::Instance();
        if (config && !config->Settings().checkConnectionUrl.empty()) return config->Settings().checkConnectionUrl;
    }
    // A non-empty TemplateServiceUrl() ends in a slash, so the page name can be appended directly.
    return TemplateServiceUrl() + CHECK_CONNECTION_PAGE;
}

// Both hooks are replaced together, so a second caller takes the place of the first.
void WebServiceManager::SetServiceActions(std::function<void()> call, std::function<void()> complete) {
    _serviceQueue.CallServiceAction = std::move(call);
    _serviceQueue.CompleteServiceAction = std::move(complete);
}

void WebServiceManager::AddServiceQueue(const std::string& guid, const std::string& service) {
    _serviceQueue.AddServiceQueue(guid, service);
}

void WebServiceManager::RemoveServiceQueue(const std::string& guid) { _serviceQueue.RemoveServiceQueue(guid); }

// Collects what the address builders need at the moment of the call. Operations build their
// addresses from this copy before they wait for an answer, so a change of user or lesson meanwhile
// does not alter a request already prepared.
Endpoints::ServiceSession WebServiceManager::Session() const {
    Endpoints::ServiceSession s;
    s.domain = CurrentBrovaDomain();
    s.templateBase = TemplateServiceUrl();
    GameManager* game = GameManager::Instance();
    if (!game) return s;
    // Before the login there is no ClientDetail, and the user fields keep their defaults. The
    // login and the lost password request are built from such a session.
    if (const auto& user = game->ClientDetail) {
        s.userId = user->userId;
        s.programId = user->programId;
        s.companyId = user->companyId;
        s.branchId = user->branchId;
        s.sessionId = user->sessionId;
        s.K12ClassLevel = user->K12ClassLevel;
        s.TOKEN = user->TOKEN;
    }
    // Copied by value, so the session does not depend on the lesson object that GameManager holds.
    if (game->CurrentLesson) s.CurrentLesson = *game->CurrentLesson;
    return s;
}

// The result is empty before the login, and AppendToken adds no parameter for an empty token.
std::string WebServiceManager::SessionToken() const {
    GameManager* game = GameManager::Instance();
    return game && game->ClientDetail ? game->ClientDetail->TOKEN : std::string();
}

void WebServiceManager::ShowLoading() {
    // The animation hook is optional; without a GameManager or a hook the request goes on without
    // an animation.
    if (GameManager* game = GameManager::Instance(); game && game->showLoadingAnimation) game->showLoadingAnimation();
}

void WebServiceManager::HideLoading() {
    if (GameManager* game = GameManager::Instance(); game && game->hideLoadingAnimation) game->hideLoadingAnimation();
}

// The text is both shown and returned, so a caller can use the same words that the student sees.
std::string WebServiceManager::NotifyNoConnection() {
    std::string text = Localizations::LanguageManager::Text("NotConnectionMessage");
    MenuManager::OpenNotify(AppNotificationType::TopAlign, text, kNotificationSeconds);
    return text;
}

Engine::Task<bool> WebServiceManager::CheckConnectionCoroutine() {
    // A HEAD request returns headers without a body, which is enough because IsConnected looks
    // only at the outcome and the status code.
    Engine::HttpResponse probe = co_await Engine::HttpPoller::Head(CHECK_CONNECTION_URL());
    co_return ServiceAnswers::IsConnected(probe);
}

// The callback form of CheckConnectionCoroutine(), for callers that are not coroutines themselves.
void WebServiceManager::CheckConnection(std::function<void(bool)> done) {
    Engine::Coroutines::Start(*this, CheckConnectionTask(std::move(done)));
}

// done is taken by value so that the coroutine owns it across the wait. A reference could point to
// an argument that has already been destroyed.
Engine::Task<> WebServiceManager::CheckConnectionTask(std::function<void(bool)> done) {
    const bool connected = co_await CheckConnectionCoroutine();
    if (done) done(connected);
}

Engine::Task<bool> WebServiceManager::DownloadFile(std::string path) {
    Engine::HttpResponse download = co_await Engine::HttpPoller::Get(path);
    const std::string fileName = ServiceAnswers::FmtFileName(path);
    // The folders in the address are dropped, and only the name from FmtFileName goes into the
    // target: "x/y/a.fmt" is written to "FMT/a.txt".
    const std::string target = Engine::Paths::DataDir().string() + "/FMT/" + fileName;
    std::string error = download.errorText;
    // A network failure keeps the text it came with. A completed answer with an HTTP error gets
    // one here, such as "HTTP 404", so that the test below catches it too.
    if (!download.IsNetworkError() && download.IsHttpError()) error = "HTTP " + std::to_string(download.statusCode);
    AppLogger::Warning(this, "File Write: " + target);
    AppLogger::Warning(this, "File WWW ERROR: " + error);
    // A last piece such as ".." or nothing would name a folder, not a file in "FMT/".
    const bool namesFile = !fileName.empty() && fileName != "." && fileName != "..";
    // The error test comes before any writing, because the body of a failed answer could be an
    // error page and must not replace a template already stored.
    if (!error.empty() || !ServiceAnswers::IsFmtPath(path) || !namesFile) {
        AppLogger::Warning(this, "NOT FMT PATH", fileName);
        co_return true;
    }
    std::string writeError;
    if (!Engine::WriteFileAtomically(target, download.Text(), 0644, &writeError)) {
        AppLogger::Warning(this, "File Write failed: " + target, writeError);
    }
    co_return true;
}

// Session and home

void WebServiceManager::UserLogin(const std::string& loginName, const std::string& pass,
                                  ServiceCallback<UserDataModel> callBack) {
    Endpoints::ServiceSession s = Session();
    // Session() does not fill DeviceId, and of the operations here only the login adds it, to its
    // own copy.
    if (GameManager* game = GameManager::Instance()) s.DeviceId = game->DeviceId();
    Engine::Coroutines::Start(*this, UserLoginTask(Endpoints::UserLogin(s, loginName, pass), std::move(callBack)));
}

// A successful login stores the user, sends a waiting push token and runs the callback. A failed
// one shows the message of the record and does not run the callback, so callers must not wait for
// it to learn of a failure.
Engine::Task<> WebServiceManager::UserLoginTask(std::string url, ServiceCallback<UserDataModel> callBack) {
    ShowLoading();
    std::shared_ptr<UserDataModel> answer = co_await SentToService<UserDataModel>(std::move(url), USER_LOGIN);
    // The record is read without a null test here and in the other tasks, so SentToService must
    // return one for failures as well. The helpers in ServiceAnswers build such failure records.
    if (answer->status) {
        // The user and the login flag must be set before the push token is sent. FBManager asks
        // whether a user is logged in, and Session() then takes the ids for the address from
        // ClientDetail.
        if (GameManager* game = GameManager::Instance()) game->ClientDetail = answer;
        _userLoggedIn = true;
        // A push token that arrived before the login was held for this moment.
        if (Engine::Runtime* runtime = Engine::Runtime::Current())
            for (FBManager* push : runtime->FindObjectsOfType<FBManager>()) push->SentFCMToken();
        // The callback runs while the loading animation is still shown; the other tasks hide it
        // first.
        if (callBack) callBack(answer);
    } else {
        if (answer->errorType == WebServiceError::FAIL) AppLogger::Warning(this, "LOGIN FAIL");
        MenuManager::OpenNotify(AppNotificationType::TopAlign, answer->statusMessage, kNotificationSeconds);
    }
    HideLoading();
}

void WebServiceManager::LostPassword(const std::string& loginName, ServiceCallback<ServiceResponse> callBack) {
    Engine::Coroutines::Start(*this, LostPasswordTask(Endpoints::LostPassword(Session(), loginName), std::move(callBack)));
}

// Unlike the login, this hands failed answers to the callback too, so the callback has to check
// the status.
Engine::Task<> WebServiceManager::LostPasswordTask(std::string url, ServiceCallback<ServiceResponse> callBack) {
    ShowLoading();
    std::shared_ptr<ServiceResponse> answer = co_await SentToService<ServiceResponse>(std::move(url), LOST_PASSWORD);
    HideLoading();
    if (callBack) callBack(answer);
    AppLogger::Info(this, "---------------> lostPass: " + Engine::Json::WriteValue(*answer).dump());
}

void WebServiceManager::GetLessons(ServiceCallback<LessonsDto> callback) {
    Run<LessonsDto>(Endpoints::GetLessons(Session()), GET_LESSONS, Anim::Yes, std::move(callback), [](LessonsDto& answer) {
        GameManager* game = GameManager::Instance();
        // The stored lessons are replaced only after a successful answer; a failed request leaves
        // the earlier list in place.
        if (!answer.status || !game) return;
        game->Lessons.clear();
        // New objects are made for the new list, so code that still holds a lesson from the
        // earlier one keeps a valid pointer.
        for (const auto& lesson : answer.Lessons) game->Lessons.push_back(std::make_shared<LessonDto>(lesson));
    });
}

void WebServiceManager::GetAllPrepExams(ServiceCallback<PrepsServiceDto> callback) {
    // The record itself is stored, so the store happens in the callback step where the pointer is known.
    Run<PrepsServiceDto>(Endpoints::GetAllPrepExams(Session()), GET_ALL_PREP_EXAMS, Anim::No,
                         [callback](std::shared_ptr<PrepsServiceDto> answer) {
                             GameManager* game = GameManager::Instance();
                             // GameManager and the callback share one record, so a change made by
                             // either is seen by both. A failed answer is not stored but still
                             // reaches the callback.
                             if (answer->status && game) game->PrepExams = answer;
                             if (callback) callback(answer);
                         });
}

void WebServiceManager::GetVimeoTokens() {
    Run<VimeoTokenListData>(Endpoints::GetVimeoTokens(Session()), GET_VIMEO_TOKENS, Anim::No,
                            [](std::shared_ptr<VimeoTokenListData> answer) {
                                if (answer->status) {
                                    for (auto& token : answer->VimeoTokenList) {
                                        // Keeps only the part after the last space, so "Bearer
                                        // abc" becomes "abc". A token without a space stays as it
                                        // is.
                                        if (const auto space = token.Token.rfind(' '); space != std::string::npos)
                                            token.Token = token.Token.substr(space + 1);
                                    }
                                }
                                // The record is stored whether or not the request succeeded, so
                                // readers have to check its status before they use the list.
                                if (GameManager* game = GameManager::Instance()) game->VimeoTokens = answer;
                            });
}

void WebServiceManager::GetWrongFMTList(ServiceCallback<WrongFMTs> callBack) {
    std::string url = Endpoints::GetWrongFMTList(Session());
    AppLogger::Warning(this, "url: " + WithoutToken(url));
    Engine::Handle<WebServiceManager> self(this);
    Run<WrongFMTs>(std::move(url), "GetYanlisQrListesi", Anim::No, [self, callBack](std::shared_ptr<WrongFMTs> answer) {
        // The hook hears of successful answers only, while the callback gets failed ones too. The
        // handle is tested because the hook belongs to this object, which may be gone when the
        // answer arrives.
        if (answer->status && self && self->OnWrongFMTList) self->OnWrongFMTList(answer);
        if (callBack) callBack(answer);
    });
}

void WebServiceManager::SentFCMToken(const std::string& fcmToken) {
    const Endpoints::ServiceSession s = Session();
    AppLogger::Warning(this, "SENT FIREBASE TOKEN: ");
    // The address for the log is built with an empty push token, so the push token itself stays
    // out of the log. The request below uses the real one with the same session.
    AppLogger::Warning(this, "SENT FIREBASE TOKEN URL: " + Endpoints::SentFCMToken(s, ""));
    Run<ServiceResponse>(Endpoints::SentFCMToken(s, fcmToken), "SendFcmTokenBrovaStudent", Anim::No, {});
}

// Sends no request; the caller gets the full address to open. The token is masked only in the
// logged copy, because the returned address needs it.
std::string WebServiceManager::LoginReports(int lessonId, int subeId) {
    std::string url = Endpoints::LoginReports(Session(), lessonId, subeId);
    AppLogger::Warning(LOGIN_REPORTS, WithoutToken(url));
    return url;
}

// Lessons, documents and homework

void WebServiceManager::GetSubjectExpressionList(const LessonDto& lesson, ServiceCallback<UnitsDto> callback) {
    Run<UnitsDto>(Endpoints::GetSubjectExpressionList(Session(), lesson), GET_SUBJECT_EXPRESSION_LIST, Anim::Yes,
                  std::move(callback));
}

void WebServiceManager::GetSubjectMaterials(const UnitDto& unit, const LessonDto& lesson,
                                            std::function<void(std::vector<std::shared_ptr<SubjectDto>>)> callBack) {
    const Endpoints::ServiceSession s = Session();
    std::vector<std::string> urls;
    // One address is built for each distinct subject: materials with the subjects 4, 7 and 4 lead
    // to two requests. Building them all here means they share one session snapshot.
    for (std::int32_t id : PostProcessing::UniqueSubjectIds(unit))
        urls.push_back(Endpoints::GetSubjectMaterials(s, unit.unitId, lesson, id));
    Engine::Coroutines::Start(*this, SubjectMaterialsTask(std::move(urls), std::move(callBack)));
}

// The requests run one after another, so the subjects arrive in the order of the addresses, and
// the animation is shown once for the whole run.
Engine::Task<> WebServiceManager::SubjectMaterialsTask(
    std::vector<std::string> urls, std::function<void(std::vector<std::shared_ptr<SubjectDto>>)> callBack) {
    ShowLoading();
    std::vector<std::shared_ptr<SubjectDto>> subjects;
    for (auto& url : urls) {
        std::shared_ptr<SubjectDto> subject =
            co_await SentToService<SubjectDto>(std::move(url), GGET_SUBJECT_EXPRESSION_LIST_BY_SUBJECT_ID);
        // A failed subject is left out and the loop goes on, so the caller may get fewer subjects
        // than were asked for.
        if (subject->status) subjects.push_back(std::move(subject));
    }
    HideLoading();
    // The callback runs only if at least one subject was loaded, so a caller cannot rely on it as
    // a sign that the work has ended.
    if (!subjects.empty() && callBack) callBack(std::move(subjects));
}

void WebServiceManager::GetDocumentList(int subeDersTanimId, ServiceCallback<DocumentModelDto> callBack) {
    Run<DocumentModelDto>(Endpoints::GetDocumentList(Session(), subeDersTanimId), GET_DOCUMENT_LIST, Anim::Yes,
                          std::move(callBack));
}

void WebServiceManager::GetDocument(const DocumentItemDto& itemDto, ServiceCallback<OpenDocumentModelDto> callBack) {
    Run<OpenDocumentModelDto>(Endpoints::GetDocument(Session(), RefOf(itemDto)), GET_DOCUMENT, Anim::Yes,
                              std::move(callBack));
}

void WebServiceManager::GetVideoDocument(const DocumentItemDto& itemDto, ServiceCallback<OpenVideoModelDto> callBack) {
    Run<OpenVideoModelDto>(Endpoints::GetVideoDocument(Session(), RefOf(itemDto)), GET_VIDEO_DOCUMENT, Anim::Yes,
                           std::move(callBack));
}

std::string WebServiceManager::LoginDocList(const DocumentItemDto& itemDto) {
    std::string url = Endpoints::LoginDocList(Session(), RefOf(itemDto));
    AppLogger::Warning(LOGIN_DOC_LIST, WithoutToken(url));
    return url;
}

void WebServiceManager::GetBookList(ServiceCallback<BooksData> callBak) {
    Run<BooksData>(Endpoints::GetBookList(Session()), GET_BOOK_LIST, Anim::Yes, std::move(callBak));
}

void WebServiceManager::GetHomeWorksList(int day, ServiceCallback<HomeworksDto> callBack) {
    Run<HomeworksDto>(Endpoints::GetHomeWorksList(Session(), day), GET_HOMEWORK_LIST, Anim::Yes, std::move(callBack));
}

void WebServiceManager::GetVirtualClassList(const Pleko::Utils::DateTime& dateTime,
                                            ServiceCallback<VirtualClassModel> callback) {
    // Only the calendar day goes into the address; the time of day in dateTime is not used.
    // FillVirtualClasses then completes the classes for the caller.
    Run<VirtualClassModel>(Endpoints::GetVirtualClassList(Session(), dateTime.year, dateTime.month, dateTime.day),
                           GET_VIRTUAL_CLASS_LIST, Anim::Yes, std::move(callback), PostProcessing::FillVirtualClasses);
}

// There is no callback because nobody waits for this report. A failure shows up only as a false
// status in the log.
void WebServiceManager::SetVirtualCLassJoinTime(int classId) {
    Run<ServiceResponse>(Endpoints::SetVirtualCLassJoinTime(Session(), classId), SET_VIRTUAL_CLASS_JOIN_TIME, Anim::No,
                         [](std::shared_ptr<ServiceResponse> answer) {
                             AppLogger::Warning(SET_VIRTUAL_CLASS_JOIN_TIME, answer->status);
                         });
}

// Tests

void WebServiceManager::GetPersonalTestList(ServiceCallback<ExamServiceData> callBack) {
    Run<ExamServiceData>(Endpoints::GetPersonalTestList(Session()), GET_PERSONAL_TEST_LIST, Anim::Yes, std::move(callBack));
}

void WebServiceManager::GetExamListByBook(const LessonDto& lesson, ServiceCallback<ExamServiceData> callBack) {
    Run<ExamServiceData>(Endpoints::GetExamListByBook(Session(), lesson), GET_EXAM_LIST_BY_BOOK, Anim::Yes,
                         std::move(callBack));
}

void WebServiceManager::GetTestById(int testId, int turId, ServiceCallback<ExamData> callBack) {
    Run<ExamData>(Endpoints::GetTestById(Session(), testId, turId), GET_TEST_BY_ID, Anim::Yes, std::move(callBack));
}

// Uses the same address as GetTestById but needs its own task, because the answer is a ServiceExam
// while the caller receives an OnlineExamModel built from it.
void WebServiceManager::GetOnlineTest(int testId, int turID, ServiceCallback<OnlineExamModel> callBack) {
    Engine::Coroutines::Start(*this, OnlineTestTask(Endpoints::GetTestById(Session(), testId, turID), turID, std::move(callBack)));
}

Engine::Task<> WebServiceManager::OnlineTestTask(std::string url, int turID, ServiceCallback<OnlineExamModel> callBack) {
    ShowLoading();
    std::shared_ptr<ServiceExam> answer = co_await SentToService<ServiceExam>(std::move(url), GET_TEST_BY_ID);
    GameManager* game = GameManager::Instance();
    // Read after the wait, so the questions carry the name of the lesson that is current when the
    // answer arrives. Without a lesson an empty one is used.
    const LessonDto lesson = game && game->CurrentLesson ? *game->CurrentLesson : LessonDto{};
    // A failed answer needs no branch here: BuildOnlineExam returns a model with a false status,
    // and the callback receives that.
    auto model = std::make_shared<OnlineExamModel>(PostProcessing::BuildOnlineExam(*answer, turID, lesson));
    HideLoading();
    if (callBack) callBack(model);
}

void WebServiceManager::GetTestByQr(const std::string& qr, ServiceCallback<ExamData> callBack) {
    Run<ExamData>(Endpoints::GetTestByQr(Session(), qr), GET_TEST_BY_QR, Anim::Yes, std::move(callBack));
}

void WebServiceManager::GetTarselTestByFormId(const std::string& formId, ServiceCallback<ExamData> callBack) {
    Run<ExamData>(Endpoints::GetTarselTestByFormId(Session(), formId), GET_TEST_BY_OTHERID, Anim::Hide,
                  std::move(callBack));
}

void WebServiceManager::GetTestVideos(const ExamData& examData, ServiceCallback<ExamAnswerModel> callback) {
    // NumberTestVideos gives the solution links their ids, counted from 1, on the record that the
    // callback receives.
    Run<ExamAnswerModel>(Endpoints::GetTestVideos(Session(), examData), GET_TEST_VIDEOS, Anim::Yes, std::move(callback),
                         PostProcessing::NumberTestVideos);
}

void WebServiceManager::GetStudentNationalOrder(const ExamData& examData, ServiceCallback<MyOrderDto> callback) {
    Run<MyOrderDto>(Endpoints::GetStudentNationalOrder(Session(), examData), GET_STUDENT_NATIONAL_ORDER, Anim::Yes,
                    std::move(callback));
}

// This overload takes the answers as separate text; the one below passes on the ExamData alone, so
// there the address builder has nothing but the exam to work from.
void WebServiceManager::SaveOnlineTest(const OnlineExamModel& examModel, const std::string& studentAnswers,
                                       ServiceCallback<ServiceResponse> callBack) {
    Run<ServiceResponse>(Endpoints::SaveOnlineTest(Session(), examModel, studentAnswers), SAVE_ONLINE_TEST, Anim::Yes,
                         std::move(callBack));
}

void WebServiceManager::SaveOnlineTest(const ExamData& examModel, ServiceCallback<ServiceResponse> callBack) {
    Run<ServiceResponse>(Endpoints::SaveOnlineTest(Session(), examModel), SAVE_ONLINE_TEST, Anim::Yes, std::move(callBack));
}

void WebServiceManager::SaveOpticTest(const ExamData& examData, const std::string& studentAnswers,
                                      ServiceCallback<ServiceResponse> callBack) {
    Run<ServiceResponse>(Endpoints::SaveOpticTest(Session(), examData, studentAnswers), SAVE_OPTIC_TEST, Anim::Yes,
                         std::move(callBack));
}

// Preparation exams

void WebServiceManager::GetPrivateOnlineSinavList(ServiceCallback<OnlineSinavResponse> callback) {
    // The private, corporate and general lists differ in address and service name only. All three
    // pass through OrderPrepList, so a change to the order affects each of them.
    Run<OnlineSinavResponse>(Endpoints::GetPrivateOnlineSinavList(Session()), GET_PRIVATE_ONLINE_PREP_LIST, Anim::Yes,
                             std::move(callback), PostProcessing::OrderPrepList);
}

void WebServiceManager::GetCorporateOnlineSinavList(ServiceCallback<OnlineSinavResponse> callback) {
    Run<OnlineSinavResponse>(Endpoints::GetCorporateOnlineSinavList(Session()), GET_CORPORATE_ONLINE_PREP_LIST, Anim::Yes,
                             std::move(callback), PostProcessing::OrderPrepList);
}

void WebServiceManager::GetOnlineSinavList(ServiceCallback<OnlineSinavResponse> callback) {
    Run<OnlineSinavResponse>(Endpoints::GetOnlineSinavList(Session()), GET_ONLINE_PREP_LIST, Anim::Yes,
                             std::move(callback), PostProcessing::OrderPrepList);
}

void WebServiceManager::GetOnlinePrepById(int testId, PrepMode prepMode, ServiceCallback<OnlineExamServiceDto> callBack) {
    // The address and the service name must come from the same prepMode, or the request would be
    // tracked under the name of another operation.
    Engine::Coroutines::Start(*this, OnlinePrepTask(Endpoints::GetOnlinePrepById(Session(), testId, prepMode),
                                                    Endpoints::PrepByIdName(prepMode), std::move(callBack)));
}

// Receives a Datum and gives the caller the regrouped OnlineExamServiceDto. A failed answer also
// reaches the callback, as a record with a false status and no questions.
Engine::Task<> WebServiceManager::OnlinePrepTask(std::string url, std::string service,
                                                 ServiceCallback<OnlineExamServiceDto> callBack) {
    ShowLoading();
    std::shared_ptr<Datum> answer = co_await SentToService<Datum>(std::move(url), std::move(service));
    auto record = std::make_shared<OnlineExamServiceDto>(PostProcessing::BuildOnlinePrep(*answer));
    HideLoading();
    if (callBack) callBack(record);
}

void WebServiceManager::GetPrepAnswerLinks(int examId, PrepMode prepMode, ServiceCallback<PrepAnswersDto> callBack) {
    Engine::Coroutines::Start(*this, PrepAnswerLinksTask(Endpoints::GetPrepAnswerLinks(Session(), examId, prepMode),
                                                         std::move(callBack)));
}

Engine::Task<> WebServiceManager::PrepAnswerLinksTask(std::string url, ServiceCallback<PrepAnswersDto> callBack) {
    ShowLoading();
    std::shared_ptr<PrepDto> answer = co_await SentToService<PrepDto>(std::move(url), GET_PREP_ANSWER_LINKS);
    // Builds a new record with the solutions numbered across the sittings, so the caller does not
    // see the PrepDto that the service sent.
    auto record = std::make_shared<PrepAnswersDto>(PostProcessing::BuildPrepAnswerLinks(*answer));
    HideLoading();
    if (callBack) callBack(record);
}

void WebServiceManager::GetPrepMiniReport(int examID, PrepMode prepMode, ServiceCallback<PrepMiniReportServiceDto> callback) {
    Run<PrepMiniReportServiceDto>(Endpoints::GetPrepMiniReport(Session(), examID, prepMode),
                                  Endpoints::PrepMiniReportName(prepMode), Anim::Yes, std::move(callback));
}

// Opens the report outside the app instead of fetching it, so there is no callback and no loading
// animation. The log gets the masked address, while OpenURL needs the one with its token.
void WebServiceManager::GetPrepReportPdf(int examId, PrepMode prepMode) {
    const std::string url = Endpoints::GetPrepReportPdf(Session(), examId, prepMode);
    AppLogger::Warning(this, WithoutToken(url));
    Engine::Application::OpenURL(url);
}

void WebServiceManager::GetFMTPreparationAnswer(const std::string& qr, ServiceCallback<FMTPreparationAnswers> callback) {
    Run<FMTPreparationAnswers>(Endpoints::GetFMTPreparationAnswer(Session(), qr), "GetPreparationExamAnswers", Anim::Yes,
                               std::move(callback));
}

// The same request as GetFMTPreparationAnswer, but without the loading animation.
void WebServiceManager::GetFmtPrivatePreparationAnswers(const std::string& qr,
                                                        ServiceCallback<FMTPreparationAnswers> callback) {
    Run<FMTPreparationAnswers>(Endpoints::GetFMTPreparationAnswer(Session(), qr), "GetPreparationExamAnswers", Anim::No,
                               std::move(callback));
}

void WebServiceManager::SaveOnlineDeneme(const std::string& qr, const std::string& studentAnswer,
                                         ServiceCallback<ServiceResponse> callback) {
    // The hook that reads an exam type from a QR text is optional. Without it the type is empty,
    // and Endpoints picks the name for an unknown type.
    const std::optional<int> examType = ExamTypeOfQr ? ExamTypeOfQr(qr) : std::nullopt;
    const std::string name = Endpoints::SaveDenemeNameForClassicForm(examType);
    std::vector<std::string> urls{Endpoints::SaveOnlineDenemeClassic(Session(), name, qr, studentAnswer)};
    // A single request without answers to log, so the second argument stays empty and the
    // animation is shown once.
    Engine::Coroutines::Start(*this, SaveDenemeTask(std::move(urls), {}, SAVE_DENEME, false, std::move(callback)));
}

void WebServiceManager::SaveOnlineDeneme2(const std::vector<ExamPanelAnswers>& panels,
                                          ServiceCallback<ServiceResponse> callback) {
    // The type is read from the first panel only, so the panels passed in one call must belong to
    // the same exam type. Without panels the QR text is empty.
    const std::string firstQr = panels.empty() ? std::string() : panels.front().qrCode;
    const std::optional<int> examType = ExamTypeOfQr ? ExamTypeOfQr(firstQr) : std::nullopt;
    const std::string name = Endpoints::SaveDenemeNameForTemplateForm(examType);
    const Endpoints::ServiceSession s = Session();
    std::vector<std::string> urls;
    std::string service = SAVE_DENEME;
    // For this type the panels go out as one request under the first QR text: panels with "AB" and
    // "CD" send "ABCD". Their order in the list therefore decides the place of each answer. An
    // empty type never equals 16 and takes the other branch, with one request for each panel.
    if (examType == 16) {
        std::string all;
        for (const auto& panel : panels) all += panel.studentAnswers;
        urls.push_back(Endpoints::SaveOnlineDenemePanel(s, name, firstQr, all));
        // The joined request is tracked under the chosen name, the separate ones under
        // SAVE_DENEME.
        service = name;
    } else {
        for (const auto& panel : panels) urls.push_back(Endpoints::SaveOnlineDenemePanel(s, name, panel.qrCode, panel.studentAnswers));
    }
    Engine::Coroutines::Start(*this, SaveDenemeTask(std::move(urls), {}, std::move(service), false, std::move(callback)));
}

// Sends one request for each question group, with the answers of the group joined into one text.
// The name depends on the prepMode of the exam here, not on a type read from a QR text.
void WebServiceManager::SaveOnlineDeneme(const OnlineExamModel& deneme, ServiceCallback<ServiceResponse> callback) {
    const std::string name = Endpoints::SaveDenemeNameForMode(deneme.prepMode);
    const Endpoints::ServiceSession s = Session();
    std::vector<std::string> urls;
    std::vector<std::string> answers;
    for (const auto& [group, questions] : deneme.questionGroups) {
        // A group without its QR text is still sent (with an empty qrId), so the service reports the failure.
        const auto qr = deneme.qrs.find(group);
        // answers and urls grow together, so that entry i of both belongs to the same group;
        // SaveDenemeTask relies on this when it logs.
        answers.push_back(JoinAnswers(questions));
        urls.push_back(Endpoints::SaveOnlineDenemePanel(s, name, qr == deneme.qrs.end() ? "" : qr->second, answers.back()));
    }
    Engine::Coroutines::Start(*this, SaveDenemeTask(std::move(urls), std::move(answers), name, true, std::move(callback)));
}

// Shared by the three save operations. It sends the addresses strictly in turn, each after the
// answer to the one before. eachShows chooses whether the animation is shown once before the loop
// or again before every request.
Engine::Task<> WebServiceManager::SaveDenemeTask(std::vector<std::string> urls, std::vector<std::string> loggedAnswers,
                                                 std::string service, bool eachShows,
                                                 ServiceCallback<ServiceResponse> callback) {
    if (!eachShows) ShowLoading();
    // The callback gets this new record and not one of the service's own answers; only the status
    // is copied into it, so it carries no message from the service.
    auto result = std::make_shared<ServiceResponse>();
    for (std::size_t i = 0; i < urls.size(); ++i) {
        if (eachShows) ShowLoading();
        // Each address is used once and can be moved out of the list, but service is needed again
        // in the next round and is passed as a copy.
        std::shared_ptr<ServiceResponse> answer = co_await SentToService<ServiceResponse>(std::move(urls[i]), service);
        result->status = answer->status;
        // loggedAnswers may be empty, as it is for two of the callers, so the index is tested
        // before the log line.
        if (i < loggedAnswers.size()) AppLogger::Warning(this, "studentAnswer:", loggedAnswers[i]);
    }
    HideLoading();
    if (callback) callback(result);
}

// Template service

void WebServiceManager::GetFMTList(ServiceCallback<FMTListServiceDto> callBack) {
    Run<FMTListServiceDto>(Endpoints::GetFMTList(Session()), GET_FMT_LIST, Anim::Yes, std::move(callBack));
}

void WebServiceManager::GetFMTFile(const std::vector<std::string>& updateList) {
    // The coroutine takes its own copy of the list, so the caller may change or drop the original
    // while the downloads run.
    Engine::Coroutines::Start(*this, FmtFileTask(updateList));
}

// Probes the connection once and gives up silently without it. The files are then fetched one at a
// time, in the order of the list.
Engine::Task<> WebServiceManager::FmtFileTask(std::vector<std::string> updateList) {
    const bool connected = co_await CheckConnectionCoroutine();
    if (!connected) co_return;
    for (const auto& entry : updateList) {
        const bool done = co_await DownloadFile(entry);
        if (done) AppLogger::Info(this, "DOWNLOAD COMPLETE: " + entry);
    }
}

void WebServiceManager::GetOpticTur(const std::string& optikturkodu, ServiceCallback<OpticForms> callback) {
    // CallOld only creates the coroutine, so it has to be started here, while Run is called
    // without that step.
    Engine::Coroutines::Start(*this, CallOld<OpticForms>(Endpoints::GetOpticTur(Session(), optikturkodu), Anim::No,
                                                         std::move(callback)));
}

// Takes the same route as GetOpticTur, but shows the loading animation while the student waits.
void WebServiceManager::GetPreparationAnswer(const std::string& qr, ServiceCallback<PreparationAnswers> callback) {
    Engine::Coroutines::Start(*this, CallOld<PreparationAnswers>(Endpoints::GetPreparationAnswer(Session(), qr), Anim::Yes,
                                                                 std::move(callback)));
}

}  // namespace AppServices
