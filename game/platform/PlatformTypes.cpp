// The platform services' component types.
#include "game/register.h"

#include "engine/scene/type.h"
#include "game/platform/AchievementManager.h"
#include "game/platform/AchievementTrigger.h"
#include "game/platform/Achievement_Default.h"
#include "game/platform/Achievement_Mobile.h"
#include "game/platform/NoUserPanel.h"
#include "game/platform/UserSelector.h"

namespace game {

// Makes the platform components known to the engine by type; the abstract Achievement_Platform is
// left out, since only its concrete back-ends can be instantiated. AchievementManager adds one of
// those two at run time.
void RegisterPlatformTypes() {
    ENGINE_REGISTER(AchievementManager);
    ENGINE_REGISTER(Achievement_Mobile);
    ENGINE_REGISTER(Achievement_Default);
    ENGINE_REGISTER(AchievementTrigger);
    ENGINE_REGISTER(UserSelector);
    ENGINE_REGISTER(NoUserPanel);
}

}  // namespace game
