/*
 * Runs HTTP transfers on one libcurl multi handle. Sending registers an easy handle and its
 * heap-allocated Transfer under a rising id; polling lets curl progress, gathers what has finished
 * and only then runs the callbacks. Curl keeps raw pointers into the Transfer, so that object must
 * stay at its address until its easy handle is removed.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <map>
#include <mutex>

namespace Engine {

namespace {

void GlobalInitOnce() {
    static std::once_flag flag;
    std::call_once(flag, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Curl may deliver a body in several chunks, so each is appended. Returning a count other than the
// bytes given would make curl abort the transfer.
size_t AppendBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::vector<std::uint8_t>*>(user);
    const size_t bytes = size * count;
    body->insert(body->end(), reinterpret_cast<std::uint8_t*>(data), reinterpret_cast<std::uint8_t*>(data) + bytes);
    return bytes;
}

}  // namespace

struct HttpClient::Transfer {
    CURL* easy = nullptr;
    Completion done;
    HttpResponse response;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

struct HttpClient::Impl {
    CURLM* multi = nullptr;
    std::map<HttpRequestId, std::unique_ptr<Transfer>> transfers;
    HttpRequestId nextId = 1;

    // Detaches the easy handle before freeing it, the order libcurl asks for. Clearing the pointer
    // makes a second call do nothing, as when a callback cancels a transfer that Poll has already
    // finished.
    void Remove(Transfer& t) {
        if (!t.easy) {
            return;
        }
        curl_multi_remove_handle(multi, t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
    }
};

HttpClient::HttpClient() : _impl(std::make_unique<Impl>()) {
    GlobalInitOnce();
    _impl->multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    for (auto& [id, transfer] : _impl->transfers) {
        _impl->Remove(*transfer);
    }
    curl_multi_cleanup(_impl->multi);
}

HttpRequestId HttpClient::Send(HttpRequest request, Completion done) {
    const HttpRequestId id = _impl->nextId++;
    auto transfer = std::make_unique<Transfer>();
    transfer->done = std::move(done);
    transfer->response.id = id;
    CURL* easy = curl_easy_init();
    transfer->easy = easy;
    // Curl copies the URL, so the request may go away when this method returns.
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(_timeout.count()));
    curl_easy_setopt(easy, CURLOPT_NOBODY, request.method == HttpMethod::Head ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &AppendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->response.body);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    // Leads Poll from curl's handle back to this Transfer. The address survives the move into the
    // map, as only the ownership moves.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    curl_multi_add_handle(_impl->multi, easy);
    _impl->transfers.emplace(id, std::move(transfer));
    return id;
}

HttpRequestId HttpClient::Get(std::string url, Completion done) {
    return Send({std::move(url), HttpMethod::Get}, std::move(done));
}

HttpRequestId HttpClient::Head(std::string url, Completion done) {
    return Send({std::move(url), HttpMethod::Head}, std::move(done));
}

bool HttpClient::Cancel(HttpRequestId id) {
    auto it = _impl->transfers.find(id);
    if (it == _impl->transfers.end()) {
        return false;
    }
    _impl->Remove(*it->second);
    _impl->transfers.erase(it);
    return true;
}

void HttpClient::Poll() {
    if (_impl->transfers.empty()) {
        return;
    }
    int running = 0;
    curl_multi_perform(_impl->multi, &running);

    // Collect first, call back afterwards: a callback may send requests, or cancel one that has
    // finished in this same poll, which then is not called back.
    std::vector<HttpRequestId> finished;
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(_impl->multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) {
            continue;
        }
        Transfer* raw = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
        HttpResponse& response = raw->response;
        response.curlCode = static_cast<int>(msg->data.result);
        if (response.curlCode == CURLE_OK) {
            // An HTTP status such as 404 also arrives here, since curl counts it as a completed
            // transfer.
            curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &response.statusCode);
        } else {
            response.errorText = raw->errorBuffer[0] != '\0' ? raw->errorBuffer : curl_easy_strerror(msg->data.result);
            response.statusCode = 0;
        }
        // Curl's message is no longer valid once its handle is removed, so everything needed from
        // it is read before this line.
        _impl->Remove(*raw);
        finished.push_back(response.id);
    }
    for (const HttpRequestId id : finished) {
        auto it = _impl->transfers.find(id);
        if (it == _impl->transfers.end()) {
            continue;
        }
        // Taken out of the map first, so the response stays alive whatever the callback does to
        // the map, and cancelling the same id from inside it returns false.
        std::unique_ptr<Transfer> transfer = std::move(it->second);
        _impl->transfers.erase(it);
        if (transfer->done) {
            transfer->done(transfer->response);
        }
    }
}

std::size_t HttpClient::PendingCount() const { return _impl->transfers.size(); }

}  // namespace Engine
