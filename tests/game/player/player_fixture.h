// Player tests: the game's modules with scripted input, the controller manager, and scenes built around
// the player template.
#pragma once

#include <string>

#include "engine/input/input.h"
#include "engine/input/input_module.h"
#include "engine/input/scripted_input.h"
#include "engine/scene/game_object.h"
#include "game/flow/Platform.h"
#include "game/input/ControllerManager.h"
#include "tests/game/support/game_fixture.h"

namespace test {

class PlayerTest : public GameTest {
protected:
    explicit PlayerTest(game::Platform platform = game::Platform::Default) {
        game::SetCurrentPlatform(platform);
        engine::GameObject* go = engine::CreateGameObject("ControllerManager");
        go->AddComponent<game::ControllerManager>();
        cm = game::ControllerManager::Instance();
        cm->ActivateInputs();
    }
    ~PlayerTest() override { game::SetCurrentPlatform(game::Platform::Default); }

    engine::ScriptedInputBackend& in() { return *engine_->Get<engine::InputModule>()->scripted(); }

    // Loads a scene of the given objects (JSON array members) with the player template at position;
    // playerComponents are component entries overriding the template's (JSON array members).
    engine::GameObject* LoadWithPlayer(const std::string& objects, const std::string& position, const std::string& playerComponents = "") {
        std::string json = R"({"objects": [)" + objects + (objects.empty() ? "" : ",") +
                           R"({"template": "prefabs/player.json", "name": "Player", "position": )" + position +
                           R"(, "components": [)" + playerComponents + "]}]}";
        LoadSceneText("PlayerTestScene", json);
        return engine::Find("Player");
    }

    game::ControllerManager* cm = nullptr;
};

// A floor 100 × 100 whose top is at y = 0.
inline const char* kFloor = R"({"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [100, 1, 100]}]})";

}  // namespace test
