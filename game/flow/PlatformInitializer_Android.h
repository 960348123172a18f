// The Android initializer: the game-service client, the player's sign-in, then the cloud save data.
#pragma once

#include "game/flow/PlatformInitializer_Platform.h"

namespace game {

class PlatformInitializer_Android : public PlatformInitializer_Platform {
public:
    static constexpr int kFrameRate = 30;

protected:
    engine::Routine InizializePlatformPlugin() override;
    engine::Routine AuthenticateUser() override;
    engine::Routine InitializeAndLoadData() override;
    void ReloadGameImpl(const void*) override {}
};

}  // namespace game
