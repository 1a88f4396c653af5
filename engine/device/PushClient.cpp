/*
 * Supplies the push client in use: the one last given to Configure, or else a shared desktop
 * client. The desktop client keeps no handlers and answers checks and subscriptions with a
 * failure.
 */
#include "engine/device/PushClient.h"

namespace Engine {

namespace {

// No messaging service on the desktop: the check says so and no event ever comes.
class DesktopPushClient : public PushClient {
public:
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override {
        // Runs before the call returns, despite the Async in the name. Calling an empty
        // std::function would throw, hence the test.
        if (done) done(DependencyStatus::UnavailableOther);
    }
    HandlerId AddTokenReceived(TokenHandler) override { return 0; }
    void RemoveTokenReceived(HandlerId) override {}
    HandlerId AddMessageReceived(MessageHandler) override { return 0; }
    void RemoveMessageReceived(HandlerId) override {}
    void SubscribeAsync(const std::string&, std::function<void(PushTaskResult)> done) override {
        if (done) done({PushTaskOutcome::Faulted, {{false, "", "push messaging is not available on this device"}}});
    }
};

std::shared_ptr<PushClient>& Configured() {
    static std::shared_ptr<PushClient> client;
    return client;
}

}  // namespace

std::shared_ptr<PushClient> PushClient::Current() {
    static const std::shared_ptr<PushClient> desktop = std::make_shared<DesktopPushClient>();
    auto& configured = Configured();
    return configured ? configured : desktop;
}

// Passing null brings the desktop client back.
void PushClient::Configure(std::shared_ptr<PushClient> client) { Configured() = std::move(client); }

}  // namespace Engine
