// The achievement flags and the shared unlock rule.
#include "game/platform/Achievement_Platform.h"

#include "game/persistence/DataInterface.h"
#include "game/platform/AchievementManager.h"

namespace game {

// Keeps two stored flags per achievement and decides what reaches the back-end. Unlock sets and
// saves the local flag before any report, so an unlock that can't be reported yet is still on
// record for a later start.
bool Achievement_Platform::IsUnlockedOnServer(const std::string& id) { return DataInterface::GetBool(id + "_unlocked_on_Server"); }
void Achievement_Platform::SetUnlockedOnServer(const std::string& id, bool unlocked) {
    DataInterface::SetBool(id + "_unlocked_on_Server", unlocked);
}
bool Achievement_Platform::IsUnlockedLocal(const std::string& id) { return DataInterface::GetBool(id + "_unlocked_local"); }
void Achievement_Platform::SetUnlockedLocal(const std::string& id, bool unlocked) {
    DataInterface::SetBool(id + "_unlocked_local", unlocked);
}

void Achievement_Platform::Unlock(const std::string& id, float, Callback callback) {
    if (!IsUnlockedLocal(id)) {
        SetUnlockedLocal(id, true);
        DataInterface::Save();
    }
    // Before initialization, or when the server flag is already set, the call ends here and the
    // callback is not run.
    if (IsInitialized() && !IsUnlockedOnServer(id)) UnlockImplementation(id, std::move(callback));
}

AchievementManager* Achievement_Platform::_AchievementManager() const { return AchievementManager::Instance(); }

}  // namespace game
