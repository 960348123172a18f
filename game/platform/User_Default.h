// The user on platforms without a game service: authenticated at once.
#pragma once

#include "game/platform/User.h"

namespace game {

class User_Default : public User {
public:
    void Authenticate(const std::string&) override { isAuthenticated_ = true; }
};

}  // namespace game
