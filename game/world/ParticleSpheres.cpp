// Distance spheres over particle emission and start size.
#include "game/world/ParticleSpheres.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/layers.h"
#include "game/world/EmissionRate.h"
#include "game/world/Util.h"

namespace game {

// Blends particle settings by a factor that distance spheres hand to Write: ParticleLerpSphere
// trades emission between two systems, ParticleStartSizeSphere changes one system's start size.
// Both record the system's original value before their first Write, because Write overwrites the
// place it was read from. Both also use Capture to refuse, with a logged error, when something
// they need is missing.
void ParticleLerpSphere::OnStart() {
    if (engine::ParticleSystem* f = Foresta.get()) {
        FullRate = EmissionRate(*f);
        EndRate = std::floor(FullRate / 10);
    }
}

bool ParticleLerpSphere::Capture() {
    if (Foresta && ForestaTemp) return true;
    engine::LogError(engine::Str("ParticleLerpSphere on \"", gameObject().path(), "\": needs Foresta and ForestaTemp"));
    return false;
}

void ParticleLerpSphere::Write(float factor) {
    // The two blends run in opposite directions, so the rates always add up to FullRate + EndRate:
    // limits 4 and 40 at factor 0.5 give 22 each.
    UpdateFloatForesta = engine::math::Lerp(EndRate, FullRate, factor);
    UpdateFloatForestaTemp = engine::math::Lerp(FullRate, EndRate, factor);
    if (engine::ParticleSystem* f = Foresta.get()) SetEmissionRate(*f, UpdateFloatForesta);
    if (engine::ParticleSystem* f = ForestaTemp.get()) SetEmissionRate(*f, UpdateFloatForestaTemp);
}

void ParticleLerpSphere::CheckAuthoring(const ParticleLerpSphere& s, engine::SceneCheckReport& report) {
    report.Require(s.Foresta, "Foresta");
    report.Require(s.ForestaTemp, "ForestaTemp");
}

void ParticleLerpSphere::Describe(engine::TypeBuilder<ParticleLerpSphere>& t) {
    ENGINE_FIELD(t, Foresta);
    ENGINE_FIELD(t, ForestaTemp);
    ENGINE_FIELD(t, FullRate);
    ENGINE_FIELD(t, EndRate);
    ENGINE_FIELD(t, UpdateFloatForesta);
    ENGINE_FIELD(t, UpdateFloatForestaTemp);
}

void ParticleStartSizeSphere::Awake() {
    _omino = GetComponentInParent<IPlayerDistance>();
    // Only the upper end of the authored size is kept; Write later replaces the whole curve with a
    // single number.
    if (engine::ParticleSystem* p = ps.get()) InitialSize = p->main.startSize.Max();
    _playerlayer = engine::LayerMask::NameToLayer("Player");
}

// Optionally reverses the fade: the system takes TargetSize at once and the original size becomes
// the near value. With TargetSize 1 and an original 3, the swap leaves 3 near and 1 far.
// InitialSize must already hold the original, which Awake sees to.
void ParticleStartSizeSphere::OnStart() {
    if (!TargetSizeAsInitialSize) return;
    if (engine::ParticleSystem* p = ps.get()) p->main.startSize = engine::MinMaxCurve(TargetSize);
    std::swap(TargetSize, InitialSize);
}

bool ParticleStartSizeSphere::Capture() {
    // _omino comes from the parents at run time, so this test covers it, while CheckAuthoring
    // requires just ps.
    if (_omino && ps) return true;
    engine::LogError(engine::Str("ParticleStartSizeSphere on \"", gameObject().path(), "\": needs ps and a character measuring the player distance above it"));
    return false;
}

// Ignores the distance passed in and uses the character's own measure of the player; without a
// character the result is -Difference.
float ParticleStartSizeSphere::EntryInitialDistance(float) const {
    IPlayerDistance* o = _omino.get();
    return (o ? o->PlayerDistance() : 0.0f) - Difference;
}

void ParticleStartSizeSphere::Write(float factor) {
    // Sizes move in steps of 0.01: a blend from 1 to 3 at factor 0.333 is 1.666 and becomes 1.67.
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
