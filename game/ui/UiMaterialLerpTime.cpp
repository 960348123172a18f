// The interface material blend.
//
// Design notes. The image gets a material of its own to blend into (the scene's material1 and material2
// are shared assets and are only read), so two images blending the same pair do not fight, and each
// frame blends from material1's values by the eased factor: the blend ends on material2's values and
// stays there. Until Start has run nothing is blended.
#include "game/ui/UiMaterialLerpTime.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/world/TimedBlend.h"

namespace game {

void UiMaterialLerpTime::Describe(engine::TypeBuilder<UiMaterialLerpTime>& b) {
    ENGINE_FIELD(b, material1);
    ENGINE_FIELD(b, material2);
    ENGINE_FIELD(b, rend);
    ENGINE_FIELD(b, Seconds);
    ENGINE_FIELD(b, timePassed);
    ENGINE_FIELD(b, LerpFloat);
}

void UiMaterialLerpTime::Start() {
    started_ = true;
    if (!rend) rend = GetComponent<engine::ui::RawImage>();
    engine::ui::RawImage* img = rend.get();
    if (!img || !material1 || !material2) {
        LogMissingTarget(*this, "UiMaterialLerpTime", !img ? "raw image" : "pair of materials");
        SetEnabled(false);
        return;
    }
    originalMaterial = std::make_shared<engine::Material>(*material1);
    img->material = std::make_shared<engine::Material>(*material1);
    if (Seconds == 0) {
        img->material->CopyPropertiesFrom(*material2);
        SetEnabled(false);
    }
}

void UiMaterialLerpTime::OnEnable() { timePassed = 0; }

void UiMaterialLerpTime::Apply(float factor) {
    engine::ui::RawImage* img = rend.get();
    if (!img || !img->material || !material1 || !material2) return;
    img->material->Lerp(*material1, *material2, factor);
}

void UiMaterialLerpTime::Update() {
    if (!started_ || engine::Time::TimeScale() == 0) return;
    timePassed = std::min(Seconds, timePassed + engine::Time::DeltaTime());
    LerpFloat = EasedFactor(timePassed, Seconds);
    Apply(LerpFloat);
    if (LerpFloat >= 1) SetEnabled(false);
}

void UiMaterialLerpTime::Restore() {
    if (!started_ || !originalMaterial) return;
    engine::Log("restoring material");
    material1 = originalMaterial;
}

void UiMaterialLerpTime::OnDisable() { Restore(); }
void UiMaterialLerpTime::OnDestroy() { Restore(); }

}  // namespace game
