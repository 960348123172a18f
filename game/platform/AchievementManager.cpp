// Achievement manager start-up.
#include "game/platform/AchievementManager.h"

#include "engine/scene/game_object.h"

namespace game {

engine::Ref<AchievementManager> AchievementManager::instance_;

void AchievementManager::Awake() {
    if (instance_ && instance_.get() != this) return;  // the boot object's duplicate goes away with it
    instance_ = this;
}

void AchievementManager::Initialize() { initialized_ = true; }

void AchievementManager::UnlockLevel(int level) {
    if (level < 0 || level > 6) return;
}

void AchievementManager::AddArt(const std::string&) {}

}  // namespace game
