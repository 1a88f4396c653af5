/*
 * Puts a session record into game.ClientDetail, either read through UserDataStore or handed over
 * by the caller, where null leaves no session.
 */
#include "home/login/UserSession.h"

#include "home/login/UserDataStore.h"

namespace quembry::AppMenu::Login {

bool IsValidateUserData(Pleko::Core::GameManager& game) {
    auto record = UserDataStore::Read();
    if (!record) return false;
    game.ClientDetail = std::move(record);
    return true;
}

void SetUserData(Pleko::Core::GameManager& game, std::shared_ptr<Models::UserDataModel> e) {
    game.ClientDetail = std::move(e);
}

}  // namespace quembry::AppMenu::Login
