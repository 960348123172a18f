// AnimateSpriteUV: the flipbook step and how a frame reaches the renderer.
//
// Design notes. On a sprite renderer the frame is the sprite's rectangle: the component gives the
// renderer its own copy of the sprite (a SheetSprite, which remembers the whole sheet's rectangle, so the
// copy a clone starts with still names the sheet) and moves the rectangle over the sheet's
// cells. The drawn quad is then one cell in size, and sprites sharing a material still batch. On other
// renderers the frame is the "_MainTex" offset and scale of the renderer's own material instance.
// Enabling again replaces the running step routine rather than adding a second one, which would
// double the rate.
#include "game/world/AnimateSpriteUV.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace game {

namespace {
struct SheetSprite : engine::Sprite {
    engine::Vec4 sheet{0, 0, 0, 0};  // the whole grid, in texture pixels
};
}  // namespace

engine::Vec2 AnimateSpriteUV::textureOffset() const {
    if (columns <= 0 || rows <= 0) return {0, 0};
    const int row = index / columns;
    return {float(index) / float(columns) - float(row), float(row) / float(rows)};
}

engine::Vec2 AnimateSpriteUV::textureScale() const {
    if (columns <= 0 || rows <= 0) return {1, 1};
    return {1.0f / float(columns), 1.0f / float(rows)};
}

void AnimateSpriteUV::OnEnable() {
    renderer_ = GetComponent<engine::SpriteRenderer>();
    if (!renderer_) renderer_ = GetComponent<engine::Renderer>();
    if (columns <= 0 || rows <= 0) {
        engine::LogError(engine::Str("AnimateSpriteUV on \"", gameObject().path(), "\": columns and rows must be positive"));
        return;
    }
    if (tiling_) StopRoutine(tiling_);
    tiling_ = StartRoutine(updateTiling());
}

engine::Routine AnimateSpriteUV::updateTiling() {
    for (;;) {
        if (++index >= rows * columns) index = 0;
        ShowFrame();
        if (framesPerSecond > 0) co_await engine::WaitForSeconds(1.0 / double(framesPerSecond));
        else co_await engine::NextFrame();  // a rate of 0 holds the frame
    }
}

void AnimateSpriteUV::ShowFrame() {
    engine::Renderer* r = renderer_.get();
    if (!r) return;
    const engine::Vec2 offset = textureOffset(), scale = textureScale();
    if (auto* sr = dynamic_cast<engine::SpriteRenderer*>(r)) {
        if (!sr->sprite) return;
        if (sr->sprite != ownSprite_) {
            auto copy = std::make_shared<SheetSprite>();
            static_cast<engine::Sprite&>(*copy) = *sr->sprite;
            auto* other = dynamic_cast<const SheetSprite*>(sr->sprite.get());
            copy->sheet = other ? other->sheet : sr->sprite->rect;
            sr->sprite = ownSprite_ = copy;
        }
        auto* sheet = static_cast<SheetSprite*>(ownSprite_.get());
        const engine::Vec4& s = sheet->sheet;
        sheet->rect = {s.x + offset.x * s.z, s.y + offset.y * s.w, scale.x * s.z, scale.y * s.w};
        return;
    }
    if (engine::Material* m = r->material()) {
        m->SetTextureScale("_MainTex", scale);
        m->SetTextureOffset("_MainTex", offset);
    }
}

void AnimateSpriteUV::CheckAuthoring(const AnimateSpriteUV& a, engine::SceneCheckReport& report) {
    if (a.columns <= 0) report.Problem("columns", "must be positive");
    if (a.rows <= 0) report.Problem("rows", "must be positive");
    if (!(a.framesPerSecond > 0)) report.Problem("framesPerSecond", "must be positive");
    if (!report.gameObject().GetComponent<engine::Renderer>()) report.Problem("", "needs a sprite or mesh renderer on its object");
}

void AnimateSpriteUV::Describe(engine::TypeBuilder<AnimateSpriteUV>& t) {
    ENGINE_FIELD(t, columns);
    ENGINE_FIELD(t, rows);
    ENGINE_FIELD(t, framesPerSecond);
    ENGINE_FIELD(t, index);
}

}  // namespace game
