// A full save record for the persistence tests: 51 unlocked items, seven full art groups.
#pragma once

#include <string>

#include "game/persistence/SaveData.h"

namespace persistence_test {

inline game::SaveData FullRecord() {
    static const char* groups[] = {"Sfondo", "Nebbia", "BiancoNero", "Deserto", "Carboncino", "Cartoncino", "Giungla"};
    game::SaveData d;
    d.LivelliVisti = std::vector<int32_t>{0, 3, 1, 2, 6, 5, 4};  // order matters: not sorted on purpose
    d.LastLevel = 5;
    d.GameMode = 2;
    d.ItemSbloccati.emplace();
    d.ArtsByLevels = game::SaveData::EmptyArtsByLevels();
    for (int i = 0; i < 51; ++i) {
        int g = i % 7;
        std::string name = std::string(groups[g]) + "_" + std::to_string(50 - i);
        if (i == 7) name = "Citt\xc3\xa0 \"vecchia\" \\ 1";  // escapes and UTF-8 survive
        d.ItemSbloccati->push_back(name);
        (*d.ArtsByLevels)[g].push_back(name);
    }
    d.Language = "ITA";
    d.Sensitivity = 0.1f;
    d.MusicVolume = 0.73f;
    d.FxVolume = 1e-7f;
    return d;
}

}  // namespace persistence_test
