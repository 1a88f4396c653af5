#include "home/login/UserDataStore.h"

#include "config/ConfigManager.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/SecureStore.h"
#include "engine/json/Record.h"
#include "framework/utils/AppLogger.h"

namespace quembry::AppMenu::Login {

using Pleko::Utils::AppLogger;

std::string UserDataStore::StoredForm(const UserDataModel& e) {
    UserDataModel copy = e;
    copy.loginPass.clear();
    // The access token is only good for the run that logged in; every start logs in again.
    copy.TOKEN.clear();
    return Engine::Json::WriteRecord(copy);
}

bool UserDataStore::Store(const UserDataModel& e) {
    // A password the student did not ask to keep is not kept; the secure store never sees an empty one.
    if (e.rememberMe && !e.loginPass.empty()) {
        if (!Engine::SecureStore::Set(kPasswordKey, e.loginPass))
            AppLogger::Warning("UserDataStore", "the password could not be kept in the secure store");
    } else {
        Engine::SecureStore::Delete(kPasswordKey);
    }
    Engine::PlayerPrefs::SetString(UserDataModel::USER_DATA_KEY, StoredForm(e));
    if (!Engine::PlayerPrefs::Save()) {
        AppLogger::Warning("UserDataStore", "the session could not be stored: " + Engine::PlayerPrefs::LastSaveProblem());
        return false;
    }
    return true;
}

std::shared_ptr<Models::UserDataModel> UserDataStore::Read() {
    const std::string text = Engine::PlayerPrefs::GetString(UserDataModel::USER_DATA_KEY);
    if (text.empty()) return nullptr;
    auto record = std::make_shared<UserDataModel>();
    if (!Engine::Json::ReadRecord(text, *record)) {
        AppLogger::Warning("UserDataStore", "the stored session is not a JSON object and counts as none");
        return nullptr;
    }
    if (!record->loginPass.empty()) {
        // Written by an earlier version with the password in the settings file: move it out now.
        Store(*record);
        return record;
    }
    if (auto secret = Engine::SecureStore::Get(kPasswordKey)) record->loginPass = *secret;
    return record;
}

std::string docDomain(const Models::UserDataModel& e) {
    if (!e.domain.empty()) return "https://" + e.domain + "/";
    auto* config = AppConfigs::ConfigManager::Instance();
    return config ? config->CurrentDomain() : std::string();
}

}  // namespace quembry::AppMenu::Login
