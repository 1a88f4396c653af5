#pragma once

#include <memory>
#include <string>

#include "services/records/UserDataModel.h"

namespace quembry::AppMenu::Login {

// The session record on the device: compact JSON under the setting "USER_DATA_KEY", its
// loginPass and TOKEN always written empty; the password itself sits in the secure store, and
// only while the student asked to be remembered.
class UserDataStore {
public:
    using UserDataModel = Models::UserDataModel;

    // The secure-store key of the stored password.
    static constexpr const char* kPasswordKey = "USER_DATA_KEY";

    // The record as it is written into the settings: every field in order, loginPass and TOKEN empty.
    static std::string StoredForm(const UserDataModel& e);
    // Writes the record and keeps or drops the password. False when the settings could not be written.
    static bool Store(const UserDataModel& e);
    // The stored record with its password put back; null when there is none or the text is not a
    // JSON object. A record of an earlier version that still carries its password in the JSON is
    // read with it and written again at once in the secure form.
    static std::shared_ptr<UserDataModel> Read();
};

// The base address of shared documents: the configured domain when `domain` is empty, otherwise
// "https://" + domain + "/".
std::string docDomain(const Models::UserDataModel& e);

}  // namespace quembry::AppMenu::Login
