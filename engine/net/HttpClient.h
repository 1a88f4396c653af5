#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class HttpMethod { Get, Head };

using HttpRequestId = std::uint64_t;

struct HttpRequest {
    std::string url;
    HttpMethod method = HttpMethod::Get;
};

// The outcome of one request. A network-level failure (refused, unresolvable, timed out, ...)
// has a non-zero curl code and no status; an HTTP error status is a completed transfer.
struct HttpResponse {
    HttpRequestId id = 0;
    int curlCode = 0;
    std::string errorText;
    long statusCode = 0;
    std::vector<std::uint8_t> body;

    bool IsNetworkError() const { return curlCode != 0; }
    bool IsHttpError() const { return !IsNetworkError() && statusCode >= 400; }
    std::string_view Text() const { return {reinterpret_cast<const char*>(body.data()), body.size()}; }
};

// Non-blocking HTTP on libcurl's multi interface. The owner calls Poll() once per frame;
// completion callbacks run inside Poll() on the calling thread, exactly once per request
// that was not cancelled (destroying the client drops what is still in flight, silently).
// Callbacks may send or cancel requests.
class HttpClient {
public:
    using Completion = std::function<void(const HttpResponse&)>;
    static constexpr std::chrono::milliseconds DefaultTimeout{30000};

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    HttpRequestId Send(HttpRequest request, Completion done);
    HttpRequestId Get(std::string url, Completion done);
    HttpRequestId Head(std::string url, Completion done);

    // Drops a request in flight without calling its callback; false when the id is unknown.
    bool Cancel(HttpRequestId id);

    void Poll();

    // Applies to requests sent afterwards; a request still unfinished after it ends with curl code 28.
    void SetTimeout(std::chrono::milliseconds timeout) { _timeout = timeout; }
    std::chrono::milliseconds Timeout() const { return _timeout; }

    std::size_t PendingCount() const;

private:
    struct Transfer;
    struct Impl;
    std::unique_ptr<Impl> _impl;
    std::chrono::milliseconds _timeout = DefaultTimeout;
};

}  // namespace Engine
