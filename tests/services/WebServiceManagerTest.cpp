/*
 * Checks how the service client turns server behaviour into results, error kinds, queue entries
 * and the loading animation. A loopback peer serves the same operations under different first path
 * segments, so a test selects a behaviour such as /html500/ or /gated/ by overriding the domain.
 * The peer's handlers run on server threads while the test thread ticks frames, so the hit counts
 * and the last query are guarded by one mutex and the gates by their own. Gates hold requests in
 * the peer, which lets a test look at the client while several are under way.
 */
#include "tests/support/LoopbackPeer.h"
#include "ServiceFixture.h"

#include "engine/io/Application.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <set>
#include <map>
#include <mutex>

using namespace AppServices;

namespace {

// A loopback port that refuses connections: bound, never listening, held for the test.
class RefusingPort {
public:
    RefusingPort() {
        _fd = socket(AF_INET, SOCK_STREAM, 0);
        // The port stays zero in the cleared address, so bind picks a free one and getsockname
        // reads it back below.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(_fd, reinterpret_cast<sockaddr*>(&addr), &len);
        // The socket address holds the port in network byte order; the URL needs it in host order.
        port = ntohs(addr.sin_port);
    }
    ~RefusingPort() { close(_fd); }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
    int port = 0;

private:
    int _fd = -1;
};

// Requests that wait in the peer until the test opens their gate (or the test ends).
class Gates {
public:
    // The arrival is counted before blocking, so a test that sees Arrived reach 1 knows the
    // request got as far as the handler. A gate that is already open lets the request through at
    // once, and it stays open for later ones because names aren't removed.
    void Wait(const std::string& name) {
        std::unique_lock lock(_mutex);
        ++_arrived[name];
        _changed.notify_all();
        // One condition variable serves every gate, so the predicate is needed: opening "prep"
        // also wakes the "vimeo" waiter, which finds its own gate shut and sleeps again.
        _changed.wait(lock, [&] { return _open.count(name) || _closing; });
    }
    void Open(const std::string& name) {
        std::lock_guard lock(_mutex);
        _open.insert(name);
        _changed.notify_all();
    }
    // Releases present and future waiters whatever their gate, so no handler thread stays parked
    // at the end of a test.
    void CloseAll() {
        std::lock_guard lock(_mutex);
        _closing = true;
        _changed.notify_all();
    }
    int Arrived(const std::string& name) {
        std::lock_guard lock(_mutex);
        // Indexing adds a zero for a name that hasn't arrived yet, so polling early is fine, but
        // the method can't be const.
        return _arrived[name];
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    std::set<std::string> _open;
    std::map<std::string, int> _arrived;
    bool _closing = false;
};

class WebServiceManagerTest : public ServiceFixture {
protected:
    // The order matters: the base fixture provides the service that PointAt configures, the routes
    // are registered before the peer starts, and the peer's URLs are usable only once Start has
    // set the port.
    void SetUp() override {
        ServiceFixture::SetUp();
        // The handler keeps the bare pointer, so `body` must be a string literal or something else
        // that outlives the peer.
        auto json = [](const char* body, int status = 200) {
            return [body, status](const httplib::Request&, httplib::Response& res) {
                res.status = status;
                res.set_content(body, "application/json");
            };
        };
        Serve("/ok/MobilService/GetLessons", json(R"({"status":true,"Lessons":[{"lessonId":11,"lessonName":"Fizik"}]})"));
        Serve("/json404/MobilService/GetLessons", json(R"({"status":false,"statusMessage":"Ders bulunamadı","statusId":404})", 404));
        Serve("/html500/MobilService/GetLessons", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("<html>Internal Server Error</html>", "text/html");
        });
        Serve("/empty/MobilService/GetLessons", [](const httplib::Request&, httplib::Response&) {});
        // The text breaks off inside the first lesson, so it begins like the good answer but isn't
        // valid JSON.
        Serve("/truncated/MobilService/GetLessons", json(R"({"status":true,"Lessons":[{"lessonId":1)"));
        Serve("/list/MobilService/GetLessons", json(R"([{"status":true}])"));
        // Each field has a type the record doesn't expect: text for a flag, a number for text and
        // an object for a list.
        Serve("/wrongtypes/MobilService/GetLessons", json(R"({"status":"yes","statusMessage":7,"Lessons":{"lessonId":1}})"));
        Serve("/huge/MobilService/GetLessons", [](const httplib::Request&, httplib::Response& res) {
            // The opening quote of the value is never closed, so 10 * 1024 * 1024 = 10485760
            // letters arrive as a large body that still isn't valid JSON.
            res.set_content(R"({"status":true,"Exeption":")" + std::string(10 * 1024 * 1024, 'a'), "application/json");
        });
        // Sets no answer and waits on a gate that no test opens; CloseAll ends the wait, long
        // after the client's time-out.
        Serve("/silent/MobilService/GetLessons", [this](const httplib::Request&, httplib::Response&) { gates.Wait("silent"); });
        Serve("/gated/MobilService/GetSinavListesi", [this](const httplib::Request&, httplib::Response& res) {
            gates.Wait("prep");
            res.set_content(R"({"status":true})", "application/json");
        });
        Serve("/gated/MobilService/GetVimeoTokens", [this](const httplib::Request&, httplib::Response& res) {
            gates.Wait("vimeo");
            res.set_content(R"({"status":true,"VimeoTokenList":[{"Token":"bearer abc","Tur":1}]})", "application/json");
        });
        Serve("/gated/MobilService/GetLessons", [this](const httplib::Request&, httplib::Response& res) {
            gates.Wait("lessons");
            res.set_content(R"({"status":true})", "application/json");
        });
        Serve("/echo/MobilService/GetLessons", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(_mutex);
            lastQuery.clear();
            // Pairs rather than a map keep repeated names, so a parameter sent twice would show up
            // twice.
            for (const auto& [k, v] : req.params) lastQuery.emplace_back(k, v);
            res.set_content(R"({"status":true})", "application/json");
        });
        Serve("/tpl/kutuphanenetkontrol.html", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html>ok</html>", "text/html");
        });
        Serve("/tpl204/kutuphanenetkontrol.html", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
        // A code that matches none of the branches, such as "empty", leaves the body empty.
        Serve("/tpl/TestlerMobil/GetOptikTur", [](const httplib::Request& req, httplib::Response& res) {
            const std::string code = req.get_param_value("optikturkodu");
            if (code == "ok") res.set_content(R"({"Success":true,"Message":"tamam"})", "application/json");
            if (code == "fail") res.set_content(R"({"Success":false,"Message":"Optik tür yok"})", "application/json");
            if (code == "html") res.set_content("<html/>", "text/html");
        });
        peer.Start();
        PointAt(peer.Url("/ok/"), peer.Url("/tpl/"));
    }
    void TearDown() override {
        // Parked handlers must be let go before the peer is destroyed, since its destructor joins
        // the server thread and would otherwise wait on them.
        gates.CloseAll();
        ServiceFixture::TearDown();
    }

    // Wraps a handler so that the request is counted before it is handled; gated and unanswered
    // requests count as well.
    void Serve(const std::string& path, httplib::Server::Handler handler) {
        peer.server.Get(path, [this, path, handler](const httplib::Request& req, httplib::Response& res) {
            {
                // The inner scope frees the mutex before the handler runs, because the /echo/
                // handler locks the same one and std::mutex isn't recursive.
                std::lock_guard lock(_mutex);
                ++hits[path];
            }
            handler(req, res);
        });
    }
    int Hits(const std::string& path) {
        std::lock_guard lock(_mutex);
        return hits[path];
    }

    // Runs one GetLessons call to its end and returns what the callback received. If the wait runs
    // out, the expectation fails and the result is null, so a caller that reads it asserts on it
    // first.
    std::shared_ptr<LessonsDto> Lessons() {
        std::shared_ptr<LessonsDto> result;
        service->GetLessons([&](std::shared_ptr<LessonsDto> r) { result = std::move(r); });
        EXPECT_TRUE(RunUntil([&] { return result != nullptr; }));
        return result;
    }

    RefusingPort refusing;
    Gates gates;
    // Guards `hits` and `lastQuery`, which server threads write and the test thread reads.
    std::mutex _mutex;
    std::map<std::string, int> hits;
    std::vector<std::pair<std::string, std::string>> lastQuery;
    // Last, so it stops before what its handlers use goes away.
    LoopbackPeer peer;
};

// Runs the same operation against one kind of failure after another. The rows share one service
// and one game object, so each row also shows that the failure before it left no queue entry or
// animation behind.
TEST_F(WebServiceManagerTest, InstitutionSenderFailureTable) {
    const std::string noConnection = Localizations::LanguageManager::Text("NotConnectionMessage");
    // A text starting with "[" counts as missing from the table; without this check the rows below
    // would compare against a placeholder.
    ASSERT_FALSE(noConnection.starts_with("[")) << "the word table has the no-connection text";
    // `domain` and `probe` set up the row; the last three fields are the expected result.
    struct Case {
        const char* name;
        std::string domain;
        std::string probe;
        bool status;
        std::string message;
        WebServiceError kind;
    };
    // What decides the outcome is whether the body can be read as the record, not the HTTP status:
    // the 404 with JSON keeps the server's own message and NONE, while the 500 with HTML becomes
    // RESPONSE_NULL. Wrongly typed fields don't spoil the record either; they fall back to false
    // and an empty message, still with NONE. A failed probe is reported as NO_INTERNET although
    // the /ok/ domain itself would answer.
    const std::vector<Case> cases = {
        {"parsed answer", peer.Url("/ok/"), peer.Url("/tpl/kutuphanenetkontrol.html"), true, "", WebServiceError::NONE},
        {"404 with JSON", peer.Url("/json404/"), peer.Url("/tpl/kutuphanenetkontrol.html"), false, "Ders bulunamadı",
         WebServiceError::NONE},
        {"500 with HTML", peer.Url("/html500/"), peer.Url("/tpl/kutuphanenetkontrol.html"), false, "Response Null",
         WebServiceError::RESPONSE_NULL},
        {"empty body", peer.Url("/empty/"), peer.Url("/tpl/kutuphanenetkontrol.html"), false, "Response Null",
         WebServiceError::RESPONSE_NULL},
        {"truncated JSON", peer.Url("/truncated/"), peer.Url("/tpl/kutuphanenetkontrol.html"), false, "Response Null",
         WebServiceError::RESPONSE_NULL},
        {"a list for the record", peer.Url("/list/"), peer.Url("/tpl/kutuphanenetkontrol.html"), false, "Response Null",
         WebServiceError::RESPONSE_NULL},
        {"wrong types keep the defaults", peer.Url("/wrongtypes/"), peer.Url("/tpl/kutuphanenetkontrol.html"), false, "",
         WebServiceError::NONE},
        {"10 MB cut short", peer.Url("/huge/"), peer.Url("/tpl/kutuphanenetkontrol.html"), false, "Response Null",
         WebServiceError::RESPONSE_NULL},
        {"connection refused", refusing.Url("/"), peer.Url("/tpl/kutuphanenetkontrol.html"), false, "Response Null",
         WebServiceError::RESPONSE_NULL},
        {"probe down", peer.Url("/ok/"), refusing.Url("/kutuphanenetkontrol.html"), false, noConnection,
         WebServiceError::NO_INTERNET},
        {"probe 204", peer.Url("/ok/"), peer.Url("/tpl204/kutuphanenetkontrol.html"), false, noConnection,
         WebServiceError::NO_INTERNET},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        quembry::AppConfigs::ConfigManager::Instance()->SetDomainOverride(c.domain);
        service->SetCheckConnectionUrl(c.probe);
        // The first row already reached this path, so the probe rows compare with the count before
        // the call (1 stays 1) instead of with zero.
        const int servedBefore = Hits("/ok/MobilService/GetLessons");
        auto result = Lessons();
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->status, c.status);
        EXPECT_EQ(result->statusMessage, c.message);
        EXPECT_EQ(result->errorType, c.kind);
        EXPECT_TRUE(service->ServiceQueue().empty());
        EXPECT_FALSE(LoadingShown());
        if (c.kind == WebServiceError::NO_INTERNET) {
            EXPECT_EQ(Hits("/ok/MobilService/GetLessons"), servedBefore) << "no request without connectivity";
            EXPECT_EQ(TopNotifyText(), noConnection);
        }
    }
    // The first row stores the one lesson; the ten failing rows after it neither clear nor add to
    // the list.
    EXPECT_EQ(game->Lessons.size(), 1u) << "only the successful answer stored its lessons";
}

TEST_F(WebServiceManagerTest, AServerThatNeverAnswersEndsAtTheTimeOut) {
    // Replaces the 10 seconds from SetUp, so the time-out comes well within RunUntil's bound.
    Engine::HttpPoller::Client()->SetTimeout(std::chrono::milliseconds(300));
    quembry::AppConfigs::ConfigManager::Instance()->SetDomainOverride(peer.Url("/silent/"));
    auto result = Lessons();
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(result->status);
    EXPECT_EQ(result->statusMessage, "Response Null");
    EXPECT_EQ(result->errorType, WebServiceError::RESPONSE_NULL);
    // One arrival shows that the request did reach the peer and that it wasn't sent again after
    // the time-out.
    EXPECT_EQ(gates.Arrived("silent"), 1);
}

// GetOpticTur reports failures differently from GetLessons: a refused connection is ERROR with its
// own message rather than RESPONSE_NULL, a readable answer with Success false is FAIL with the
// server's message, and the text for an unreadable body is in capitals.
TEST_F(WebServiceManagerTest, OlderSenderFailureTable) {
    const std::string noConnection = Localizations::LanguageManager::Text("NotConnectionMessage");
    struct Case {
        const char* code;
        std::string base;
        std::string probe;
        bool status;
        std::string message;
        WebServiceError kind;
    };
    const std::string probe = peer.Url("/tpl/kutuphanenetkontrol.html");
    // The code is sent as the query value that selects the peer's answer, so the same base URL
    // yields four different outcomes.
    const std::vector<Case> cases = {
        {"ok", peer.Url("/tpl/"), probe, true, "tamam", WebServiceError::NONE},
        {"fail", peer.Url("/tpl/"), probe, false, "Optik tür yok", WebServiceError::FAIL},
        {"html", peer.Url("/tpl/"), probe, false, "RESPONSE NULL", WebServiceError::RESPONSE_NULL},
        {"empty", peer.Url("/tpl/"), probe, false, "RESPONSE NULL", WebServiceError::RESPONSE_NULL},
        {"ok", refusing.Url("/"), probe, false, "SERVICE CONNECTION ERROR", WebServiceError::ERROR},
        {"ok", peer.Url("/tpl/"), refusing.Url("/p"), false, noConnection, WebServiceError::NO_INTERNET},
    };
    for (const auto& c : cases) {
        // The code "ok" occurs in three rows, so the trace needs the base and the probe to tell
        // them apart.
        SCOPED_TRACE(std::string(c.code) + " at " + c.base + " probe " + c.probe);
        service->SetTemplateServiceUrl(c.base);
        service->SetCheckConnectionUrl(c.probe);
        // Starts as null for each row, so the wait can't end on the previous row's answer.
        std::shared_ptr<OpticForms> result;
        service->GetOpticTur(c.code, [&](std::shared_ptr<OpticForms> r) { result = std::move(r); });
        ASSERT_TRUE(RunUntil([&] { return result != nullptr; }));
        EXPECT_EQ(result->status(), c.status);
        EXPECT_EQ(result->statusMessage(), c.message);
        EXPECT_EQ(result->errorType, c.kind);
        EXPECT_FALSE(LoadingShown());
    }
}

TEST_F(WebServiceManagerTest, OverlappingRequestsKeepTheAnimationUntilTheLastEnds) {
    quembry::AppConfigs::ConfigManager::Instance()->SetDomainOverride(peer.Url("/gated/"));
    std::shared_ptr<PrepsServiceDto> prep;
    service->GetAllPrepExams([&](std::shared_ptr<PrepsServiceDto> r) { prep = std::move(r); });
    service->GetVimeoTokens();
    // Both requests must be parked in the peer before the checks, or the animation and the queue
    // might be seen with just one of them running.
    ASSERT_TRUE(RunUntil([&] { return gates.Arrived("prep") == 1 && gates.Arrived("vimeo") == 1; }));
    EXPECT_TRUE(LoadingShown());
    EXPECT_EQ(service->ServiceQueue().size(), 2u);

    gates.Open("prep");
    ASSERT_TRUE(RunUntil([&] { return prep != nullptr; }));
    EXPECT_TRUE(LoadingShown()) << "the token lookup still runs";
    // Compares pointers: the callback and the game object share the same record.
    EXPECT_EQ(game->PrepExams, prep);

    gates.Open("vimeo");
    // This call passes no callback, so the stored token list is the sign that the lookup has
    // ended.
    ASSERT_TRUE(RunUntil([&] { return game->VimeoTokens != nullptr; }));
    EXPECT_FALSE(LoadingShown());
    EXPECT_TRUE(service->ServiceQueue().empty());
    ASSERT_EQ(game->VimeoTokens->VimeoTokenList.size(), 1u);
    // The peer sends "bearer abc" and the stored token is "abc".
    EXPECT_EQ(game->VimeoTokens->VimeoTokenList[0].Token, "abc") << "the scheme word is trimmed";
}

// The counterpart of the test above: with GetLessons finishing first, the animation goes at once,
// while the queue still counts the lookup. An empty queue and a hidden animation are therefore
// separate conditions.
TEST_F(WebServiceManagerTest, AnOperationThatHidesItselfHidesAtOnce) {
    quembry::AppConfigs::ConfigManager::Instance()->SetDomainOverride(peer.Url("/gated/"));
    std::shared_ptr<LessonsDto> lessons;
    service->GetVimeoTokens();
    service->GetLessons([&](std::shared_ptr<LessonsDto> r) { lessons = std::move(r); });
    ASSERT_TRUE(RunUntil([&] { return gates.Arrived("vimeo") == 1 && gates.Arrived("lessons") == 1; }));
    gates.Open("lessons");
    ASSERT_TRUE(RunUntil([&] { return lessons != nullptr; }));
    EXPECT_FALSE(LoadingShown()) << "GetLessons hides the animation although the token lookup runs";
    EXPECT_EQ(service->ServiceQueue().size(), 1u);
    // Lets the lookup finish, so the test also shows the queue draining after the animation has
    // gone.
    gates.Open("vimeo");
    ASSERT_TRUE(RunUntil([&] { return service->ServiceQueue().empty(); }));
}

TEST_F(WebServiceManagerTest, TokenGoesOutOnlyWithALoggedInUser) {
    quembry::AppConfigs::ConfigManager::Instance()->SetDomainOverride(peer.Url("/echo/"));
    // Copies the values out under the lock, because a server thread fills `lastQuery`.
    auto tokenParams = [&] {
        std::lock_guard lock(_mutex);
        std::vector<std::string> values;
        for (const auto& [k, v] : lastQuery)
            if (k == "token") values.push_back(v);
        return values;
    };
    Lessons();
    EXPECT_TRUE(tokenParams().empty()) << "no user";
    LogIn(1001, "");
    Lessons();
    EXPECT_TRUE(tokenParams().empty()) << "empty token";
    // The token holds characters with a meaning in a query. Sent unescaped it would split into
    // token=t and ok=en 1; escaped, it comes back as one value.
    LogIn(1001, "t&ok=en 1");
    Lessons();
    EXPECT_EQ(tokenParams(), std::vector<std::string>{"t&ok=en 1"});
    // Held to the end of the test, so `tokenParams`, which takes the same mutex, mustn't be called
    // below this line.
    std::lock_guard lock(_mutex);
    std::vector<std::string> names;
    for (const auto& [k, v] : lastQuery) names.push_back(k);
    // Sorting makes the comparison independent of the order in which the parameters were stored.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"ogrenciId", "token"})) << "the token adds no parameter";
}

// Besides a refused connection, a 204 and a path the peer doesn't serve count as no connection, so
// neither a reachable server nor a success code other than 200 is enough.
TEST_F(WebServiceManagerTest, TheProbeCountsOnlyAn200Answer) {
    struct Case {
        std::string probe;
        bool connected;
    };
    for (const auto& c : std::vector<Case>{{peer.Url("/tpl/kutuphanenetkontrol.html"), true},
                                           {peer.Url("/tpl204/kutuphanenetkontrol.html"), false},
                                           {peer.Url("/nowhere.html"), false},
                                           {refusing.Url("/kutuphanenetkontrol.html"), false}}) {
        SCOPED_TRACE(c.probe);
        service->SetCheckConnectionUrl(c.probe);
        // An optional tells "not answered yet" from an answer of false, which a plain bool
        // couldn't.
        std::optional<bool> connected;
        service->CheckConnection([&](bool up) { connected = up; });
        ASSERT_TRUE(RunUntil([&] { return connected.has_value(); }));
        EXPECT_EQ(*connected, c.connected);
    }
}

// After quitting, a call still gets its callback with a RESPONSE_NULL record, so callers aren't
// left waiting, and the peer sees no request.
TEST_F(WebServiceManagerTest, QuittingAnswersResponseNullWithoutSending) {
    service->OnApplicationQuit();
    auto result = Lessons();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->errorType, WebServiceError::RESPONSE_NULL);
    EXPECT_EQ(Hits("/ok/MobilService/GetLessons"), 0);
    EXPECT_TRUE(service->ServiceQueue().empty());
}

}  // namespace
