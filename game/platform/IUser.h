// The signed-in player, as the platform layer knows them.
#pragma once

#include <string>

namespace game {

class IUser {
public:
    virtual ~IUser() = default;
    virtual bool IsAuthenticated() const = 0;
    // The argument is not used by any user kind; it stays for the platforms that pass one.
    virtual void Authenticate(const std::string& user) = 0;
};

// A user record; subclasses fill in the name and picture.
class User : public IUser {
public:
    std::string UserPic;          // path of the user's picture, none by default
    std::string Name = "Guest";
    bool IsAuthenticated() const override { return isAuthenticated_; }

protected:
    bool isAuthenticated_ = false;
};

// The user on platforms without a game service: authenticated at once.
class User_Default : public User {
public:
    void Authenticate(const std::string&) override { isAuthenticated_ = true; }
};

}  // namespace game
