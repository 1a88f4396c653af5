/*
 * Waits for the messaging client's dependency check, then registers handlers for the device token
 * and for messages and subscribes to the topic. The first non-empty token is kept in _fcmToken and
 * passed to WebServiceManager once a student is logged in. SentFCMToken() can therefore be reached
 * from two sides, the token handler and the login, and sends only when both token and login are
 * there.
 */
#include "services/FBManager.h"

#include "services/WebServiceManager.h"

namespace AppServices {

using Pleko::Utils::AppLogger;

void FBManager::CheckAndFixDependencies() {
    // A repeated call does nothing while a check runs or after one succeeded. After a failed check
    // the status is not Available and _checking is false again, so a new call starts another try.
    if (_dependencyStatus == Engine::DependencyStatus::Available || _checking) return;
    _checking = true;
    _client = Engine::PushClient::Current();
    Engine::Handle<FBManager> self(this);
    _client->CheckAndFixDependenciesAsync([self](Engine::DependencyStatus status) {
        if (self) self->DependenciesChecked(status);
    });
}

void FBManager::DependenciesChecked(Engine::DependencyStatus status) {
    _checking = false;
    _dependencyStatus = status;
    // Without the dependencies no handler is added and no topic is subscribed, so both handler ids
    // stay 0.
    if (status != Engine::DependencyStatus::Available) {
        AppLogger::Warning(this, "################ Could not resolve all Firebase dependencies");
        return;
    }
    Engine::Handle<FBManager> self(this);
    _tokenHandler = _client->AddTokenReceived([self](Engine::PushClient& sender, const Engine::TokenReceivedEventArgs& e) {
        if (self) self->OnTokenReceived(sender, e);
    });
    _messageHandler = _client->AddMessageReceived([self](Engine::PushClient& sender, const Engine::MessageReceivedEventArgs& e) {
        if (self) self->OnMessageReceived(sender, e);
    });
    _client->SubscribeAsync(TOPIC, [self](Engine::PushTaskResult result) {
        if (self) self->Subscribed(result);
    });
    AppLogger::Warning(this, "############## Firebase Cloud Messaging Available ####################");
}

void FBManager::Subscribed(const Engine::PushTaskResult& result) {
    switch (result.outcome) {
        case Engine::PushTaskOutcome::Cancelled:
            AppLogger::Warning(this, "###### SubscribeAsync is Cancelled");
            break;
        case Engine::PushTaskOutcome::Faulted:
            AppLogger::Warning(this, "###### SubscribeAsync is Fault");
            for (const auto& error : result.errors) {
                AppLogger::Warning(this, error.fromMessaging ? "############## Error." + error.codeName + ": " + error.message
                                                             : error.message);
            }
            break;
        case Engine::PushTaskOutcome::Completed:
            AppLogger::Warning(this, "########### SubscribeAsync is Completed");
            break;
    }
}

void FBManager::OnTokenReceived(Engine::PushClient&, const Engine::TokenReceivedEventArgs& e) {
    _fcmToken = e.Token;
    AppLogger::Warning(this, "############# FIREBASE TOKEN ");
    // An empty token leaves the handler registered, so a later token can still arrive.
    if (_fcmToken.empty()) return;
    RemoveTokenHandler();
    SentFCMToken();
}

void FBManager::OnMessageReceived(Engine::PushClient&, const Engine::MessageReceivedEventArgs&) {
    AppLogger::Warning(this, "###### Received a new Message");
}

void FBManager::SentFCMToken() {
    if (_fcmToken.empty()) return;
    // The login path also comes through here, where the handler may already be gone;
    // RemoveTokenHandler() allows that.
    RemoveTokenHandler();
    WebServiceManager* service = WebServiceManager::Instance();
    // The address needs the student; the token waits for the login, which calls this again.
    if (!service || !service->IsUserLoggedIn()) return;
    service->SentFCMToken(_fcmToken);
}

// Id 0 means no handler is registered. Resetting it makes a second call harmless, and the _client
// test covers an object that never started a check.
void FBManager::RemoveTokenHandler() {
    if (_client && _tokenHandler) _client->RemoveTokenReceived(_tokenHandler);
    _tokenHandler = 0;
}

void FBManager::OnDestroy() {
    RemoveTokenHandler();
    if (_client && _messageHandler) _client->RemoveMessageReceived(_messageHandler);
    _messageHandler = 0;
    Singleton<FBManager>::OnDestroy();
}

}  // namespace AppServices
