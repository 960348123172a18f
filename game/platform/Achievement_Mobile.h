// The achievement back-end of the Android configuration: unlocks are reported to the game service.
//
// At initialization the service's list sets the server flags, and unlocks recorded locally but unknown to
// the server (earned offline, or before the service was ready) are reported again; the back-end counts as
// initialized once none of those reports is in flight. A report that fails stays in flight for the rest
// of the run (later unlocks of that identifier only replace its callback); the local flag makes the next
// start report it again.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/services/game_service.h"
#include "game/platform/Achievement_Platform.h"

namespace game {

class Achievement_Mobile : public Achievement_Platform {
public:
    // Asks the service for the player's achievements when the client offers a local user; otherwise the
    // back-end stays uninitialized for the run.
    void Initialize() override;
    // One report per identifier in flight: a second call only replaces the callback.
    void UnlockImplementation(const std::string& id, Callback callback) override;
    engine::Routine Reload() override;

    // The unlock requests in flight, by identifier.
    const std::map<std::string, Callback>& unlockingAchievements() const { return _unlockingAchievements; }

private:
    void OnAchievementsLoaded(const std::vector<engine::services::AchievementState>& achievements);
    engine::Routine UnlockRoutine(std::string id);
    engine::Routine InitializeWhenNothingInFlight();

    std::map<std::string, Callback> _unlockingAchievements;
};

}  // namespace game
