// The desktop initializer: no game service, a local user, the save file.
#pragma once

#include "game/flow/PlatformInitializer_Platform.h"

namespace game {

class PlatformInitializer_Default : public PlatformInitializer_Platform {
protected:
    engine::Routine InizializePlatformPlugin() override;
    engine::Routine AuthenticateUser() override;
    engine::Routine InitializeAndLoadData() override;
    void ReloadGameImpl(const void*) override {}
};

}  // namespace game
