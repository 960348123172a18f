// TriggerFlipParticella: entry and exit.
#include "game/world/TriggerFlipParticella.h"

#include "engine/scene/layers.h"

namespace game {

// Sets a particle renderer's flip on entry and clears it on exit for colliders on one layer. The
// layer number is resolved once here, so changing DesiredTag afterwards has no effect on the
// handlers.
void TriggerFlipParticella::Awake() { _playerLayer = engine::LayerMask::NameToLayer(DesiredTag); }

void TriggerFlipParticella::OnTriggerEnter(engine::Collider& other) {
    // Despite the field's name, the object's layer is compared, not its tag.
    if (other.gameObject().layer() != _playerLayer) return;
    if (engine::ParticleRenderer* r = ps.get()) r->flip = engine::Vec3(1, 0, 0);
    else Missing("ps");
}

void TriggerFlipParticella::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject().layer() != _playerLayer) return;
    if (engine::ParticleRenderer* r = ps.get()) r->flip = engine::Vec3(0, 0, 0);
    else Missing("ps");
}

void TriggerFlipParticella::CheckAuthoring(const TriggerFlipParticella& c, engine::SceneCheckReport& report) {
    report.Require(c.ps, "ps");
    // Repeats the lookup because _playerLayer is filled only in Awake. A negative number means
    // that the name matches no layer.
    if (engine::LayerMask::NameToLayer(c.DesiredTag) < 0) report.Problem("DesiredTag", "names no layer of the project");
}

void TriggerFlipParticella::Describe(engine::TypeBuilder<TriggerFlipParticella>& t) {
    ENGINE_FIELD(t, DesiredTag);
    ENGINE_FIELD(t, ps);
    ENGINE_FIELD(t, _playerLayer);
}

}  // namespace game
