/*
 * Checks how raw HTTP responses are judged and turned into results, for two kinds of sender that
 * report failures differently. Requests go through the real HTTP client to a loopback server whose
 * routes cover good answers, error codes, HTML and empty bodies. The result helpers return a
 * record even when the request failed, so callers read its status and error type instead of
 * testing for null. Refused connections need the server stopped first, which is why those checks
 * come last in their tests. The remaining tests cover file names for form downloads and the queue
 * that drives the loading animation.
 */
#include "services/ServiceAnswers.h"
#include "services/ServiceQueue.h"
#include "services/records/AnswerKeyModels.h"
#include "services/records/LessonModels.h"

#include "tests/support/LoopbackPeer.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace AppServices;
using namespace AppServices::ServiceAnswers;

namespace {

class SenderRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        peer.server.Get("/probe", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/html"); });
        peer.server.Get("/probe204", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
        peer.server.Get("/probe404", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        // An error code with a readable JSON body, used to show that the body decides the result
        // and not the HTTP code.
        peer.server.Get("/json404", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content(R"({"status":false,"statusMessage":"Ders bulunamadı","statusId":404})", "application/json");
        });
        peer.server.Get("/html500", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("<html>Internal Server Error</html>", "text/html");
        });
        // Setting neither status nor content gives a successful response with an empty body.
        peer.server.Get("/empty", [](const httplib::Request&, httplib::Response&) {});
        peer.server.Get("/lessons", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"status":true,"Lessons":[{"lessonId":11}]})", "application/json");
        });
        peer.server.Get("/oldFail", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"Success":false,"Message":"Optik tür yok"})", "application/json");
        });
        peer.server.Get("/oldOk", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"Success":true,"Message":"","Data":{"SoruSayisi":40}})", "application/json");
        });
        peer.Start();
        client.SetTimeout(std::chrono::seconds(5));
    }

    Engine::HttpResponse Fetch(const std::string& url, Engine::HttpMethod method = Engine::HttpMethod::Get) {
        return FetchWith(client, url, method);
    }
    // A fresh client for a stopped peer: the fixture's client may still hold a kept-alive connection.
    static Engine::HttpResponse FetchFresh(const std::string& url) {
        Engine::HttpClient fresh;
        return FetchWith(fresh, url, Engine::HttpMethod::Get);
    }
    static Engine::HttpResponse FetchWith(Engine::HttpClient& client, const std::string& url, Engine::HttpMethod method) {
        Engine::HttpResponse result;
        // The callback runs inside Poll, so the loop below pumps until nothing is pending. The
        // reference to the local result stays valid because this function does not return earlier.
        client.Send({url, method}, [&](const Engine::HttpResponse& r) { result = r; });
        while (client.PendingCount() > 0) client.Poll();
        return result;
    }

    LoopbackPeer peer;
    Engine::HttpClient client;
};

TEST_F(SenderRulesTest, ProbeCountsOnly200) {
    EXPECT_TRUE(IsConnected(Fetch(peer.Url("/probe"), Engine::HttpMethod::Head)));
    // A 204 is a success in HTTP terms but does not count as connected; only exactly 200 does.
    EXPECT_FALSE(IsConnected(Fetch(peer.Url("/probe204"), Engine::HttpMethod::Head)));
    EXPECT_FALSE(IsConnected(Fetch(peer.Url("/probe404"), Engine::HttpMethod::Head)));
    // Nothing is expected to listen on port 1, so the connection is refused.
    EXPECT_FALSE(IsConnected(Fetch("http://127.0.0.1:1/probe", Engine::HttpMethod::Head)));
}

TEST_F(SenderRulesTest, InstitutionSenderFailureTable) {
    auto lessons = ServiceResult<LessonsDto>(Fetch(peer.Url("/lessons")));
    EXPECT_TRUE(lessons->status);
    EXPECT_EQ(lessons->Lessons.at(0).lessonId, 11);

    auto notFound = ServiceResult<LessonsDto>(Fetch(peer.Url("/json404")));
    EXPECT_FALSE(notFound->status);
    EXPECT_EQ(notFound->statusMessage, "Ders bulunamadı");
    // The server's message is passed on, and since its body holds no errorType the field stays
    // NONE.
    EXPECT_EQ(notFound->errorType, WebServiceError::NONE);

    const int refusedPort = peer.port;
    // These two must be fetched while the server still runs; the refused case is added after the
    // stop, and all three must look the same to the caller.
    std::vector<Engine::HttpResponse> nulls = {Fetch(peer.Url("/html500")), Fetch(peer.Url("/empty"))};
    peer.server.stop();
    nulls.push_back(FetchFresh("http://127.0.0.1:" + std::to_string(refusedPort) + "/lessons"));
    for (const auto& response : nulls) {
        auto r = ServiceResult<LessonsDto>(response);
        EXPECT_FALSE(r->status);
        // This spelling differs from the RESPONSE NULL of the older sender, so text comparisons
        // must not mix the two.
        EXPECT_EQ(r->statusMessage, "Response Null");
        EXPECT_EQ(r->errorType, WebServiceError::RESPONSE_NULL);
    }
}

TEST(SenderRulesTimeout, ServerThatNeverAnswersGivesResponseNull) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    // The port is left at 0, so the system picks a free one, and getsockname reads it back for the
    // address.
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // The socket listens but accept is not called. The system still completes the handshake from
    // the backlog, so the client connects, sends its request and waits until its 200 ms run out.
    ASSERT_EQ(listen(fd, 4), 0);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    Engine::HttpClient client;
    client.SetTimeout(std::chrono::milliseconds(200));
    Engine::HttpResponse response;
    client.Get("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/", [&](const Engine::HttpResponse& r) { response = r; });
    while (client.PendingCount() > 0) client.Poll();
    close(fd);
    auto r = ServiceResult<LessonsDto>(response);
    EXPECT_EQ(r->errorType, WebServiceError::RESPONSE_NULL);
    auto old = OldServiceResult<OpticForms>(response);
    // The same timed-out response gives RESPONSE_NULL in one sender and ERROR in the other,
    // because only the older one separates a failed connection from an unreadable body.
    EXPECT_EQ(old->errorType, WebServiceError::ERROR);
}

TEST_F(SenderRulesTest, OlderSenderFailureTable) {
    auto ok = OldServiceResult<OpticForms>(Fetch(peer.Url("/oldOk")));
    EXPECT_TRUE(ok->status());
    EXPECT_EQ(ok->errorType, WebServiceError::NONE);
    EXPECT_EQ(ok->Data.SoruSayisi, 40);

    auto fail = OldServiceResult<OpticForms>(Fetch(peer.Url("/oldFail")));
    EXPECT_FALSE(fail->status());
    EXPECT_EQ(fail->statusMessage(), "Optik tür yok");
    // A body with Success set to false is marked FAIL, although the body itself carries no error
    // type.
    EXPECT_EQ(fail->errorType, WebServiceError::FAIL);

    // In both cases the server did answer but sent no usable JSON, so this is a null response and
    // not a connection error.
    for (const char* path : {"/html500", "/empty"}) {
        auto r = OldServiceResult<OpticForms>(Fetch(peer.Url(path)));
        EXPECT_EQ(r->statusMessage(), "RESPONSE NULL") << path;
        EXPECT_EQ(r->errorType, WebServiceError::RESPONSE_NULL) << path;
    }
    const int port = peer.port;
    peer.server.stop();
    auto refused = OldServiceResult<OpticForms>(FetchFresh("http://127.0.0.1:" + std::to_string(port) + "/oldOk"));
    EXPECT_FALSE(refused->status());
    EXPECT_EQ(refused->statusMessage(), "SERVICE CONNECTION ERROR");
    EXPECT_EQ(refused->errorType, WebServiceError::ERROR);
}

TEST(SenderRules, FmtDownloadNames) {
    struct Case {
        const char* path;
        const char* name;
        bool written;
    };
    const Case cases[] = {
        {"https://sablon.example/FMT/FORM12.fmt", "FORM12.txt", true},
        {"https://sablon.example/FMT/FORM12.FMT", "FORM12.FMT", true},
        {"https://sablon.example/FMT/FORM12.txt", "FORM12.txt", false},
        {"https://sablon.example/FMT/", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FmtFileName(c.path), c.name) << c.path;
        EXPECT_EQ(IsFmtPath(c.path), c.written) << c.path;
    }
}

TEST(ServiceQueueTest, OverlappingRequestsKeepTheAnimationUntilTheLastEnds) {
    ServiceQueue queue;
    bool shown = false;
    queue.CallServiceAction = [&] { shown = true; };
    // Hides the animation only when no request is left. For this to work the queue must drop the
    // entry before it calls the action, or the last removal would still find it there.
    queue.CompleteServiceAction = [&] {
        if (queue.IsEmpty()) shown = false;
    };
    const std::string a = ServiceQueue::NewGuid();
    const std::string b = ServiceQueue::NewGuid();
    EXPECT_NE(a, b);
    // A GUID in text form has 32 hex digits and 4 hyphens.
    EXPECT_EQ(a.size(), 36u);
    queue.AddServiceQueue(a, "GetSinavListesi");
    queue.AddServiceQueue(b, "GetYanlisQrListesi");
    EXPECT_TRUE(shown);
    queue.RemoveServiceQueue(a);
    EXPECT_TRUE(shown);
    // An unknown id must leave the other entries alone; request b is still open, so the animation
    // stays.
    queue.RemoveServiceQueue("not-there");
    EXPECT_TRUE(shown);
    queue.RemoveServiceQueue(b);
    EXPECT_FALSE(shown);
    EXPECT_TRUE(queue.Entries().empty());
}

}  // namespace
