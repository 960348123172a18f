// The player's progress and options record; DataInterface owns the one live instance.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {

// Fields in the order of their JSON members. The lists and the map start absent ("null" in the JSON);
// members missing from a stored text keep these values.
struct SaveData {
    std::optional<std::vector<int32_t>> LivelliVisti;   // level indices the main menu offers
    int32_t LastLevel = 0;                              // level the level selection shows first
    int32_t GameMode = 1;                               // 0 no chasing enemies, 1 standard, 2 intensified
    std::optional<std::vector<std::string>> ItemSbloccati;  // unlocked art items, each once
    std::optional<std::map<int32_t, std::vector<std::string>>> ArtsByLevels;  // picked-up items by art group 0..6
    std::string Language = "ENG";
    float Sensitivity = 1.0f;
    float MusicVolume = 0.5f;  // linear 0..1
    float FxVolume = 0.5f;     // linear 0..1

    static constexpr int kArtGroups = 7;

    // The empty record: as on creation, but with empty lists and the seven art groups 0..6, each empty.
    static SaveData Empty();
    // Seven empty art groups, keys 0..6.
    static std::map<int32_t, std::vector<std::string>> EmptyArtsByLevels();

    bool operator==(const SaveData&) const = default;
};

}  // namespace game
