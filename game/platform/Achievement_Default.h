// The achievement back-end without a game service: every report succeeds at once.
#pragma once

#include "game/platform/Achievement_Platform.h"

namespace game {

class Achievement_Default : public Achievement_Platform {
public:
    void Initialize() override { SetIsInitialized(true); }
    void UnlockImplementation(const std::string& id, Callback callback) override {
        if (callback) callback(id, true);
    }
    engine::Routine Reload() override;
};

}  // namespace game
