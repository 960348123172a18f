// Scene pieces for the monster and the walkers: markers and walkers on kinematic bodies with agents, on
// the test level of the item tests (its floor carries the navigation mesh).
#pragma once

#include <string>

#include "engine/core/random.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/scene/game_object.h"
#include "tests/game/support/level_fixture.h"

namespace test {

inline std::string Num(float v) { return std::to_string(v); }

// A marker at (x, 1, z) on the "Waypoint" layer: a trigger box, with a tag and more components.
inline std::string MarkerObject(const std::string& name, float x, float z, const std::string& tag = "Waypoint",
                                const std::string& more = "") {
    return R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "layer": "Waypoint", "position": [)" + Num(x) + ", 1, " + Num(z) +
           R"(], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [1, 2, 1]})" + (more.empty() ? "" : "," + more) + "]}";
}

// A walker at (x, 1, z): a kinematic body with a small trigger sphere, an agent standing on the floor
// (speed as given), and its components (JSON members); children as given.
inline std::string WalkerObject(const std::string& name, float x, float z, const std::string& components, float speed = 6,
                                const std::string& children = "", const std::string& tag = "Untagged") {
    return R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "position": [)" + Num(x) + ", 1, " + Num(z) + R"(], "components": [
        {"type": "SphereCollider", "isTrigger": true, "radius": 0.4},
        {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
        {"type": "NavMeshAgent", "speed": )" + Num(speed) + R"(, "acceleration": 100, "angularSpeed": 720, "baseOffset": 1}, )" +
           components + "]" + (children.empty() ? "" : R"(, "children": [)" + children + "]") + "}";
}

class WandererTest : public LevelTest {
protected:
    WandererTest() { engine::Random::InitState(20240702); }
    template <class T>
    static T* Get(const std::string& path) {
        engine::GameObject* go = engine::Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    static engine::NavMeshAgent* Agent(const std::string& path) { return Get<engine::NavMeshAgent>(path); }
    // Puts an object at (x, y, z) and runs a frame holding a physics step, so the move's triggers are seen.
    void Place(const std::string& path, float x, float y, float z) {
        engine::Find(path)->transform().SetPosition(engine::Vec3(x, y, z));
        Step(1.0 / 40.0);
    }
    // Puts the walker on a marker (and a frame for the trigger), then off it again.
    void Visit(const std::string& walker, const std::string& marker) {
        const engine::Vec3 at = engine::Find(marker)->transform().position();
        Place(walker, at.x, 1, at.z);
        Place(walker, at.x + 0.1f, 1, at.z - 3);
    }
};

}  // namespace test
