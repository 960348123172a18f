// World tests: scenes with a player (a kinematic body tagged and layered "Player") and a main camera,
// stepped in frames of 1/40 s, each holding at least one physics step, so a moved player is seen by the
// triggers within the frame.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "tests/game/support/game_fixture.h"

namespace test {

class WorldTest : public GameTest {
protected:
    static constexpr double kFrame = 1.0 / 40;

    // Loads the objects (JSON array members) with the player at playerAt and a main camera.
    void LoadWorld(const std::string& objects, engine::Vec3 playerAt = {30, 0, 0}, const std::string& playerExtra = "") {
        std::string json = R"({"objects": [)" + objects + (objects.empty() ? "" : ",") +
                           R"({"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "backgroundColor": [0, 0, 1, 1]}]},
             {"name": "Player", "tag": "Player", "layer": "Player", "position": )" + Vec(playerAt) + R"(, "components": [
                {"type": "SphereCollider", "radius": 0.5}, {"type": "Rigidbody", "isKinematic": true, "useGravity": false})" +
                           playerExtra + "]}]}";
        LoadSceneText("WorldTestScene", json);
        player = engine::Find("Player");
    }
    // Moves the player and runs one frame, in which the triggers see it.
    void MovePlayer(engine::Vec3 to, int frames = 1) {
        player->transform().SetPosition(to);
        Step(kFrame, frames);
    }
    static std::string Vec(engine::Vec3 v) {
        return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
    }
    // A trigger sphere object at the origin with the given components (JSON members).
    static std::string Sphere(const std::string& name, float radius, const std::string& components, const std::string& more = "") {
        return R"({"name": ")" + name + R"(", )" + more + R"("components": [{"type": "SphereCollider", "isTrigger": true, "radius": )" +
               std::to_string(radius) + "}, " + components + "]}";
    }

    engine::GameObject* player = nullptr;
};

}  // namespace test
