#pragma once

#include "engine/net/HttpClient.h"
#include "services/records/RecordReader.h"
#include "services/records/ServiceResponse.h"

#include <memory>
#include <string>
#include <string_view>

// How the two senders judge what came back. The senders await the network; these decide the record.
namespace AppServices::ServiceAnswers {

inline constexpr const char* RESPONSE_NULL_MESSAGE = "Response Null";
inline constexpr const char* OLD_CONNECTION_ERROR_MESSAGE = "SERVICE CONNECTION ERROR";
inline constexpr const char* OLD_RESPONSE_NULL_MESSAGE = "RESPONSE NULL";

// The parsed record of an answer, whatever its HTTP status; null after a network error, for an
// empty body or a body that holds no JSON object.
template <class T>
std::shared_ptr<T> ReadAnswer(const Engine::HttpResponse& response) {
    if (response.IsNetworkError() || response.body.empty()) {
        return nullptr;
    }
    return ReadServiceRecord<T>(response.Text());
}

template <class T>
std::shared_ptr<T> Failure(std::string message, WebServiceError kind) {
    auto record = std::make_shared<T>();
    record->statusMessage = std::move(message);
    record->status = false;
    record->errorType = kind;
    return record;
}

template <class T>
std::shared_ptr<T> ResponseNull() {
    return Failure<T>(RESPONSE_NULL_MESSAGE, WebServiceError::RESPONSE_NULL);
}

// The institution sender's result: the parsed record unchanged, or "Response Null".
template <class T>
std::shared_ptr<T> ServiceResult(const Engine::HttpResponse& response) {
    auto record = ReadAnswer<T>(response);
    return record ? record : ResponseNull<T>();
}

template <class T>
std::shared_ptr<T> OldFailure(std::string message, WebServiceError kind) {
    auto record = std::make_shared<T>();
    record->status(false);
    record->statusMessage(std::move(message));
    record->errorType = kind;
    return record;
}

// The older sender's result: a transfer that did not complete, an unusable body, or the parsed
// record whose false success flag is marked FAIL.
template <class T>
std::shared_ptr<T> OldServiceResult(const Engine::HttpResponse& response) {
    if (response.IsNetworkError()) {
        return OldFailure<T>(OLD_CONNECTION_ERROR_MESSAGE, WebServiceError::ERROR);
    }
    auto record = ReadAnswer<T>(response);
    if (!record) {
        return OldFailure<T>(OLD_RESPONSE_NULL_MESSAGE, WebServiceError::RESPONSE_NULL);
    }
    if (!record->status()) {
        record->errorType = WebServiceError::FAIL;
    }
    return record;
}

// The connectivity probe counts only a completed answer with status 200.
inline bool IsConnected(const Engine::HttpResponse& probe) {
    return !probe.IsNetworkError() && !probe.IsHttpError() && probe.statusCode == 200;
}

// Where a downloaded form template goes: the last piece of its address, ".fmt" renamed ".txt"
// (the rename is case-sensitive, so "FORM12.FMT" keeps its name).
std::string FmtFileName(std::string_view path);
// Only addresses that name an FMT file (any case) are written.
bool IsFmtPath(std::string_view path);

}  // namespace AppServices::ServiceAnswers
