// Launch helpers.
#include "launch.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/flow/GameManager.h"
#include "game/ui/Loghi.h"

namespace app {

// Drives the game from outside once it has booted, through the game manager or the scene manager.
// LaunchLevel and LaunchScene poll in Update until the game manager exists, then act once and stay
// idle behind done_. DemoDirector instead runs one coroutine that alternates between waiting for a
// scene to become active and asking the game manager for the next move.
const char* ActiveSceneName() { return engine::SceneManager::GetActiveScene().name().c_str(); }

void LaunchLevel::Update() {
    if (done_) return;
    game::GameManager* gm = game::GameManager::Instance();
    if (!gm) return;
    // Set before the load is requested: main keeps this component alive across loads, so Update
    // goes on being called and would otherwise request the level again.
    done_ = true;
    if (auto* logo = engine::FindObjectOfType<game::Loghi>()) engine::DestroyImmediate(&logo->gameObject());
    engine::Log(engine::Str("Starting in level ", level));
    gm->LoadLevel(level);
}

void LaunchScene::Update() {
    if (done_ || !game::GameManager::Instance()) return;
    done_ = true;
    if (auto* logo = engine::FindObjectOfType<game::Loghi>()) engine::DestroyImmediate(&logo->gameObject());
    engine::Log(engine::Str("Starting in scene \"", scene, "\""));
    engine::SceneManager::LoadScene(scene);
}

void DemoDirector::Start() { StartRoutine(Tour()); }

namespace {
bool InScene(const char* name) { return engine::SceneManager::GetActiveScene().name() == name; }

// Looks through the active scene's root objects alone, not their children, and gives null when
// none has the name.
engine::GameObject* FindRootIncludingInactive(const char* name) {
    for (engine::GameObject* go : engine::SceneManager::GetActiveScene().rootObjects())
        if (go->name() == name) return go;
    return nullptr;
}
}  // namespace

// Each leg first waits for the scene's name, so the steps after it act on the new scene and not on
// the one being left.
engine::Routine DemoDirector::Tour() {
    using engine::Log;
    using engine::Str;
    co_await engine::WaitUntil([] { return InScene("Home"); });
    Log(Str("[demo] home reached at ", engine::Time::GameTime(), " s; starting level 0"));
    co_await engine::WaitForSeconds(1);
    game::GameManager::Instance()->LoadLevel(0);

    co_await engine::WaitUntil([] { return InScene("Level0"); });
    Log(Str("[demo] in level 0 at ", engine::Time::GameTime(), " s"));
    co_await engine::WaitForSeconds(3);
    if (engine::GameObject* end = FindRootIncludingInactive("LevelEnd")) {
        Log("[demo] reaching the end of level 0");
        end->SetActive(true);  // its LoadNextLevel ends the level and loads the next
    }

    co_await engine::WaitUntil([] { return InScene("Level1"); });
    Log(Str("[demo] in level 1 at ", engine::Time::GameTime(), " s"));
    co_await engine::WaitForSeconds(2);
    Log("[demo] pausing");
    game::GameManager::Instance()->DoPause();
    // Counted in real seconds, so the wait ends even while the pause holds game time.
    co_await engine::WaitForRealSeconds(1);
    Log("[demo] resuming");
    game::GameManager::Instance()->UnPause();
    co_await engine::WaitForSeconds(2);
    Log("[demo] going home");
    game::GameManager::Instance()->LoadHome();

    co_await engine::WaitUntil([] { return InScene("Home"); });
    Log(Str("[demo] home again at ", engine::Time::GameTime(), " s; done"));
    // Asks the main loop to stop; it tests quitRequested before starting another frame.
    engine::Engine::Current().Quit();
}

}  // namespace app
