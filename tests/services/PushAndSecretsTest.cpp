/*
 * Runs the push messaging manager and the login flow against a fake messaging client and a
 * loopback HTTP server. The fake keeps the callbacks it is given, and a test fires them by hand to
 * choose when availability, tokens and messages arrive. The server checks the password and records
 * the other service requests, so a test can see which token was sent and how often. Messaging must
 * be made available before a token can be delivered, and a login must succeed before that token
 * goes out. The last test searches the captured log lines for secrets.
 */
#include "tests/support/LoopbackPeer.h"
#include "ServiceFixture.h"

#include "engine/device/PushClient.h"
#include "engine/io/Application.h"
#include "services/FBManager.h"

#include <map>
#include <mutex>

using namespace AppServices;

namespace {

// A messaging client whose results and events the test delivers.
class FakePushClient : public Engine::PushClient {
public:
    void CheckAndFixDependenciesAsync(std::function<void(Engine::DependencyStatus)> done) override {
        ++checks;
        checked = std::move(done);
    }
    HandlerId AddTokenReceived(TokenHandler handler) override {
        // Token and message handlers draw ids from one counter, so an id is not shared between the
        // two maps, and the first id is 1.
        tokenHandlers[++_nextId] = std::move(handler);
        return _nextId;
    }
    void RemoveTokenReceived(HandlerId id) override { tokenHandlers.erase(id); }
    HandlerId AddMessageReceived(MessageHandler handler) override {
        messageHandlers[++_nextId] = std::move(handler);
        return _nextId;
    }
    void RemoveMessageReceived(HandlerId id) override { messageHandlers.erase(id); }
    void SubscribeAsync(const std::string& topic, std::function<void(Engine::PushTaskResult)> done) override {
        topics.push_back(topic);
        // Only the latest completion callback is kept; a test may call it more than once to report
        // different outcomes.
        subscribed = std::move(done);
    }

    void DeliverToken(const std::string& token) {
        // Iterates over a copy because a handler may remove itself while it runs, and erasing the
        // current map entry would invalidate the loop's iterator.
        auto handlers = tokenHandlers;
        for (auto& [id, handler] : handlers) handler(*this, {token});
    }

    int checks = 0;
    std::function<void(Engine::DependencyStatus)> checked;
    std::function<void(Engine::PushTaskResult)> subscribed;
    std::vector<std::string> topics;
    std::map<HandlerId, TokenHandler> tokenHandlers;
    std::map<HandlerId, MessageHandler> messageHandlers;

private:
    HandlerId _nextId = 0;
};

// The space, the non-ASCII letters and the ampersand force escaping in a query string, so the
// login works only if the value is encoded and decoded correctly.
constexpr const char* kPassword = "Gizli Şifre&1";
constexpr const char* kToken = "tok-SECRET-7781";
constexpr const char* kPushToken = "push-SECRET-4412";

// Joins the service fixture with the fake client, a hook that collects opened addresses, and the
// loopback server that both service addresses point at.
class PushAndSecretsTest : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        Engine::PushClient::Configure(push);
        Engine::Application::SetOpenURLHook([this](const std::string& url) { opened.push_back(url); });
        peer.server.Get("/kutuphanenetkontrol.html", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("ok", "text/html");
        });
        // This route must be registered before the catch-all below, since the server takes the
        // first matching pattern. Otherwise logins would get the bare status answer and be counted
        // among the recorded requests.
        peer.server.Get("/MobilService/UserLogin", [](const httplib::Request& req, httplib::Response& res) {
            const bool ok = req.get_param_value("loginPass") == kPassword;
            res.set_content(ok ? std::string(R"({"status":true,"userId":1001,"programId":3,"sessionId":"s-1","TOKEN":")") +
                                     kToken + "\"}"
                               : std::string(R"({"status":false,"statusMessage":"Şifre hatalı","errorType":1})"),
                            "application/json");
        });
        peer.server.Get("/MobilService/(.*)", [this](const httplib::Request& req, httplib::Response& res) {
            // Server handlers run on the server's own threads, so the list is shared with the test
            // thread and needs the lock.
            std::lock_guard lock(_mutex);
            requests.push_back(req.path + " " + req.get_param_value("fcmToken") + " " + req.get_param_value("token"));
            res.set_content(R"({"status":true})", "application/json");
        });
        peer.Start();
        PointAt(peer.Url("/"), peer.Url("/"));
        fb = FBManager::Instance();
    }
    void TearDown() override {
        ServiceFixture::TearDown();
        // The client and the URL hook are set globally and the hook captures this fixture, so both
        // are reset before the fixture goes away.
        Engine::PushClient::Configure(nullptr);
        Engine::Application::SetOpenURLHook({});
    }

    // Returns a copy made under the lock, so callers can compare it while the server goes on
    // appending.
    std::vector<std::string> Requests() {
        std::lock_guard lock(_mutex);
        return requests;
    }
    bool Login(const std::string& pass) {
        bool called = false;
        service->UserLogin("demo.ogrenci", pass, [&](auto) { called = true; });
        // A failed login does not call back, so the wait also ends once the queue is empty and the
        // loading display is gone. The result is then false.
        RunUntil([&] { return called || (service->ServiceQueue().empty() && !LoadingShown()); });
        return called;
    }
    void MakeAvailable() {
        fb->CheckAndFixDependencies();
        ASSERT_TRUE(push->checked);
        // Runs the stored callback on the spot, so the handlers and the topic are in place when
        // this returns.
        push->checked(Engine::DependencyStatus::Available);
    }

    std::shared_ptr<FakePushClient> push = std::make_shared<FakePushClient>();
    FBManager* fb = nullptr;
    std::vector<std::string> opened;
    std::mutex _mutex;
    std::vector<std::string> requests;
    // Declared last and therefore destroyed first, before the mutex and the list its handlers use.
    LoopbackPeer peer;
};

TEST_F(PushAndSecretsTest, UnavailableMessagingRegistersNothing) {
    fb->CheckAndFixDependencies();
    push->checked(Engine::DependencyStatus::UnavailableMissing);
    EXPECT_TRUE(push->tokenHandlers.empty());
    EXPECT_TRUE(push->topics.empty());
    EXPECT_TRUE(LogsContain("################ Could not resolve all Firebase dependencies"));
}

TEST_F(PushAndSecretsTest, TheDesktopClientReportsMessagingUnavailable) {
    // With no client configured, the manager gets the default one, which reports that messaging is
    // unavailable.
    Engine::PushClient::Configure(nullptr);
    fb->CheckAndFixDependencies();
    EXPECT_EQ(fb->DependencyStatus(), Engine::DependencyStatus::UnavailableOther);
}

TEST_F(PushAndSecretsTest, AvailableMessagingSubscribesOnceAndLogsTheOutcome) {
    MakeAvailable();
    EXPECT_EQ(push->topics, std::vector<std::string>{"general"});
    EXPECT_EQ(push->tokenHandlers.size(), 1u);
    EXPECT_EQ(push->messageHandlers.size(), 1u);
    EXPECT_TRUE(LogsContain("############## Firebase Cloud Messaging Available ####################"));
    fb->CheckAndFixDependencies();
    EXPECT_EQ(push->checks, 1) << "a second call after availability does nothing";

    // An error with a code is logged as Error.code: text, while the one without a code is logged
    // as its text alone.
    push->subscribed({Engine::PushTaskOutcome::Faulted, {{true, "InvalidTopicName", "bad topic"}, {false, "", "plain"}}});
    EXPECT_TRUE(LogsContain("###### SubscribeAsync is Fault"));
    EXPECT_TRUE(LogsContain("############## Error.InvalidTopicName: bad topic"));
    EXPECT_TRUE(LogsContain("] plain"));
    push->subscribed({Engine::PushTaskOutcome::Completed, {}});
    EXPECT_TRUE(LogsContain("########### SubscribeAsync is Completed"));

    push->messageHandlers.begin()->second(*push, {});
    EXPECT_TRUE(LogsContain("###### Received a new Message"));

    // The fake client outlives the manager, so handlers left in it would call into a destroyed
    // object; both maps must end up empty.
    runtime->Destroy(*fb);
    runtime->FlushDestroyed();
    EXPECT_TRUE(push->tokenHandlers.empty());
    EXPECT_TRUE(push->messageHandlers.empty());
}

TEST_F(PushAndSecretsTest, ATokenBeforeLoginWaitsAndIsSentOnce) {
    MakeAvailable();
    push->DeliverToken("");
    EXPECT_EQ(push->tokenHandlers.size(), 1u) << "an empty token keeps the handler";
    push->DeliverToken(kPushToken);
    EXPECT_TRUE(push->tokenHandlers.empty()) << "later tokens are not handled";
    EXPECT_TRUE(fb->HoldsToken());
    // Twenty ticks of 0.016 give about a third of a second of game time in which a premature send
    // would show up.
    for (int i = 0; i < 20; ++i) runtime->Tick(0.016);
    EXPECT_TRUE(Requests().empty()) << "nothing is sent without a student";

    ASSERT_TRUE(Login(kPassword));
    ASSERT_TRUE(RunUntil([&] { return Requests().size() == 1 && service->ServiceQueue().empty(); }));
    // A recorded entry is the path, the push token and the login token, separated by spaces. The
    // login itself is not in the list because it has its own route.
    EXPECT_EQ(Requests()[0], std::string("/MobilService/SendFcmTokenBrovaStudent ") + kPushToken + " " + kToken);
}

TEST_F(PushAndSecretsTest, ATokenAfterLoginIsSentAtOnce) {
    ASSERT_TRUE(Login(kPassword));
    MakeAvailable();
    // A student is already logged in, so the delivery itself triggers the request and no later
    // login is needed.
    push->DeliverToken(kPushToken);
    ASSERT_TRUE(RunUntil([&] { return Requests().size() == 1; }));
    EXPECT_EQ(Requests()[0].rfind("/MobilService/SendFcmTokenBrovaStudent", 0), 0u);
}

TEST_F(PushAndSecretsTest, AFailedLoginShowsTheMessageAndDoesNotCallBack) {
    EXPECT_FALSE(Login("yanlış"));
    EXPECT_EQ(TopNotifyText(), "Şifre hatalı");
    EXPECT_TRUE(LogsContain("LOGIN FAIL"));
    EXPECT_EQ(game->ClientDetail, nullptr);
}

TEST_F(PushAndSecretsTest, NoLogLineCarriesATokenOrPassword) {
    MakeAvailable();
    ASSERT_TRUE(Login(kPassword));
    ASSERT_NE(game->ClientDetail, nullptr);
    EXPECT_EQ(game->ClientDetail->TOKEN, kToken);
    push->DeliverToken(kPushToken);
    service->GetLessons();
    service->GetWrongFMTList();
    service->SentFCMToken(kPushToken);
    service->SetVirtualCLassJoinTime(4);
    service->LostPassword("demo.ogrenci", {});
    const std::string reports = service->LoginReports(7, 2);
    const std::string docs = service->LoginDocList(DocumentItemDto{});
    service->GetPrepReportPdf(12, PrepMode::Private);
    // Six is the token delivery plus the five calls from GetLessons to LostPassword. Waiting for
    // them lets their log lines arrive before the search.
    ASSERT_TRUE(RunUntil([&] { return Requests().size() >= 6 && service->ServiceQueue().empty(); }));
    EXPECT_NE(reports.find(kToken), std::string::npos) << "the browser address itself carries the token";
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened[0].find(kToken), std::string::npos);
    EXPECT_TRUE(LogsContain("SENT FIREBASE TOKEN URL: "));
    EXPECT_TRUE(LogsContain("[LoginRapor]"));

    // The password is searched in plain and escaped form, and its first word catches a line that
    // carries only part of it or escapes it differently.
    const std::vector<std::string> secrets = {kPassword, EscapeValue(kPassword), kToken, kPushToken, "Gizli"};
    // Guards against an empty pass: with hardly any log lines the search below would prove
    // nothing.
    ASSERT_GT(logs.size(), 10u);
    for (const auto& line : logs)
        for (const auto& secret : secrets) EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

}  // namespace
