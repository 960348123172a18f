// PlaySoundOnPlayerMovement: movement inside the prop plays its clips.
#include "game/player/PlaySoundOnPlayerMovement.h"

namespace game {

namespace {
// Detects movement by comparing the player's position with the last one seen. The trigger
// callbacks keep playerInside, and Update does nothing until it is set and a player is known; then
// a change of position starts a random clip on the source if none is playing. The entering object
// is matched by name, not by tag.
constexpr const char* kMovingPlayerName = "Player";
}

void PlaySoundOnPlayerMovement::Describe(engine::TypeBuilder<PlaySoundOnPlayerMovement>& t) {
    ENGINE_FIELD(t, clips);
    ENGINE_FIELD(t, player);
    ENGINE_FIELD(t, playerInside);
    ENGINE_FIELD(t, playerPrevPos);
}

void PlaySoundOnPlayerMovement::Awake() {
    if (!player) player = engine::Find(kMovingPlayerName);
    source_ = GetComponent<engine::AudioSource>();
    if (engine::AudioSource* s = source_.get()) {
        s->loop = false;
        s->playOnAwake = false;
    }
    // Seeds the comparison so that a player standing still does not count as having moved from the
    // origin.
    if (player) playerPrevPos = player->transform().position();
}

void PlaySoundOnPlayerMovement::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().name() != kMovingPlayerName) return;
    playerInside = true;
    // The player may load after the prop: take it from the first entry.
    if (!player) {
        player = &other.gameObject();
        playerPrevPos = player->transform().position();
    }
}

void PlaySoundOnPlayerMovement::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject().name() == kMovingPlayerName) playerInside = false;
}

void PlaySoundOnPlayerMovement::Update() {
    if (!playerInside || !player) return;
    const engine::Vec3 p = player->transform().position();
    if (p == playerPrevPos) return;
    // Stored before the source is tested, so movement during a clip does not trigger another one
    // after the player stops.
    playerPrevPos = p;
    engine::AudioSource* s = source_.get();
    if (!s || s->isPlaying()) return;
    if (const auto* clip = random_.Pick(clips)) {
        s->clip = *clip;
        s->Play();
    }
}

}  // namespace game
