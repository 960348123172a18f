// Base of the achievement back-ends: the local and server flags of each achievement, and the unlock rule
// (record locally and save first, report when the back-end can).
#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"

namespace game {

class AchievementManager;

class Achievement_Platform : public engine::Behaviour {
public:
    // Told the identifier and whether the service took the unlock; may be empty.
    using Callback = std::function<void(const std::string& id, bool success)>;

    virtual bool IsInitialized() const { return IsInitialized_; }
    // Flags in the preference store, per identifier: id + "_unlocked_on_Server" and id + "_unlocked_local".
    virtual bool IsUnlockedOnServer(const std::string& id);
    virtual void SetUnlockedOnServer(const std::string& id, bool unlocked);
    virtual bool IsUnlockedLocal(const std::string& id);
    virtual void SetUnlockedLocal(const std::string& id, bool unlocked);
    virtual void Initialize() = 0;
    virtual void UnlockImplementation(const std::string& id, Callback callback) = 0;
    virtual engine::Routine Reload() = 0;

    // Records the unlock locally (saving the record the first time), then reports it when initialized and
    // not yet known on the server. progress is not used: the service is always told 100 %.
    void Unlock(const std::string& id, float progress, Callback callback);

protected:
    virtual void SetIsInitialized(bool value) { IsInitialized_ = value; }
    AchievementManager* _AchievementManager() const;

    bool IsInitialized_ = false;
};

}  // namespace game
