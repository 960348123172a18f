// The forest that walks with the player.
#include "game/world/ForestaBillboard.h"

#include "engine/core/random.h"
#include "game/world/PlayerBillboards.h"
#include "game/world/TimedBlend.h"

namespace game {

// Moves a forest object between two parents: this object, which keeps turning about the vertical
// axis to face the player, and the player itself while inside the trigger. Awake measures the
// forest's height and sets the first parent before it starts the turning routine. The trigger
// handlers stop and restart that routine by name as they swap the parent.
void ForestaBillboard::Describe(engine::TypeBuilder<ForestaBillboard>& b) {
    ENGINE_FIELD(b, Foresta);
    ENGINE_FIELD(b, Player);
    ENGINE_FIELD(b, PlayerContainer);
    ENGINE_FIELD(b, ForestaY);
}

void ForestaBillboard::FacePlayer() {
    if (engine::GameObject* p = Player.get())
        transform().SetEulerAngles({0, YawTowards(transform().position(), p->transform().position()), 0});
}

void ForestaBillboard::Awake() {
    engine::GameObject* forest = Foresta.get();
    engine::GameObject* player = Player.get();
    if (!forest || !player) {
        LogMissingTarget(*this, "ForestaBillboard", !forest ? "Foresta" : "Player");
        return;
    }
    // A passing parent, used only to read the forest's height in the player's local space;
    // OnTriggerEnter needs that value later.
    forest->transform().SetParent(&player->transform(), true);
    ForestaY = forest->transform().localPosition().y;
    // Attached, turned and released, the container swings round this object by a random whole
    // number of degrees and keeps its distance.
    if (engine::GameObject* container = PlayerContainer.get()) {
        container->transform().SetParent(&transform(), true);
        transform().Rotate({0, float(engine::Random::Range(0, 360)), 0});
        container->transform().SetParent(nullptr, true);
    }
    FacePlayer();
    // Attached only after this object's turns above, so the forest does not inherit them.
    forest->transform().SetParent(&transform(), true);
    StartRoutine(Rotate(), "Rotate");
}

engine::Routine ForestaBillboard::Rotate() {
    while (true) {
        FacePlayer();
        co_await engine::WaitForSeconds(1);
        co_await engine::NextFrame();
    }
}

void ForestaBillboard::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    // The name must match the one given to StartRoutine.
    StopRoutine("Rotate");
    engine::GameObject* forest = Foresta.get();
    engine::GameObject* player = Player.get();
    if (!forest || !player) return;
    forest->transform().SetParent(&player->transform(), true);
    // Zero x and z centre the forest on the player; only the measured height is kept.
    forest->transform().SetLocalPosition({0, ForestaY, 0});
}

void ForestaBillboard::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    StartRoutine(Rotate(), "Rotate");
    if (engine::GameObject* forest = Foresta.get()) forest->transform().SetParent(&transform(), true);
}

}  // namespace game
