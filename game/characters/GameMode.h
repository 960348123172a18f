// The selected game mode and the grid's heading arithmetic, shared by the enemies and their markers.
#pragma once

#include <cmath>
#include <vector>

#include "engine/core/math.h"
#include "game/persistence/DataInterface.h"

namespace game {

// Game modes: no chasing enemies, standard, doubled enemies and harmful particle streams.
inline constexpr int kGameModeNoEnemies = 0;
inline constexpr int kGameModeStandard = 1;
inline constexpr int kGameModeDoubled = 2;

// The game mode of the save record; standard until the save data is ready.
inline int CurrentGameMode() {
    const SaveData* data = DataInterface::Data();
    return data ? data->GameMode : kGameModeStandard;
}

// The player's layer (the project's layer table fixes it).
inline constexpr int kPlayerLayer = 11;

namespace heading {
// A heading in 0..360 (360 itself becomes 0).
inline float Normalize(float degrees) {
    float h = std::fmod(degrees, 360.0f);
    if (h < 0) h += 360.0f;
    return h >= 360.0f ? 0.0f : h;
}
// Two headings that are the same direction, within half a degree (yaw read back from a rotation is
// seldom a whole number).
inline bool Same(float a, float b) { return std::fabs(engine::math::DeltaAngle(a, b)) < 0.5f; }
// The heading the enemy came from: 180 for 0, 0 for 180, otherwise 360 minus the heading.
inline float Inverse(float h) {
    if (Same(h, 0)) return 180;
    if (Same(h, 180)) return 0;
    return Normalize(360.0f - h);
}
// The headings of the open directions, in the order up (0), right (90), down (180), left (270).
inline std::vector<float> FromOpenDirections(bool up, bool right, bool down, bool left) {
    std::vector<float> out;
    if (up) out.push_back(0);
    if (right) out.push_back(90);
    if (down) out.push_back(180);
    if (left) out.push_back(270);
    return out;
}
}  // namespace heading

}  // namespace game
