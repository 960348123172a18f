// ScaleUiImageOnPlayerPosition: the scale blend every frame.
#include "game/world/ScaleUiImageOnPlayerPosition.h"

namespace game {

// Blends an interface element's scale each frame from the ratio that PlayerGoalBlend measures,
// with the size read in Start as the far end.
void ScaleUiImageOnPlayerPosition::Start() {
    if (engine::GameObject* ui = TargetUI.get()) InitialScale = ui->transform().localScale().x;
    PlayerGoalBlend::Start();
}

void ScaleUiImageOnPlayerPosition::Update() {
    engine::GameObject* ui = TargetUI.get();
    float ratio;
    // ratio has no value until MeasureRatio succeeds, so a failure must return before it is read.
    if (!ui || !MeasureRatio(ratio)) return;
    UpdateLerp = ratio;
    // Ratio 1 gives InitialScale and 0 gives EndScale: from 1 to 0.5, a ratio of 0.25 gives 0.625.
    UpdateScale = engine::math::Lerp(EndScale, InitialScale, UpdateLerp);
    ui->transform().SetLocalScale(engine::Vec3(UpdateScale));
}

void ScaleUiImageOnPlayerPosition::CheckAuthoring(const ScaleUiImageOnPlayerPosition& c, engine::SceneCheckReport& report) {
    report.Require(c.TargetUI, "TargetUI");
}

void ScaleUiImageOnPlayerPosition::Describe(engine::TypeBuilder<ScaleUiImageOnPlayerPosition>& t) {
    ENGINE_FIELD(t, TargetUI);
    ENGINE_FIELD(t, InitialScale);
    ENGINE_FIELD(t, EndScale);
    ENGINE_FIELD(t, UpdateScale);
}

}  // namespace game
