// FootstepSounds: the walking time and the step loop.
#include "game/player/FootstepSounds.h"

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_player.h"
#include "engine/physics/character_controller.h"
#include "engine/scene/game_object.h"
#include "game/flow/G.h"
#include "game/player/PlayerInput.h"

namespace game {

// Plays footsteps through two parts that meet in isPlayerWalking. Update adds up the seconds of
// unbroken walking and drops them to zero when the input or the speed fails, while StepLoop, a
// routine launched in Start, reads that time to decide when a foot lands. Step then finds the
// clips through StepSounds and groundType, which FootstepTypeIndicator sets from outside.
void FootstepSounds::Describe(engine::TypeBuilder<FootstepSounds>& t) {
    ENGINE_FIELD(t, stepSound1);
    ENGINE_FIELD(t, stepSound2);
    ENGINE_FIELD(t, stepSound3);
    ENGINE_FIELD(t, footSource1);
    ENGINE_FIELD(t, footSource2);
    ENGINE_FIELD(t, delayBeforeSteps);
    ENGINE_FIELD(t, delayBetweenSteps);
    ENGINE_FIELD(t, groundType);
    ENGINE_FIELD(t, isPlayerWalking);
    ENGINE_FIELD(t, footAudioVolume);
    ENGINE_FIELD(t, footAudioRandomness);
    ENGINE_FIELD(t, soundEffectPitchRandomness);
    ENGINE_FIELD(t, MinSpeed);
}

float FootstepSounds::Speed() const {
    auto* cc = GetComponent<engine::CharacterController>();
    return cc ? glm::length(cc->velocity()) : 0.0f;
}

const std::vector<std::shared_ptr<engine::AudioClip>>* FootstepSounds::StepSounds(int type) const {
    switch (type) {
        case 1: return &stepSound1;
        case 2: return &stepSound2;
        case 3: return &stepSound3;
        default: return nullptr;
    }
}

void FootstepSounds::Update() {
    // The named movement buttons are held by keys only; a stick or the touch pad moves through the game
    // input player's movement actions, and those steps must be heard too.
    const engine::InputPlayer* player = G::PlayerGame();
    const bool held = engine::Input::GetButton("Horizontal") || engine::Input::GetButton("Vertical") ||
                      (player && (player->GetAxis(player_input::kMoveHorizontal) != 0 ||
                                  player->GetAxis(player_input::kMoveVertical) != 0));
    // Input alone is not enough: pushing against a wall gives no speed, and one such frame
    // restarts the count.
    if (held && Speed() > MinSpeed) isPlayerWalking += engine::Time::DeltaTime();
    else isPlayerWalking = 0;
}

void FootstepSounds::Start() {
    if (enabled()) StartRoutine(StepLoop());
}

void FootstepSounds::Step(engine::AudioSource* source) {
    // Tested again here because the body may have stopped during the wait before the step.
    if (!source || Speed() <= MinSpeed) return;
    const auto* set = StepSounds(groundType);
    const auto* clip = set ? random_.Pick(*set) : nullptr;
    if (!clip) return;
    // With the defaults the volume falls between 0.3 and 0.5 and the pitch between 0.95 and 1.05.
    source->volume = random_.Range(footAudioVolume - footAudioRandomness, footAudioVolume + footAudioRandomness);
    source->pitch = random_.Range(1 - soundEffectPitchRandomness, 1 + soundEffectPitchRandomness);
    source->PlayOneShot(*clip);
}

engine::Routine FootstepSounds::StepLoop() {
    for (;;) {
        if (!(isPlayerWalking >= 0.01f && ValidGround())) {
            co_await engine::NextFrame();
            continue;
        }
        co_await engine::WaitForSeconds(delayBeforeSteps);
        Step(footSource1.get());
        if (isPlayerWalking == 0) {
            co_await engine::NextFrame();
            continue;
        }
        // Under 0.45 s of walking the first foot repeats: from a standstill it sounds at about
        // 0.2, 0.4 and 0.6 s, then the second foot at 1.25 s and the first again at 1.9 s. Going
        // straight back cannot spin, since both ways through the top of the loop await.
        if (!(isPlayerWalking >= delayBetweenSteps && ValidGround())) continue;
        co_await engine::WaitForSeconds(delayBetweenSteps + delayBeforeSteps);
        Step(footSource2.get());
        co_await engine::WaitForSeconds(delayBetweenSteps);
        if (isPlayerWalking == 0) co_await engine::NextFrame();
    }
}

}  // namespace game
