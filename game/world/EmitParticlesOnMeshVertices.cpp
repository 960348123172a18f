// Particles on mesh vertices.
#include "game/world/EmitParticlesOnMeshVertices.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/mesh.h"
#include "engine/scene/game_object.h"
#include "game/world/ParticleSpace.h"

namespace game {

// Moves its own object to each stored vertex in turn, emits one particle there, then recolours the
// system's particles by distance. Awake fills in a missing particle system, Start prepares the
// vertices and the matrix once, and Loop calls EmitOnVertices with a wait of loopTime between
// passes. Since both are copies taken in Start, later changes to the mesh or the object's pose do
// not shift the emission points.
void EmitParticlesOnMeshVertices::Describe(engine::TypeBuilder<EmitParticlesOnMeshVertices>& t) {
    ENGINE_FIELD(t, ps);
    ENGINE_FIELD(t, meshF);
    ENGINE_FIELD(t, childNumber);
    ENGINE_FIELD(t, loopTime);
    ENGINE_FIELD(t, sphere);
    ENGINE_FIELD(t, LerpDistance);
}

void EmitParticlesOnMeshVertices::CheckAuthoring(const EmitParticlesOnMeshVertices& e, engine::SceneCheckReport& report) {
    if (!e.ps && !e.GetComponent<engine::ParticleSystem>())
        report.Problem("ps", "a required reference is missing (no particle system on its object either)");
    report.Require(e.meshF, "meshF");
    report.Require(e.sphere, "sphere");
    if (e.LerpDistance <= 0) report.Problem("LerpDistance", "must be positive");
    if (e.loopTime <= 0) report.Problem("loopTime", "must be positive");
}

float EmitParticlesOnMeshVertices::FadeAlpha(float d, float R, float L) {
    // With R = 20 and L = 10, a distance of 15 gives t = 0.5. An L of 0 or less skips the division
    // and cuts off sharply at R.
    const float t = L > 0 ? engine::math::Clamp01((d - (R - L)) / L) : (d >= R ? 1.0f : 0.0f);
    return 1 - engine::math::SmoothStep01(t);
}

void EmitParticlesOnMeshVertices::Awake() {
    if (!ps) ps = GetComponent<engine::ParticleSystem>();
}

void EmitParticlesOnMeshVertices::Start() {
    engine::ParticleSystem* system = ps.get();
    engine::MeshFilter* filter = meshF.get();
    if (!system || !filter || !filter->mesh) {
        engine::LogWarning(engine::Str("EmitParticlesOnMeshVertices \"", gameObject().path(), "\" has ",
                                       !system ? "no particle system" : "no mesh", "; it emits nothing"));
        return;
    }
    system->emission.enabled = false;
    const float raise = engine::Time::DeltaTime();
    const float scale = filter->transform().localScale().x;
    vertices = filter->mesh->vertices;
    // The raise is added before scaling: at scale 2, a height of 1 and a raise of 0.02 give 2.04.
    for (engine::Vec3& v : vertices) v = (v + engine::Vec3(0, raise, 0)) * scale;
    verticesNr = int(vertices.size());
    matrix = transform().localToWorld();
    StartRoutine(Loop());
}

engine::Routine EmitParticlesOnMeshVertices::Loop() {
    while (true) {
        EmitOnVertices();
        co_await engine::WaitForSeconds(loopTime);
    }
}

void EmitParticlesOnMeshVertices::EmitOnVertices() {
    engine::ParticleSystem* system = ps.get();
    if (!system) return;
    for (const engine::Vec3& v : vertices) {
        // Needs the matrix saved in Start: this line moves the object, so its current matrix would
        // carry each move into the next position.
        transform().SetPosition(engine::Vec3(matrix * engine::Vec4(v, 1)));
        system->Emit(1);
    }
    const int n = system->GetParticles(particles);
    engine::SphereCollider* zone = sphere.get();
    if (!zone) return;
    const float R = zone->radius * transform().localScale().x;
    const engine::Vec3 centre = zone->transform().TransformPoint(zone->center);
    // Recolours every particle read back, including those still left from earlier passes.
    for (int i = 0; i < n; ++i) {
        engine::Particle& p = particles[size_t(i)];
        const float d = glm::distance(ParticleWorldPosition(*system, p), centre);
        p.startColor = engine::Color(1, 1, 1, FadeAlpha(d, R, LerpDistance));
    }
    system->SetParticles(particles, n);
}

}  // namespace game
