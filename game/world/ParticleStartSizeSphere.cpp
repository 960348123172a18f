// ParticleStartSizeSphere: the character's distance at entry and the rounded size blend.
#include "game/world/ParticleStartSizeSphere.h"

#include "engine/core/log.h"
#include "engine/scene/layers.h"
#include "game/world/Util.h"

namespace game {

// Fades a particle system's start size between a near and a far value, using the distance a parent
// character measures. Awake gathers the character, the original size and the player's layer;
// OnStart may then swap the two sizes, and Write blends them. That order matters, because OnStart
// and Write both replace the start size Awake reads.
void ParticleStartSizeSphere::Awake() {
    _omino = GetComponentInParent<IPlayerDistance>();
    if (engine::ParticleSystem* p = ps.get()) InitialSize = p->main.startSize.Max();
    _playerlayer = engine::LayerMask::NameToLayer("Player");
}

void ParticleStartSizeSphere::OnStart() {
    if (!TargetSizeAsInitialSize) return;
    // Applied before the swap, while TargetSize still holds the authored value; afterwards that
    // value sits in InitialSize as the far end.
    if (engine::ParticleSystem* p = ps.get()) p->main.startSize = engine::MinMaxCurve(TargetSize);
    std::swap(TargetSize, InitialSize);
}

bool ParticleStartSizeSphere::Capture() {
    if (_omino && ps) return true;
    engine::LogError(engine::Str("ParticleStartSizeSphere on \"", gameObject().path(),
                                 "\": needs ps and a character measuring the player distance above it"));
    return false;
}

float ParticleStartSizeSphere::EntryInitialDistance(float) const {
    IPlayerDistance* o = _omino.get();
    // A character measuring 12 with a Difference of 4 gives 8; the distance argument plays no
    // part.
    return (o ? o->PlayerDistance() : 0.0f) - Difference;
}

void ParticleStartSizeSphere::Write(float factor) {
    // Factor 0 gives TargetSize and factor 1 InitialSize, each rounded to 2 decimals.
    UpdateSize = float(Util::Round(engine::math::Lerp(TargetSize, InitialSize, factor), 2));
    if (engine::ParticleSystem* p = ps.get()) p->main.startSize = engine::MinMaxCurve(UpdateSize);
}

void ParticleStartSizeSphere::CheckAuthoring(const ParticleStartSizeSphere& s, engine::SceneCheckReport& report) {
    report.Require(s.ps, "ps");
}

void ParticleStartSizeSphere::Describe(engine::TypeBuilder<ParticleStartSizeSphere>& t) {
    ENGINE_FIELD(t, ps);
    ENGINE_FIELD(t, TargetSize);
    ENGINE_FIELD(t, InitialSize);
    ENGINE_FIELD(t, TargetSizeAsInitialSize);
    ENGINE_FIELD(t, UpdateSize);
    ENGINE_FIELD(t, _omino);
    ENGINE_FIELD(t, _playerlayer);
}

}  // namespace game
