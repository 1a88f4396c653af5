#pragma once

#include "engine/device/PushClient.h"
#include "framework/core/Singleton.h"

#include <memory>
#include <string>

namespace AppServices {

// Registers the device for push messages: checks the messaging client, subscribes to the topic
// "general" and hands the device token to the institution service. A token that arrives before a
// student has logged in is held and sent by SentFCMToken() after the login.
class FBManager : public Pleko::Core::Singleton<FBManager> {
public:
    static constexpr const char* TOPIC = "general";

    void CheckAndFixDependencies();
    void OnTokenReceived(Engine::PushClient& sender, const Engine::TokenReceivedEventArgs& e);
    void OnMessageReceived(Engine::PushClient& sender, const Engine::MessageReceivedEventArgs& e);
    void SentFCMToken();

    void OnDestroy() override;

    Engine::DependencyStatus DependencyStatus() const { return _dependencyStatus; }
    bool HoldsToken() const { return !_fcmToken.empty(); }

private:
    void DependenciesChecked(Engine::DependencyStatus status);
    void Subscribed(const Engine::PushTaskResult& result);
    void RemoveTokenHandler();

    std::string _fcmToken;
    Engine::DependencyStatus _dependencyStatus = Engine::DependencyStatus::UnavailableOther;
    std::shared_ptr<Engine::PushClient> _client;
    Engine::PushClient::HandlerId _tokenHandler = 0;
    Engine::PushClient::HandlerId _messageHandler = 0;
    bool _checking = false;
};

}  // namespace AppServices
