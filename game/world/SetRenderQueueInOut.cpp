// SetRenderQueueInOut: the instance at start, entry and exit.
#include "game/world/SetRenderQueueInOut.h"

namespace game {

// Switches the render queue of a renderer's material when a tagged collider enters or leaves. Each
// access goes through material(), which start calls first, so a renderer or material that is
// absent is reported there and the trigger handlers then pass over it silently.
void SetRenderQueueInOut::Start() {
    if (!material()) Missing("TargetRenderer with a material");
}

engine::Material* SetRenderQueueInOut::material() {
    engine::Renderer* r = TargetRenderer.get();
    return r ? r->material() : nullptr;
}

void SetRenderQueueInOut::OnTriggerEnter(engine::Collider& other) {
    if (!HasTag(other, desiredTag)) return;
    if (engine::Material* m = material()) m->SetRenderQueue(InsideQueue);
}

void SetRenderQueueInOut::OnTriggerExit(engine::Collider& other) {
    if (!HasTag(other, desiredTag)) return;
    // The queue in use before entry is not saved; exit writes OutsideQueue.
    if (engine::Material* m = material()) m->SetRenderQueue(OutsideQueue);
}

void SetRenderQueueInOut::CheckAuthoring(const SetRenderQueueInOut& c, engine::SceneCheckReport& report) {
    report.Require(c.TargetRenderer, "TargetRenderer");
}

void SetRenderQueueInOut::Describe(engine::TypeBuilder<SetRenderQueueInOut>& t) {
    ENGINE_FIELD(t, desiredTag);
    ENGINE_FIELD(t, TargetRenderer);
    ENGINE_FIELD(t, InsideQueue);
    ENGINE_FIELD(t, OutsideQueue);
}

}  // namespace game
