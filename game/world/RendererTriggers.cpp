// Trigger volumes over renderers and materials.
#include "game/world/RendererTriggers.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace game {

// Five trigger components apply one look when a matching collider enters and another when it
// leaves. TriggerTextureSwitch matches by layer, the other four by tag. No count of the colliders
// inside is kept, so the latest matching event decides the state. Four of them switch at once,
// while TriggerMaterialPropertyLerp starts a routine that spreads the change over several frames.
void TriggerRendererOnOff::Awake() {
    if (TriggerTag.empty()) {
        // The return must follow directly, since the component is gone after this call. The
        // renderers keep their authored state.
        engine::DestroyImmediate(this);
        return;
    }
    // The outside state is set up front, so the renderers stay hidden until a first matching
    // enter.
    SetEnabledAll(renderers, false);
}

void TriggerRendererOnOff::OnTriggerEnter(engine::Collider& other) {
    if (HasTag(other, TriggerTag)) SetEnabledAll(renderers, true);
}

void TriggerRendererOnOff::OnTriggerExit(engine::Collider& other) {
    if (HasTag(other, TriggerTag)) SetEnabledAll(renderers, false);
}

void TriggerRendererOnOff::Describe(engine::TypeBuilder<TriggerRendererOnOff>& t) {
    ENGINE_FIELD(t, TriggerTag);
    ENGINE_FIELD(t, renderers);
}

// Takes the renderer from its own object, replacing whatever rend held, and reads the authored
// texture before a switch can overwrite it. Without a material it stops early and both textures
// stay as configured.
void TriggerTextureSwitch::Start() {
    rend = GetComponent<engine::MeshRenderer>();
    engine::MeshRenderer* r = rend.get();
    engine::Material* m = r ? r->material() : nullptr;
    if (!m) {
        Missing("mesh renderer with a material on its object");
        return;
    }
    // The cast gives null when the main texture is unset or is not a Texture2D, and that null then
    // stands as the authored texture.
    OriginalTexture = std::dynamic_pointer_cast<engine::Texture2D>(m->mainTexture());
    if (SetSwitchTextureAsOriginal) {
        // With A authored and B configured, the swap leaves B in OriginalTexture and A in
        // SwitchTexture. Show has to come after it, so that B is on the material before anything
        // enters.
        std::swap(OriginalTexture, SwitchTexture);
        Show(OriginalTexture);
    }
}

// Looks the material up again on each call instead of keeping a pointer from Start.
void TriggerTextureSwitch::Show(const std::shared_ptr<engine::Texture2D>& texture) {
    engine::MeshRenderer* r = rend.get();
    if (engine::Material* m = r ? r->material() : nullptr) m->SetMainTexture(texture);
    else Missing("mesh renderer with a material on its object");
}

void TriggerTextureSwitch::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().layer() == TriggerLayer) Show(SwitchTexture);
}

void TriggerTextureSwitch::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject().layer() == TriggerLayer) Show(OriginalTexture);
}

void TriggerTextureSwitch::CheckAuthoring(const TriggerTextureSwitch&, engine::SceneCheckReport& report) {
    if (!report.gameObject().GetComponent<engine::MeshRenderer>()) report.Problem("", "needs a MeshRenderer on its object");
}

void TriggerTextureSwitch::Describe(engine::TypeBuilder<TriggerTextureSwitch>& t) {
    ENGINE_FIELD(t, TriggerLayer);
    ENGINE_FIELD(t, rend);
    ENGINE_FIELD(t, OriginalTexture);
    ENGINE_FIELD(t, SwitchTexture);
    ENGINE_FIELD(t, SetSwitchTextureAsOriginal);
}

// Nothing is set at start, so the renderer keeps its authored material until the first matching
// enter or exit.
void SetMaterialInOut::OnTriggerEnter(engine::Collider& other) {
    if (!HasTag(other, desiredTag)) return;
    if (engine::Renderer* r = TargetRenderer.get()) r->SetSharedMaterial(InsideMaterial);
    else Missing("TargetRenderer");
}

void SetMaterialInOut::OnTriggerExit(engine::Collider& other) {
    if (!HasTag(other, desiredTag)) return;
    if (engine::Renderer* r = TargetRenderer.get()) r->SetSharedMaterial(OutsideMaterial);
    else Missing("TargetRenderer");
}

void SetMaterialInOut::CheckAuthoring(const SetMaterialInOut& c, engine::SceneCheckReport& report) {
    report.Require(c.TargetRenderer, "TargetRenderer");
    if (!c.InsideMaterial) report.Problem("InsideMaterial", "names no material");
    if (!c.OutsideMaterial) report.Problem("OutsideMaterial", "names no material");
}

void SetMaterialInOut::Describe(engine::TypeBuilder<SetMaterialInOut>& t) {
    ENGINE_FIELD(t, desiredTag);
    ENGINE_FIELD(t, TargetRenderer);
    ENGINE_FIELD(t, InsideMaterial);
    ENGINE_FIELD(t, OutsideMaterial);
}

void SetRenderQueueInOut::Start() {
    // This is the one report at run time: enter and exit pass over a missing material silently.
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

// Drives one fade, one step per frame. The start comes from the first renderer alone, so without a
// material there the fade ends before touching the others.
engine::Routine TriggerMaterialPropertyLerp::Fade(float endValue) {
    engine::Renderer* first = rend.empty() ? nullptr : rend[0].get();
    engine::Material* m = first ? first->material() : nullptr;
    if (!m) {
        Missing("first renderer with a material in rend");
        co_return;
    }
    // Reading the live value lets a fade that interrupts another carry on from where that one
    // stopped, without a jump. It still takes the full Seconds, however short the way left.
    startValue = m->GetFloat(FloatName);
    timePassed = 0;
    for (;;) {
        // The cap makes the last step land exactly on Seconds, so x reaches 1 and the loop can
        // end. When Seconds is 0 or less, x is 1 at once and the first pass writes endValue.
        timePassed = std::min(timePassed + engine::Time::DeltaTime(), Seconds);
        const float x = Seconds > 0 ? timePassed / Seconds : 1.0f;
        // Smoothstep, slow at both ends: with Seconds 3 and timePassed 0.75, x is 0.25 and the
        // blend 0.15625, so a fade from 0 to 1 writes about 0.156.
        LerpFloat = x * x * (3 - 2 * x);
        updateValue = engine::math::Lerp(startValue, endValue, LerpFloat);
        // The renderers all get the same value, so those that started from a different one join
        // the first at this step. Empty entries are skipped.
        for (auto& r : rend)
            if (engine::Renderer* renderer = r.get())
                if (engine::Material* own = renderer->material()) own->SetFloat(FloatName, updateValue);
        if (LerpFloat >= 1) co_return;
        co_await engine::NextFrame();
    }
}

void TriggerMaterialPropertyLerp::OnTriggerEnter(engine::Collider& other) {
    if (!HasTag(other, TriggerTag)) return;
    // Stops the opposite fade first, otherwise two routines would write the same property in one
    // frame.
    StopAllRoutines();
    StartRoutine(Fade(enterValue), "Fade");
}

void TriggerMaterialPropertyLerp::OnTriggerExit(engine::Collider& other) {
    if (!HasTag(other, TriggerTag)) return;
    StopAllRoutines();
    StartRoutine(Fade(exitValue), "Fade");
}

void TriggerMaterialPropertyLerp::CheckAuthoring(const TriggerMaterialPropertyLerp& c, engine::SceneCheckReport& report) {
    if (c.rend.empty()) report.Problem("rend", "needs at least one renderer");
    // Stops at the first missing entry, so a list with several gaps is reported once.
    for (auto& r : c.rend)
        if (!report.Require(r, "rend")) break;
    // Written as a negated comparison so that NaN is reported too.
    if (!(c.Seconds > 0)) report.Problem("Seconds", "must be positive");
}

void TriggerMaterialPropertyLerp::Describe(engine::TypeBuilder<TriggerMaterialPropertyLerp>& t) {
    ENGINE_FIELD(t, TriggerTag);
    ENGINE_FIELD(t, rend);
    ENGINE_FIELD(t, FloatName);
    ENGINE_FIELD(t, Seconds);
    ENGINE_FIELD(t, enterValue);
    ENGINE_FIELD(t, exitValue);
    ENGINE_FIELD(t, startValue);
    ENGINE_FIELD(t, timePassed);
    ENGINE_FIELD(t, LerpFloat);
    ENGINE_FIELD(t, updateValue);
}

}  // namespace game
