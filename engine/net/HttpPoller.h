#pragma once

#include "engine/async/Awaiters.h"
#include "engine/core/Runtime.h"
#include "engine/net/HttpClient.h"

#include <string>

namespace Engine {

// The runtime's one HTTP client, polled in FramePhase::PreUpdate, so completion callbacks run on the
// frame loop's thread and a coroutine awaiting a request resumes after Update of the same frame.
//     HttpResponse r = co_await HttpPoller::Get(url);
class HttpPoller : public RuntimeService {
public:
    // The client of the current runtime; null without one.
    static HttpClient* Client();

    // Awaitables: a request that cannot be sent (no runtime) completes at once as a network error.
    static Future<HttpResponse> Get(std::string url);
    static Future<HttpResponse> Head(std::string url);
    static Future<HttpResponse> Send(HttpRequest request);

    void OnPhase(FramePhase phase) override;

private:
    HttpClient _client;
};

}  // namespace Engine
