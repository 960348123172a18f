// The particle renderer's source and bounds (its drawing lives in draw.cpp).
#include "engine/render/particle_renderer.h"

#include "engine/scene/game_object.h"
#include "src/render/render_internal.h"

namespace engine {

// Connects particle drawing to the component that supplies the particles and derives the
// renderer's bounds from them. source() prefers the source set in source_ and otherwise searches
// the game object's components. bounds() asks that source for its live particles on each call and
// caches nothing.
ParticleRenderer::ParticleRenderer() : Renderer(Kind::Particles) {}

std::shared_ptr<Material> ParticleRenderer::DefaultMaterial() const { return render_defaults::ParticleMaterial(); }

void ParticleRenderer::Describe(TypeBuilder<ParticleRenderer>& t) {
    DescribeRenderer(t);
    ENGINE_FIELD(t, maxParticleSize);
    ENGINE_FIELD(t, flip);
    ENGINE_FIELD(t, renderMode);
}

ParticleSource* ParticleRenderer::source() const {
    if (ParticleSource* s = source_.get()) return s;
    // The first living component that is a ParticleSource wins.
    for (auto& c : gameObject().components())
        if (auto* s = dynamic_cast<ParticleSource*>(c.get()); s && c->alive()) return s;
    return nullptr;
}

Bounds ParticleRenderer::bounds() const {
    ParticleSource* s = source();
    if (!s) return {transform().position(), Vec3(0)};
    size_t n = 0;
    const ParticleInstance* p = s->LiveParticles(n);
    // No particles gives a box of zero size at the object's position.
    if (n == 0) return {transform().position(), Vec3(0)};
    Vec3 lo = p[0].position, hi = p[0].position;
    float big = 0;
    for (size_t i = 0; i < n; ++i) {
        lo = glm::min(lo, p[i].position);
        hi = glm::max(hi, p[i].position);
        big = std::max(big, p[i].size);
    }
    // Grows the box by half the largest size: centres at x 0 and 4 with sizes 1 and 2 give -1 to
    // 5.
    return Bounds::FromMinMax(lo - Vec3(big * 0.5f), hi + Vec3(big * 0.5f));
}

}  // namespace engine
