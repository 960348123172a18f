// The platform start-up steps: game-service plug-in, user sign-in, save data.
#pragma once

#include "game/platform/IUser.h"

namespace game {

class IPlatformInitializer {
public:
    virtual ~IPlatformInitializer() = default;
    virtual IUser* User() const = 0;
    virtual bool IsInBackground() const = 0;
    virtual bool IsInitialized() const = 0;
    virtual void Initialize() = 0;
    template <class TUser>
    void ReloadGame(TUser user) {
        ReloadGameImpl(static_cast<const void*>(&user));
    }

protected:
    virtual void ReloadGameImpl(const void* user) = 0;
};

}  // namespace game
