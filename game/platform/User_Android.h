// The player of the Android configuration: signed in through the game service, "Guest" when that fails.
#pragma once

#include <memory>

#include "engine/services/game_service.h"
#include "game/platform/User.h"

namespace game {

class User_Android : public User {
public:
    // Asks the game service to sign in, allowing its prompt once; the answer goes to OnAuth.
    void Authenticate(const std::string& user = {}) override;
    // The sign-in answer: the player's name on success; in every case the attempt has finished.
    void OnAuth(engine::services::SignInStatus status);

private:
    std::shared_ptr<char> alive_ = std::make_shared<char>();  // answers arriving after this user is gone are dropped
};

}  // namespace game
