// Renderers: material instances, the list of enabled renderers, visibility; mesh filters and renderers.
#include "engine/render/renderer.h"

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "src/render/render_internal.h"

namespace engine {
namespace {
// Tracks the enabled renderers, gives a renderer its own material copies when they are first asked
// for, and answers whether it can be seen. OnEnable and OnDisable keep the list and listIndex_ in
// step, so removal needs no search but does not preserve order. The frame counter and drawing
// flag, set through render_lists, decide how isVisible finds its answer.
std::vector<Renderer*>& List() {
    static std::vector<Renderer*> list;
    return list;
}
uint64_t g_frame = 0;
bool g_drawing = false;
}  // namespace

namespace render_lists {
const std::vector<Renderer*>& Renderers() { return List(); }
uint64_t CurrentFrame() { return g_frame; }
void AdvanceFrame() { ++g_frame; }
void SetDrawing(bool drawing) { g_drawing = drawing; }
bool Drawing() { return g_drawing; }
}  // namespace render_lists

Renderer::~Renderer() {
    // An index of ~size_t(0) means "not in the list"; a renderer destroyed while listed would
    // leave a dangling pointer behind.
    if (listIndex_ != ~size_t(0)) OnDisable();
}

void Renderer::OnEnable() {
    if (listIndex_ != ~size_t(0)) return;
    listIndex_ = List().size();
    List().push_back(this);
}

void Renderer::OnDisable() {
    if (listIndex_ == ~size_t(0)) return;
    auto& list = List();
    Renderer* last = list.back();
    // The last entry fills the gap: removing A from {A, B, C} leaves {C, B} and C gets index 0. If
    // this renderer is itself last, the next line rewrites its own index, so the reset has to come
    // at the end.
    list[listIndex_] = last;
    last->listIndex_ = listIndex_;
    list.pop_back();
    listIndex_ = ~size_t(0);
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    // New materials count as shared again, so the next material() call copies before handing one
    // out.
    instanced_.assign(materials_.size(), false);
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) materials_.resize(1);
    materials_[0] = std::move(material);
    instanced_.resize(materials_.size(), false);
    instanced_[0] = false;
}

// Can leave materials_ empty when there is no default material, which is why callers test for that
// afterwards.
void Renderer::EnsureMaterials() const {
    if (materials_.empty())
        if (auto d = DefaultMaterial()) materials_.push_back(std::move(d));
    instanced_.resize(materials_.size(), false);
}

Material* Renderer::material() {
    EnsureMaterials();
    if (materials_.empty() || !materials_[0]) return nullptr;
    // The first call swaps the shared material for a private copy, so edits do not reach other
    // renderers using it; later calls return the same copy.
    if (!instanced_[0]) {
        auto copy = std::make_shared<Material>(*materials_[0]);
        copy->SetName(materials_[0]->name() + " (Instance)");
        materials_[0] = std::move(copy);
        instanced_[0] = true;
    }
    return materials_[0].get();
}

void Renderer::SetMaterial(const Material& m) {
    EnsureMaterials();
    // Copied before the slot is overwritten, so m may be the very material the slot holds now.
    auto copy = std::make_shared<Material>(m);
    copy->SetName(m.name() + " (Instance)");
    if (materials_.empty()) materials_.resize(1);
    instanced_.resize(materials_.size(), false);
    materials_[0] = std::move(copy);
    instanced_[0] = true;
}

std::vector<Material*> Renderer::materials() {
    EnsureMaterials();
    std::vector<Material*> out;
    for (size_t i = 0; i < materials_.size(); ++i) {
        // Empty slots stay in the result as null, so its indices match the material slots.
        if (!materials_[i]) {
            out.push_back(nullptr);
            continue;
        }
        if (!instanced_[i]) {
            auto copy = std::make_shared<Material>(*materials_[i]);
            copy->SetName(materials_[i]->name() + " (Instance)");
            materials_[i] = std::move(copy);
            instanced_[i] = true;
        }
        out.push_back(materials_[i].get());
    }
    return out;
}

bool Renderer::hasInstance(size_t index) const { return index < instanced_.size() && instanced_[index]; }

bool Renderer::isVisible() const {
    if (g_drawing && g_frame > 0) return visibleFrame_ == g_frame && isActiveAndEnabled();
    // Nothing draws: ask the cameras.
    if (!isActiveAndEnabled()) return false;
    Bounds b = bounds();
    // The layer number selects a bit of the mask: layer 3 with mask 8 gives 8 >> 3 = 1, so that
    // camera counts.
    for (Camera* c : Camera::allCameras())
        if ((c->cullingMask >> gameObject().layer()) & 1u && c->IsVisible(b)) return true;
    return false;
}

void MeshFilter::Describe(TypeBuilder<MeshFilter>& t) { ENGINE_FIELD(t, mesh); }

MeshFilter* MeshRenderer::filter() const {
    MeshFilter* f = filter_.get();
    // The cached filter is used only while it sits on this same object; otherwise it is looked up
    // again.
    if (!f || &f->gameObject() != &gameObject()) {
        f = GetComponent<MeshFilter>();
        filter_ = f;
    }
    return f;
}

Bounds MeshRenderer::bounds() const {
    MeshFilter* f = filter();
    if (!f || !f->mesh) return {transform().position(), Vec3(0)};
    return f->mesh->bounds().Transformed(transform().localToWorld());
}

}  // namespace engine
