// The platform services' component types.
#include "game/register.h"

#include "engine/scene/type.h"
#include "game/platform/AchievementManager.h"

namespace game {

void RegisterPlatformTypes() {
    ENGINE_REGISTER(AchievementManager);
}

}  // namespace game
