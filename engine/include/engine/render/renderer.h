// Renderers: what a camera draws. Each holds shared materials and makes its own instance of one the
// first time code asks for it to change it, so the shared material never changes.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace engine {

class Camera;

class Renderer : public Component {
public:
    ~Renderer() override;

    // The shared materials, as the scene gave them (field "materials"); sprites and particles without
    // any get the shared default one.
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const {
        EnsureMaterials();
        return materials_;
    }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    std::shared_ptr<Material> sharedMaterial() const { return sharedMaterials().empty() ? nullptr : materials_[0]; }
    void SetSharedMaterial(std::shared_ptr<Material> material);

    // The renderer's own copy of its first material, made on first call (null without materials).
    Material* material();
    // Replaces the first material by the renderer's own copy of m.
    void SetMaterial(const Material& m);
    // The renderer's own copies of all its materials, made on first call.
    std::vector<Material*> materials();
    bool hasInstance(size_t index = 0) const;

    int sortingOrder = 0;  // within a render queue, lower draws first

    // Bounds in world space.
    virtual Bounds bounds() const = 0;
    // Seen by a camera in the last frame drawn; without a render module, tested against every enabled
    // camera's view volume.
    bool isVisible() const;

    // The fields every renderer has ("materials", "sortingOrder"); each renderer's Describe calls it.
    template <class T>
    static void DescribeRenderer(TypeBuilder<T>& t) {
        ENGINE_FIELD(t, materials_);
        ENGINE_FIELD(t, sortingOrder);
    }

    // Internal: the last frame stamp in which a camera drew this renderer, and what kind it is.
    uint64_t visibleFrame_ = 0;
    enum class Kind { Mesh, Sprite, Particles, Other };
    Kind kind() const { return kind_; }

protected:
    explicit Renderer(Kind kind = Kind::Other) : kind_(kind) {}
    void OnEnable() override;
    void OnDisable() override;
    // The material drawn when none was given (sprites and particles have one).
    virtual std::shared_ptr<Material> DefaultMaterial() const { return nullptr; }

private:
    void EnsureMaterials() const;
    mutable std::vector<std::shared_ptr<Material>> materials_;
    mutable std::vector<bool> instanced_;
    size_t listIndex_ = ~size_t(0);
    Kind kind_;
};

class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh;  // the shared mesh (field "mesh")
    static void Describe(TypeBuilder<MeshFilter>& t);
};

// Draws the mesh of the MeshFilter on the same object, sub-mesh i with material i.
class MeshRenderer : public Renderer {
public:
    MeshRenderer() : Renderer(Kind::Mesh) {}
    Bounds bounds() const override;
    static void Describe(TypeBuilder<MeshRenderer>& t) { DescribeRenderer(t); }
    // The MeshFilter on the same object, or null.
    MeshFilter* filter() const;

private:
    mutable Ref<MeshFilter> filter_;
};

// Renderer lists kept by the renderers themselves (enabled renderers on active objects).
namespace render_lists {
const std::vector<Renderer*>& Renderers();
uint64_t CurrentFrame();        // stamp the render module bumps once per drawn frame (0: never drew)
}  // namespace render_lists

}  // namespace engine
