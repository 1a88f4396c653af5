/*
 * Runs the HTTP client against a small server on the loopback interface and checks what its
 * callbacks receive. Sending only queues a request; the tests then call Poll until nothing is
 * pending, and the callbacks run during that polling on the test's own thread. An answer with an
 * error status and a failed connection are kept apart: the first carries a status code, the second
 * a curl code and an error text.
 */
#include "engine/net/HttpClient.h"

#include "tests/support/LoopbackPeer.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>

using namespace Engine;

namespace {

// Polls until every request has ended; the client's own time-out bounds the loop.
void PollUntilIdle(HttpClient& client) {
    // A request sent from inside a callback raises the count again, so the loop also waits for
    // follow-up requests.
    while (client.PendingCount() > 0) {
        client.Poll();
    }
}

// An empty result means that the callback never ran, which differs from a response that reports an
// error.
std::optional<HttpResponse> Fetch(HttpClient& client, const std::string& url, HttpMethod method = HttpMethod::Get) {
    std::optional<HttpResponse> result;
    // Capturing the local by reference works because the polling below ends before this function
    // returns.
    client.Send({url, method}, [&](const HttpResponse& r) { result = r; });
    PollUntilIdle(client);
    return result;
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        peer.server.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"status\":true}", "application/json");
        });
        peer.server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("{\"status\":false,\"statusMessage\":\"Bulunamadı\"}", "application/json");
        });
        peer.server.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("<html>error</html>", "text/html");
        });
        peer.server.Get("/empty", [](const httplib::Request&, httplib::Response& res) { res.status = 200; });
        peer.server.Get("/binary", [](const httplib::Request&, httplib::Response& res) {
            // The length is given because the data starts with a zero byte, where a plain C string
            // would end.
            res.set_content(std::string("\x00\x01\xff", 3), "application/octet-stream");
        });
        // Started after the handlers are registered, so that no request can meet a half-filled
        // route table.
        peer.Start();
        client.SetTimeout(std::chrono::seconds(5));
    }
    // Declared before the client, so the client is destroyed first, while the server object still
    // exists.
    LoopbackPeer peer;
    HttpClient client;
};

TEST_F(HttpClientTest, StatusesAndBodiesAreReportedAsSent) {
    struct Case {
        const char* path;
        long status;
        std::string body;
    };
    const Case cases[] = {
        {"/ok", 200, "{\"status\":true}"},
        {"/missing", 404, "{\"status\":false,\"statusMessage\":\"Bulunamadı\"}"},
        {"/broken", 500, "<html>error</html>"},
        {"/empty", 200, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto r = Fetch(client, peer.Url(c.path));
        ASSERT_TRUE(r.has_value());
        EXPECT_FALSE(r->IsNetworkError());
        EXPECT_EQ(r->statusCode, c.status);
        // 404 and 500 count as HTTP errors although the transfer itself worked, so IsNetworkError
        // stays false for them.
        EXPECT_EQ(r->IsHttpError(), c.status >= 400);
        EXPECT_EQ(r->Text(), c.body);
    }
}

TEST_F(HttpClientTest, BodyKeepsEveryByte) {
    auto r = Fetch(client, peer.Url("/binary"));
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->body, (std::vector<std::uint8_t>{0x00, 0x01, 0xff}));
}

TEST_F(HttpClientTest, HeadAsksNoBody) {
    auto r = Fetch(client, peer.Url("/ok"), HttpMethod::Head);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->statusCode, 200);
    // A GET of the same path returns 15 bytes, so an empty body shows that HEAD was really sent.
    EXPECT_TRUE(r->body.empty());
}

TEST_F(HttpClientTest, OverlappingRequestsEachCompleteOnce) {
    int okCalls = 0;
    int missingCalls = 0;
    client.Get(peer.Url("/ok"), [&](const HttpResponse&) { ++okCalls; });
    client.Get(peer.Url("/missing"), [&](const HttpResponse&) { ++missingCalls; });
    // Both requests are pending here because nothing has been polled yet.
    EXPECT_EQ(client.PendingCount(), 2u);
    PollUntilIdle(client);
    EXPECT_EQ(okCalls, 1);
    EXPECT_EQ(missingCalls, 1);
}

TEST_F(HttpClientTest, CancelledRequestNeverCallsBack) {
    bool called = false;
    const auto id = client.Get(peer.Url("/ok"), [&](const HttpResponse&) { called = true; });
    EXPECT_TRUE(client.Cancel(id));
    // The id is already gone, so cancelling it again reports false.
    EXPECT_FALSE(client.Cancel(id));
    PollUntilIdle(client);
    EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, RequestCancelledByAnotherCallbackOfTheSamePollIsNotCalledBack) {
    int calls = 0;
    // Both callbacks read the ids by reference. They are assigned before the first Poll, so each
    // callback sees the real id of the other request.
    HttpRequestId first = 0;
    HttpRequestId second = 0;
    // Whichever completes first cancels the other; both may have finished in the same poll.
    first = client.Get(peer.Url("/ok"), [&](const HttpResponse&) {
        ++calls;
        client.Cancel(second);
    });
    second = client.Get(peer.Url("/ok"), [&](const HttpResponse&) {
        ++calls;
        client.Cancel(first);
    });
    PollUntilIdle(client);
    // Without a check just before each callback, two requests that finished in the same poll would
    // give 2.
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, CallbackMaySendTheNextRequest) {
    std::optional<HttpResponse> second;
    client.Get(peer.Url("/ok"), [&](const HttpResponse&) {
        // This sends while the client is still inside Poll, so its list of requests changes under
        // the running loop.
        client.Get(peer.Url("/missing"), [&](const HttpResponse& r) { second = r; });
    });
    PollUntilIdle(client);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->statusCode, 404);
}

TEST_F(HttpClientTest, ConnectionRefusedIsANetworkError) {
    // Once the server has stopped, nothing listens on its port and the connection is refused.
    const int port = peer.port;
    peer.server.stop();
    auto r = Fetch(client, "http://127.0.0.1:" + std::to_string(port) + "/ok");
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(r->IsNetworkError());
    // 7 is CURLE_COULDNT_CONNECT; no answer arrived, so the status code below stays 0.
    EXPECT_EQ(r->curlCode, 7);
    EXPECT_EQ(r->statusCode, 0);
    EXPECT_FALSE(r->errorText.empty());
}

TEST(HttpClientTimeout, ServerThatNeverAnswersEndsAsTimeOut) {
    // A listening socket that is never accepted: the connection opens, no answer ever comes.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in addr{};
    // The port stays 0, so the system picks a free one, and getsockname reads it back for the
    // address.
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(fd, 4), 0);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);

    HttpClient client;
    EXPECT_EQ(client.Timeout(), std::chrono::seconds(30));
    client.SetTimeout(std::chrono::milliseconds(200));
    auto r = Fetch(client, "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/");
    // Closed before the assertions, since a failing ASSERT_TRUE returns from the test at once.
    close(fd);
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(r->IsNetworkError());
    // 28 is CURLE_OPERATION_TIMEDOUT, here reached after 200 milliseconds.
    EXPECT_EQ(r->curlCode, 28);
}

}  // namespace
