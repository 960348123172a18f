// The empty save record.
#include "game/persistence/SaveData.h"

namespace game {

// Fills in the parts a default-constructed record leaves absent; the map's operator[] alone
// creates each group's empty list, so no value is assigned.
std::map<int32_t, std::vector<std::string>> SaveData::EmptyArtsByLevels() {
    std::map<int32_t, std::vector<std::string>> groups;
    for (int32_t g = 0; g < kArtGroups; ++g) groups[g];
    return groups;
}

SaveData SaveData::Empty() {
    SaveData data;
    data.LivelliVisti.emplace();
    data.ItemSbloccati.emplace();
    data.ArtsByLevels = EmptyArtsByLevels();
    return data;
}

}  // namespace game
