// The achievement manager on the boot object. This first version keeps the start-up contract (it is
// initialized once the save data is ready) and accepts the level unlocks; the achievement rules and the
// game-service reports come with the achievements work.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace game {

class AchievementManager : public engine::Behaviour {
public:
    static AchievementManager* Instance() { return instance_.get(); }
    void Initialize();
    bool IsInitialized() const { return initialized_; }
    void UnlockLevel(int level);
    void AddArt(const std::string& name);

protected:
    void Awake() override;

private:
    static engine::Ref<AchievementManager> instance_;
    bool initialized_ = false;
};

}  // namespace game
