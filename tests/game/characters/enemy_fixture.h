// Scene pieces for enemy tests: enemies on kinematic bodies, grid junctions, the player carrying the
// enemy contact detector, all on the test level of the item tests.
#pragma once

#include <string>

#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/characters/EnemyNPC.h"
#include "game/characters/Waypoint.h"
#include "tests/game/support/level_fixture.h"

namespace test {

// An enemy (the level's walking flipbook) at (x, 1, z) facing heading, standing still unless given a speed; extra: more EnemyNPC fields.
inline std::string EnemyObject(const std::string& name, float x, float z, float heading, const std::string& extra = "",
                               const std::string& children = "") {
    return R"({"name": ")" + name + R"(", "tag": "NPC", "layer": "NPC", "position": [)" + std::to_string(x) + ", 1, " +
           std::to_string(z) + R"(], "rotation": [0, )" + std::to_string(heading) + R"(, 0], "components": [
        {"type": "SphereCollider", "isTrigger": true, "radius": 0.4},
        {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
        {"type": "SpriteRenderer", "sprite": "art/level0/enemy_walk.png"},
        {"type": "AnimateSpriteUV", "columns": 4, "rows": 2, "framesPerSecond": 8},
        {"type": "EnemyNPC", "speed": 0, "IgnoreMe": ["NPC", "Waypoint"],
         "Sprite": {"ref": ")" + name + R"(", "type": "SpriteRenderer"},
         "Animation": {"ref": ")" + name + R"(", "type": "AnimateSpriteUV"})" + (extra.empty() ? "" : ", " + extra) + "}]" +
           (children.empty() ? "" : R"(, "children": [)" + children + "]") + "}";
}

// A junction at (x, 1, z) with its open directions.
inline std::string JunctionObject(const std::string& name, float x, float z, bool up, bool right, bool down, bool left,
                                  const std::string& extra = "") {
    auto b = [](bool v) { return v ? "true" : "false"; };
    return R"({"name": ")" + name + R"(", "tag": "Waypoint", "layer": "Waypoint", "position": [)" + std::to_string(x) + ", 1, " +
           std::to_string(z) + R"(], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [1, 2, 1]},
        {"type": "Waypoint", "Up": )" + b(up) + R"(, "Right": )" + b(right) + R"(, "Down": )" + b(down) + R"(, "Left": )" + b(left) +
           (extra.empty() ? "" : ", " + extra) + "}]}";
}

// The player with the contact detector (and whatever else is given).
inline std::string PlayerWithContacts(float x, float z, const std::string& more = "") {
    return PlayerObject(x, z, R"({"type": "FirstPersonDrifter"}, {"type": "NPCDeath"})" + (more.empty() ? "" : "," + more));
}

class EnemyTest : public LevelTest {
protected:
    EnemyTest() { engine::Random::InitState(20240611); }
    static game::EnemyNPC* Enemy(const std::string& name) {
        engine::GameObject* go = engine::Find(name);
        return go ? go->GetComponent<game::EnemyNPC>() : nullptr;
    }
    // Puts an object at (x, y, z) and runs a frame long enough to hold a physics step, so that the
    // move's trigger notices are delivered.
    void Place(const std::string& name, float x, float y, float z) {
        engine::Find(name)->transform().SetPosition(engine::Vec3(x, y, z));
        Step(kPlaceFrame);
    }
    static constexpr double kPlaceFrame = 1.0 / 40.0;
    static int CountRoots(const std::string& name) {
        int n = 0;
        for (engine::GameObject* go : engine::SceneManager::GetActiveScene().rootObjects())
            if (go->name() == name && !go->pendingDestroy()) ++n;
        return n;
    }
};

}  // namespace test
