// When achievements are earned, and the identifiers they are reported under.
#include "game/platform/AchievementManager.h"

#include <nlohmann/json.hpp>
#include <numeric>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "game/flow/Platform.h"
#include "game/persistence/DataInterface.h"
#include "game/platform/Achievement_Default.h"
#include "game/platform/Achievement_Mobile.h"

namespace game {

// Turns game events into achievement unlocks. Initialize needs the save data to exist: it claims
// the single instance, creates the art map, attaches a back-end for the platform and loads the
// identifiers the unlocking methods look up. UnlockLevel, Touch and AddArt all end in Unlock,
// which hands the identifier to the back-end; the answer returns to OnAchievementUnlocked, which
// only logs it. Art progress lives in the save record rather than in this component, so AddArt
// fetches it afresh on each call.
engine::Ref<AchievementManager> AchievementManager::instance_;

namespace {

// Ties a JSON member name to the static text it fills. Unlocks find entries by position in the
// array below, so inserting or moving one shifts the achievements that follow it.
struct Identifier {
    const char* name;
    std::string* text;
};

// In the order of IDs.
const Identifier kIdentifiers[] = {
    {"LEVEL_0", &AchievementManager::LEVEL_0},       {"LEVEL_1", &AchievementManager::LEVEL_1},
    {"LEVEL_2", &AchievementManager::LEVEL_2},       {"LEVEL_3", &AchievementManager::LEVEL_3},
    {"LEVEL_4", &AchievementManager::LEVEL_4},       {"LEVEL_5", &AchievementManager::LEVEL_5},
    {"LEVEL_6", &AchievementManager::LEVEL_6},       {"ALL_ART_L0", &AchievementManager::ALL_ART_L0},
    {"ALL_ART_L1", &AchievementManager::ALL_ART_L1}, {"ALL_ART_L2", &AchievementManager::ALL_ART_L2},
    {"ALL_ART_L3", &AchievementManager::ALL_ART_L3}, {"ALL_ART_L4", &AchievementManager::ALL_ART_L4},
    {"ALL_ART_L5", &AchievementManager::ALL_ART_L5}, {"ALL_ART_L6", &AchievementManager::ALL_ART_L6},
    {"ALL_ART", &AchievementManager::ALL_ART},       {"PIG", &AchievementManager::PIG},
    {"HAND", &AchievementManager::HAND},             {"CAT", &AchievementManager::CAT},
    {"FOOT", &AchievementManager::FOOT},             {"TREE", &AchievementManager::TREE},
};

constexpr int kLevels = 7;
constexpr int kArtGroupsFirst = kLevels;           // ALL_ART_L0 in kIdentifiers
// Seven levels take indices 0 to 6, seven art groups 7 to 13 and ALL_ART 14, so PIG sits at 2 * 7
// + 1 = 15; Touch(2) then reads index 17, CAT.
constexpr int kTouchSpotsFirst = 2 * kLevels + 1;  // PIG
constexpr int kTouchSpots = 5;

// The art groups' tests, in the order they are tried.
const std::pair<const char*, int> kArtGroups[] = {
    {"livello 1", 0}, {"nebbia", 1}, {"bianco e nero", 2}, {"deserto (", 3},
    {"deserto carboncino", 4}, {"cartoncino", 5}, {"giungla", 6},
};

}  // namespace

bool AchievementManager::LoadIdentifiers() {
    // Cleared first, so a failed read leaves empty texts, which Unlock refuses, instead of values
    // from an earlier load.
    for (auto& id : kIdentifiers) id.text->clear();
    std::string text;
    if (!engine::assets::ReadText(kIdentifiersFile, text)) {
        engine::LogError(engine::Str("The achievement identifiers cannot be read from ", kIdentifiersFile));
        return false;
    }
    // The last argument turns exceptions off: malformed text gives a discarded value, which the
    // next test catches.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::LogError(engine::Str(kIdentifiersFile, " is not a JSON object of achievement identifiers"));
        return false;
    }
    bool complete = true;
    for (auto& id : kIdentifiers) {
        auto it = doc.find(id.name);
        if (it == doc.end() || !it->is_string() || it->get<std::string>().size() != kIdentifierLength) {
            engine::LogError(engine::Str(kIdentifiersFile, ": \"", id.name, "\" is not an identifier of ", kIdentifierLength,
                                         " characters"));
            // The loop carries on, so a bad entry costs only its own achievement and each one gets
            // its own log line.
            complete = false;
            continue;
        }
        *id.text = it->get<std::string>();
    }
    return complete;
}

void AchievementManager::Initialize() {
    if (!instance_) {
        instance_ = this;
        engine::DontDestroyOnLoad(&gameObject());
    } else if (instance_.get() != this) {
        // A second manager removes its own object at once, so it must return without touching its
        // members again.
        engine::DestroyImmediate(&gameObject());
        return;
    }
    // The instance is already claimed at this point; a later call on the same object passes the
    // check above and finishes the set-up.
    if (!DataInterface::Data()) {
        engine::LogError("Data NULL");
        return;
    }
    EnsureArtMap();
    // Keeps a repeated Initialize from adding a second back-end component.
    if (!_achievementPlatform) {
        if (CurrentPlatform() == Platform::Android)
            _achievementPlatform = gameObject().AddComponent<Achievement_Mobile>();
        else
            _achievementPlatform = gameObject().AddComponent<Achievement_Default>();
    }
    // The texts must be loaded before they are copied into IDs, and IDs filled before the back-end
    // starts, because Achievement_Mobile walks that list once the service has answered.
    LoadIdentifiers();
    IDs.clear();
    for (auto& id : kIdentifiers) IDs.push_back(*id.text);
    _achievementPlatform->Initialize();
}

bool AchievementManager::IsInitialized() const {
    auto* platform = _achievementPlatform.get();
    return platform && platform->IsInitialized();
}

void AchievementManager::Unlock(const std::string& id) {
    auto* platform = _achievementPlatform.get();
    if (!platform || id.empty()) {
        engine::LogWarning(id.empty() ? "An achievement without an identifier was not unlocked"
                                      : "Achievement " + id + " not unlocked: the achievement manager has no back-end");
        return;
    }
    // The back-end may answer after this component is gone, so the callback holds a Ref and tests
    // it instead of capturing a raw pointer.
    engine::Ref<AchievementManager> self(this);
    platform->Unlock(id, 100, [self](const std::string& done, bool state) {
        if (auto* manager = self.get()) manager->OnAchievementUnlocked(done, state);
    });
}

void AchievementManager::UnlockLevel(int level) {
    if (level < 0 || level >= kLevels) return;
    Unlock(*kIdentifiers[level].text);
}

void AchievementManager::Touch(int id) {
    if (id < 0 || id >= kTouchSpots) return;
    Unlock(*kIdentifiers[kTouchSpotsFirst + id].text);
}

// Case-sensitive substring search: "deserto (2)" gives group 3, while "deserto carboncino (2)"
// gives 4, because the bracket in "deserto (" keeps the first test from matching it.
int AchievementManager::ArtGroupOf(const std::string& name) {
    for (auto& [text, group] : kArtGroups)
        if (name.find(text) != std::string::npos) return group;
    return -1;
}

std::map<int32_t, std::vector<std::string>>* AchievementManager::artsByLevels() const {
    SaveData* data = DataInterface::Data();
    return data && data->ArtsByLevels ? &*data->ArtsByLevels : nullptr;
}

void AchievementManager::EnsureArtMap() {
    SaveData* data = DataInterface::Data();
    if (data && !data->ArtsByLevels) data->ArtsByLevels = SaveData::EmptyArtsByLevels();
}

void AchievementManager::AddArt(const std::string& name) {
    const int group = ArtGroupOf(name);
    if (group < 0) return;
    EnsureArtMap();
    auto* arts = artsByLevels();
    if (!arts) return;  // no save data yet
    std::vector<std::string>& items = (*arts)[group];  // a group missing from a stored map starts empty
    // A repeated item leaves here, before the count tests, so it can't trigger an unlock again.
    if (std::find(items.begin(), items.end(), name) != items.end()) return;
    items.push_back(name);
    // Equality is enough because the list grows by one item at a time: group 2 unlocks on its
    // fourth distinct item.
    if (int(items.size()) == ARTS_FOR_LEVELS[size_t(group)]) Unlock(*kIdentifiers[kArtGroupsFirst + group].text);
    // The groups 0 up to the map's size minus one, as many as it holds.
    size_t total = 0;
    for (int32_t key = 0; key < int32_t(arts->size()); ++key)
        if (auto it = arts->find(key); it != arts->end()) total += it->second.size();
    // The target is 9 + 9 + 4 + 9 + 8 + 5 + 7 = 51, so the final item can unlock its group and the
    // overall achievement in the same call.
    if (total == size_t(std::accumulate(ARTS_FOR_LEVELS.begin(), ARTS_FOR_LEVELS.end(), 0)))
        Unlock(ALL_ART);
}

void AchievementManager::Reload() {
    EnsureArtMap();
    if (auto* platform = _achievementPlatform.get()) platform->StartRoutine(platform->Reload());
}

void AchievementManager::OnAchievementUnlocked(const std::string& id, bool state) {
    engine::Log(std::string("<color=") + (state ? "cyan" : "red") + ">" + id + " Achievement Unlocked " +
                (state ? "True" : "False") + "</color>");
}

}  // namespace game
