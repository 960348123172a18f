// The fall below the level: back to the start, with the camera's fade-in when there is one.
#include "game/flow/CheckIfBelowLevel.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "game/flow/CameraFadeOnStart.h"

namespace game {

// Remembers where the object stood when it was created and compares its height with a limit on
// each update. Crossing the limit moves it back and, if wanted, replays the camera's fade.
void CheckIfBelowLevel::Describe(engine::TypeBuilder<CheckIfBelowLevel>& t) {
    ENGINE_FIELD(t, resetBelowThisY);
    ENGINE_FIELD(t, fadeInOnReset);
    ENGINE_FIELD(t, startingPosition);
    ENGINE_METHOD(t, OnBelowLevel);
}

void CheckIfBelowLevel::Awake() { startingPosition = transform().position(); }

// The comparison is strict: with the default limit, -100 stays and -100.5 resets. A start below
// the limit would reset on every update.
void CheckIfBelowLevel::Update() {
    if (transform().position().y < resetBelowThisY) OnBelowLevel();
}

void CheckIfBelowLevel::OnBelowLevel() {
    engine::Log("Player fell below level");
    // The move comes before the fade checks, so a missing camera costs just the fade.
    transform().SetPosition(startingPosition);
    if (!fadeInOnReset) return;
    engine::GameObject* camera = engine::Find("Main Camera");
    CameraFadeOnStart* fade = camera ? camera->GetComponent<CameraFadeOnStart>() : nullptr;
    if (fade) fade->Fade();
    else engine::LogWarning("CheckIfBelowLevel couldn't find a CameraFadeOnStart on the main camera");
}

}  // namespace game
