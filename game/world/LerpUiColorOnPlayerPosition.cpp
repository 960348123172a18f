// LerpUiColorOnPlayerPosition: the colour blend every frame.
#include "game/world/LerpUiColorOnPlayerPosition.h"

namespace game {

// Colours an interface graphic each frame by the ratio MeasureRatio delivers: 1 shows
// InitialColor, 0 shows EndColor. Start may first replace InitialColor with the graphic's own
// colour, which has to happen before Update overwrites it.
void LerpUiColorOnPlayerPosition::Start() {
    if (GetInitialColor)
        if (engine::ui::Graphic* g = TargetUI.get()) InitialColor = g->color;
    PlayerGoalBlend::Start();
}

void LerpUiColorOnPlayerPosition::Update() {
    engine::ui::Graphic* g = TargetUI.get();
    float ratio;
    // Without a graphic or a usable ratio, the last colour stays.
    if (!g || !MeasureRatio(ratio)) return;
    // Snaps to EndColor near the goal: with threshold 0.05, a ratio of 0.04 counts as 0, while
    // 0.06 is used unchanged.
    UpdateLerp = ratio <= MinimumDistanceThreshold ? 0.0f : ratio;
    UpdateColor = engine::math::Lerp(EndColor, InitialColor, UpdateLerp);
    g->color = UpdateColor;
}

void LerpUiColorOnPlayerPosition::CheckAuthoring(const LerpUiColorOnPlayerPosition& c, engine::SceneCheckReport& report) {
    report.Require(c.TargetUI, "TargetUI");
}

void LerpUiColorOnPlayerPosition::Describe(engine::TypeBuilder<LerpUiColorOnPlayerPosition>& t) {
    ENGINE_FIELD(t, TargetUI);
    ENGINE_FIELD(t, GetInitialColor);
    ENGINE_FIELD(t, InitialColor);
    ENGINE_FIELD(t, EndColor);
    ENGINE_FIELD(t, MinimumDistanceThreshold);
    ENGINE_FIELD(t, UpdateColor);
}

}  // namespace game
