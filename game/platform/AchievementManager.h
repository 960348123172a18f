// The achievement manager on the boot object: decides when each of the twenty achievements is earned
// (levels finished, art groups completed, all art, touch spots) and hands the unlock to its back-end.
//
// The service identifiers are configuration data ("platform/android/achievements.json" under the assets),
// read by Initialize into the static texts below; until then they are empty.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/platform/Achievement_Platform.h"

namespace game {

class AchievementManager : public engine::Behaviour {
public:
    static constexpr const char* kIdentifiersFile = "platform/android/achievements.json";
    static constexpr size_t kIdentifierLength = 18;

    static inline std::string LEVEL_0, LEVEL_1, LEVEL_2, LEVEL_3, LEVEL_4, LEVEL_5, LEVEL_6;
    static inline std::string ALL_ART_L0, ALL_ART_L1, ALL_ART_L2, ALL_ART_L3, ALL_ART_L4, ALL_ART_L5, ALL_ART_L6;
    static inline std::string ALL_ART;
    static inline std::string PIG, HAND, CAT, FOOT, TREE;

    // The twenty identifiers in the order above, filled by Initialize.
    std::vector<std::string> IDs;
    // Art items per art group 0..6 (51 in all).
    std::vector<int> ARTS_FOR_LEVELS = {9, 9, 4, 9, 8, 5, 7};

    static AchievementManager* Instance() { return instance_.get(); }

    // Set-up once the save data is ready: the art map, the platform's back-end, the identifiers.
    void Initialize();
    bool IsInitialized() const;
    void Unlock(const std::string& id);
    // LEVEL_<level> for 0..6; other values are ignored.
    void UnlockLevel(int level);
    // An art item was picked up: counts it in its group once, and unlocks the group's and the overall
    // achievement when complete.
    void AddArt(const std::string& name);
    // A touch spot 0..4 (PIG, HAND, CAT, FOOT, TREE); other values are ignored.
    void Touch(int id);
    // Makes sure the art map exists, then runs the back-end's reload.
    void Reload();
    void OnAchievementUnlocked(const std::string& id, bool state);

    // The art group of an item name (the first matching test wins), -1 for none.
    static int ArtGroupOf(const std::string& name);
    // Reads the identifiers file; false with an error line when it is missing or incomplete (the texts
    // it does not give stay empty).
    static bool LoadIdentifiers();
    Achievement_Platform* achievementPlatform() const { return _achievementPlatform.get(); }

protected:
    // The save record's art map, null before the save data is ready.
    std::map<int32_t, std::vector<std::string>>* artsByLevels() const;

private:
    void EnsureArtMap();

    static engine::Ref<AchievementManager> instance_;
    engine::Ref<Achievement_Platform> _achievementPlatform;
};

}  // namespace game
