#pragma once

#include <cstdint>
#include <string>

namespace AppServices {

enum class WebServiceError : std::int32_t {
    NONE = 0,
    FAIL = 1,
    ERROR = 2,
    NO_INTERNET = 3,
    RESPONSE_NULL = 4,
    APP_QUIT = 5,
};

// Base of every answer of the institution service.
struct ServiceResponse {
    std::string statusMessage;
    bool status = false;
    std::string Exeption;
    std::string serverTime;
    std::int32_t statusId = 0;
    WebServiceError errorType = WebServiceError::NONE;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("statusMessage", s.statusMessage);
        v("status", s.status);
        v("Exeption", s.Exeption);
        v("serverTime", s.serverTime);
        v("statusId", s.statusId);
        v("errorType", s.errorType);
    }
};

// Base of the older answer shape (template service, a few records built by the client).
struct WebResponseOLD {
    std::string Message;
    bool Success = false;
    WebServiceError errorType = WebServiceError::NONE;

    WebResponseOLD() = default;
    WebResponseOLD(const WebResponseOLD&) = default;
    WebResponseOLD& operator=(const WebResponseOLD&) = default;
    virtual ~WebResponseOLD() = default;

    // The older sender reads and writes the outcome through these.
    virtual const std::string& statusMessage() const { return Message; }
    virtual void statusMessage(std::string value) { Message = std::move(value); }
    virtual bool status() const { return Success; }
    virtual void status(bool value) { Success = value; }

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("Message", s.Message);
        v("Success", s.Success);
        v("errorType", s.errorType);
    }
};

}  // namespace AppServices
