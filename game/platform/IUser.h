// The signed-in player, as the platform layer knows them.
#pragma once

#include <string>

namespace game {

class IUser {
public:
    virtual ~IUser() = default;
    // True once the sign-in attempt has finished, whatever its outcome.
    virtual bool IsAuthenticated() const = 0;
    // The argument is not used by any user kind; it stays for the platforms that pass one.
    virtual void Authenticate(const std::string& user) = 0;
};

}  // namespace game
