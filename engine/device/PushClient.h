#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// What the push-messaging client's dependency check found.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};

enum class PushTaskOutcome { Completed, Cancelled, Faulted };

// One inner error of a failed operation; `fromMessaging` marks an error of the messaging client,
// which carries the client's error code name.
struct PushError {
    bool fromMessaging = false;
    std::string codeName;
    std::string message;
};

struct PushTaskResult {
    PushTaskOutcome outcome = PushTaskOutcome::Completed;
    std::vector<PushError> errors;
};

struct TokenReceivedEventArgs {
    std::string Token;
};

struct MessageReceivedEventArgs {
    std::string From;
    std::string MessageId;
};

// The push-messaging client the application registers with. Results and events are delivered on
// the frame loop's thread. The desktop has no messaging service: unless a client is configured,
// the dependency check reports UnavailableOther and nothing else happens.
class PushClient {
public:
    using HandlerId = int;
    using TokenHandler = std::function<void(PushClient& sender, const TokenReceivedEventArgs& e)>;
    using MessageHandler = std::function<void(PushClient& sender, const MessageReceivedEventArgs& e)>;

    virtual ~PushClient() = default;

    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
    virtual HandlerId AddTokenReceived(TokenHandler handler) = 0;
    virtual void RemoveTokenReceived(HandlerId id) = 0;
    virtual HandlerId AddMessageReceived(MessageHandler handler) = 0;
    virtual void RemoveMessageReceived(HandlerId id) = 0;
    virtual void SubscribeAsync(const std::string& topic, std::function<void(PushTaskResult)> done) = 0;

    // The configured client, or the desktop one.
    static std::shared_ptr<PushClient> Current();
    // A null client restores the desktop one.
    static void Configure(std::shared_ptr<PushClient> client);
};

}  // namespace Engine
