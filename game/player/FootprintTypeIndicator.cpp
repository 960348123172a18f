// FootprintTypeIndicator: the systems' start colour inside and outside.
#include "game/player/FootprintTypeIndicator.h"

#include "engine/scene/game_object.h"
#include "game/player/Footprints.h"

namespace game {

namespace {
// Used only to find the footprint systems; the trigger tests go by desiredTag, which can differ.
constexpr const char* kFootprintPlayerTag = "Player";
}

void FootprintTypeIndicator::Describe(engine::TypeBuilder<FootprintTypeIndicator>& t) {
    ENGINE_FIELD(t, desiredTag);
    ENGINE_FIELD(t, insideColor);
    ENGINE_FIELD(t, outsideColor);
    ENGINE_FIELD(t, ps);
    ENGINE_FIELD(t, GetOutsideColorFromSystem);
}

// The list is filled before the colour is read, because the outside colour may come from a system
// found here. Systems already listed are kept and the player is not searched for.
void FootprintTypeIndicator::Start() {
    if (ps.empty())
        if (engine::GameObject* player = engine::FindWithTag(kFootprintPlayerTag))
            if (auto* footprints = player->GetComponent<Footprints>()) ps = footprints->FootprintsParticles;
    // Only the first system is sampled, and on exit every system gets its colour. If the list or
    // its first reference is empty, the authored outsideColor stays.
    if (GetOutsideColorFromSystem && !ps.empty())
        if (engine::ParticleSystem* first = ps.front().get()) outsideColor = first->main.startColor.color;
}

void FootprintTypeIndicator::SetColor(const engine::Color& c) {
    // References that no longer resolve are skipped, so the remaining systems still change.
    for (auto& system : ps)
        if (engine::ParticleSystem* s = system.get()) s->main.startColor = c;
}

void FootprintTypeIndicator::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag(desiredTag)) SetColor(insideColor);
}

void FootprintTypeIndicator::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag(desiredTag)) SetColor(outsideColor);
}

}  // namespace game
