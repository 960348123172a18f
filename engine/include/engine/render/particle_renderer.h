// The particle renderer: draws a system's live particles as camera-facing quads in one instanced draw.
//
// The particle simulation hands its live particles over through ParticleSource; the renderer takes the
// first component on its object that implements it (or one set with SetSource).
#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

// One live particle as the renderer sees it.
struct ParticleInstance {
    Vec3 position{0, 0, 0};  // world space
    float size = 1;          // world units, the quad's side
    float rotation = 0;      // degrees about the view axis
    Color color = Color::White();
};

class ParticleSource {
public:
    virtual ~ParticleSource() = default;
    // The live particles; the pointer stays valid until the system next changes.
    virtual const ParticleInstance* LiveParticles(size_t& count) const = 0;
};

class ParticleRenderer : public Renderer {
public:
    // Largest particle on screen as a fraction of the viewport's height.
    float maxParticleSize = 0.5f;
    // Mirrors every particle's picture along its x (flip.x) or y (flip.y) when 0.5 or more; z is unused.
    Vec3 flip{0, 0, 0};
    // Particles are drawn as quads facing the camera; the only mode there is.
    enum class RenderMode { Billboard = 0 };
    RenderMode renderMode = RenderMode::Billboard;

    ParticleRenderer();
    Bounds bounds() const override;
    static void Describe(TypeBuilder<ParticleRenderer>& t);

    // Draws from source instead of the first ParticleSource on the object (null: back to that).
    void SetSource(ParticleSource* source) { source_ = source; }
    ParticleSource* source() const;

    // Internal: the box around the particles drawn last.
    Bounds lastBounds_;

protected:
    std::shared_ptr<Material> DefaultMaterial() const override;

private:
    Ref<ParticleSource> source_;
};

// A plain buffer of particles that code fills itself (tools, tests, simple effects).
class ParticleBuffer : public Component, public ParticleSource {
public:
    std::vector<ParticleInstance> particles;
    const ParticleInstance* LiveParticles(size_t& count) const override {
        count = particles.size();
        return particles.data();
    }
};

}  // namespace engine
