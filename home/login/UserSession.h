#pragma once

#include <memory>

#include "framework/core/GameManager.h"
#include "services/records/UserDataModel.h"

// The application object's session operations. GameManager lives in the framework, which does
// not know the session record's type, so they act on it from here.
namespace quembry::AppMenu::Login {

// Reads the stored session into game.ClientDetail: false (ClientDetail untouched) when there is
// none or it cannot be read.
bool IsValidateUserData(Pleko::Core::GameManager& game);
void SetUserData(Pleko::Core::GameManager& game, std::shared_ptr<Models::UserDataModel> e);

}  // namespace quembry::AppMenu::Login
