/*
 * Turns the callback-style client of the current runtime into futures: sending registers a
 * callback that fulfils a promise, and polling in the PreUpdate phase is what runs it.
 */
#include "engine/net/HttpPoller.h"

#include <curl/curl.h>

namespace Engine {

HttpClient* HttpPoller::Client() {
    Runtime* runtime = Runtime::Current();
    return runtime ? &runtime->Service<HttpPoller>()._client : nullptr;
}

Future<HttpResponse> HttpPoller::Get(std::string url) { return Send({std::move(url), HttpMethod::Get}); }

Future<HttpResponse> HttpPoller::Head(std::string url) { return Send({std::move(url), HttpMethod::Head}); }

Future<HttpResponse> HttpPoller::Send(HttpRequest request) {
    Promise<HttpResponse> promise;
    HttpClient* client = Client();
    if (!client) {
        HttpResponse failed;
        failed.curlCode = CURLE_FAILED_INIT;
        failed.errorText = "no runtime to send the request";
        promise.Set(std::move(failed));
        return promise.GetFuture();
    }
    // The lambda holds its own copy of the promise beyond this call; mutable is needed because
    // captured copies are otherwise const.
    client->Send(std::move(request), [promise](const HttpResponse& response) mutable { promise.Set(response); });
    return promise.GetFuture();
}

void HttpPoller::OnPhase(FramePhase phase) {
    if (phase == FramePhase::PreUpdate) _client.Poll();
}

}  // namespace Engine
