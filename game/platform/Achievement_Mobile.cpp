// Achievement reports to the game service.
#include "game/platform/Achievement_Mobile.h"

#include <memory>
#include <optional>

#include "engine/core/log.h"
#include "game/platform/AchievementManager.h"

namespace game {

using engine::services::GameServices;

// Reports unlocks to the game service and tracks them until they succeed. Initialize requests the
// service's list; OnAchievementsLoaded turns it into server flags, resends what only the local
// flags know, and starts the wait that ends in the initialized state. UnlockImplementation enters
// the identifier in _unlockingAchievements and starts UnlockRoutine, which removes it on success.
// That map is both the guard against duplicate reports and the condition of the wait.
void Achievement_Mobile::Initialize() {
    auto* client = GameServices::Instance();
    if (!client || !client->localUser()) return;
    engine::Ref<Achievement_Mobile> self(this);
    client->LoadAchievements([self](engine::services::RequestStatus, std::vector<engine::services::AchievementState> list) {
        if (auto* me = self.get()) me->OnAchievementsLoaded(list);
    });
}

void Achievement_Mobile::OnAchievementsLoaded(const std::vector<engine::services::AchievementState>& achievements) {
    // Writes the flag both ways: an achievement listed at 60 percent has its stored server flag
    // cleared.
    for (auto& a : achievements) SetUnlockedOnServer(a.id, a.percentCompleted == 100);
    if (AchievementManager* manager = _AchievementManager()) {
        const std::vector<std::string> ids = manager->IDs;
        for (const std::string& id : ids) {
            if (!IsUnlockedLocal(id) || IsUnlockedOnServer(id)) continue;
            UnlockImplementation(id, [](const std::string& done, bool ok) {
                engine::Log(done + " unlocked on start: " + (ok ? "True" : "False"));
            });
        }
    }
    StartRoutine(InitializeWhenNothingInFlight());
}

engine::Routine Achievement_Mobile::InitializeWhenNothingInFlight() {
    auto nothingInFlight = [this] { return _unlockingAchievements.empty(); };
    co_await engine::WaitUntil(nothingInFlight);
    SetIsInitialized(true);
}

void Achievement_Mobile::UnlockImplementation(const std::string& id, Callback callback) {
    if (auto it = _unlockingAchievements.find(id); it != _unlockingAchievements.end()) {
        it->second = std::move(callback);
        return;
    }
    // Entered before the routine starts, since UnlockRoutine looks the identifier up again once
    // answered.
    _unlockingAchievements.emplace(id, std::move(callback));
    StartRoutine(UnlockRoutine(id));
}

// The identifier is taken by value because the coroutine can outlive the caller's string.
engine::Routine Achievement_Mobile::UnlockRoutine(std::string id) {
    // The answer lands in shared state, so an answer after this routine has stopped touches nothing freed.
    auto answer = std::make_shared<std::optional<bool>>();
    if (auto* client = GameServices::Instance())
        client->ReportProgress(id, 100.0, [answer](bool success) { *answer = success; });
    auto answered = [&answer] { return answer->has_value(); };
    co_await engine::WaitUntil(answered);
    if (!**answer) co_return;  // stays in flight; the local flag reports it at the next start
    auto it = _unlockingAchievements.find(id);
    if (it == _unlockingAchievements.end()) co_return;
    // The callback is read only now, so the latest one supplied is told, and it is moved out of
    // the map before it runs.
    if (Callback callback = std::exchange(it->second, nullptr)) callback(id, true);
    SetUnlockedOnServer(id, true);
    // Erasing by key stays valid even if the callback changed the map.
    _unlockingAchievements.erase(id);
}

engine::Routine Achievement_Mobile::Reload() { co_await engine::NextFrame(); }

}  // namespace game
