// A user record: "Guest" until a sign-in names the player; subclasses fill in the name and picture.
#pragma once

#include <string>

#include "game/platform/IUser.h"

namespace game {

class User : public IUser {
public:
    const std::string& UserPic() const { return userPic_; }  // path of the user's picture, none by default
    const std::string& Name() const { return name_; }
    bool IsAuthenticated() const override { return isAuthenticated_; }

protected:
    std::string userPic_;
    std::string name_ = "Guest";
    bool isAuthenticated_ = false;
};

}  // namespace game
