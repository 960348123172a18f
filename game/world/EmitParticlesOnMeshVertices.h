// Emits one particle on every vertex of a mesh, at once and again every loopTime seconds; each
// emission fades the particles by their distance to a sphere's centre: opaque within R − L, clear from R.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/particles/particle.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_check.h"

namespace game {

class EmitParticlesOnMeshVertices : public engine::Behaviour {
public:
    engine::Ref<engine::ParticleSystem> ps;      // its own when not set
    engine::Ref<engine::MeshFilter> meshF;       // whose vertices are used
    int childNumber = 0;                         // kept for scene files; unused
    int verticesNr = 0;
    float loopTime = 600;                        // seconds between emissions
    std::vector<engine::Vec3> vertices;          // raised and scaled copies of the mesh's vertices
    engine::Mat4 matrix{1};                      // this object's local-to-world matrix at start
    std::vector<engine::Particle> particles;
    engine::Ref<engine::SphereCollider> sphere;  // marks the fade zone
    float LerpDistance = 10;                     // L: the width of the fade

    // The alpha of a particle at distance d from the sphere's centre, for outer radius R and fade width L.
    static float FadeAlpha(float d, float R, float L);

    static void Describe(engine::TypeBuilder<EmitParticlesOnMeshVertices>& t);
    static void CheckAuthoring(const EmitParticlesOnMeshVertices& e, engine::SceneCheckReport& report);

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine Loop();
    void EmitOnVertices();
};

}  // namespace game
