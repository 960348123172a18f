// Interface graphics: field tables and the drawn colour.
#include "engine/ui/graphic.h"

#include <filesystem>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/scene_check.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"

namespace engine::ui {
namespace {
// Works out the colour a graphic is drawn with: its own colour times a tint, with the alpha scaled
// again by its canvas groups. The tint is not stepped each frame: a cross fade stores two end
// colours, a start time and a duration, and tint() derives the present value from the clock when
// asked. The choice of scaled or unscaled time is stored with the fade, because start and reading
// must come from the same clock. The remaining code reports asset paths that name no file and
// registers fields.
double Now(bool unscaled) {
    if (!Engine::HasCurrent()) return 0;
    const Clock& c = Engine::Current().clock();
    return unscaled ? c.unscaledTime : c.gameTime;
}
}  // namespace

Color Graphic::drawnColor() const {
    const Color t = tint();
    Color c(color.r * t.r, color.g * t.g, color.b * t.b, color.a * t.a);
    c.a *= GroupAlpha(gameObject());
    return c;
}

Color Graphic::tint() const {
    // A duration of zero means no fade is running, and returning here also keeps the division
    // below from dividing by zero.
    if (fadeDuration_ <= 0) return fadeTo_;
    // A fade of 0.5 s begun at 10.0 and read at 10.2 gives u = 0.4.
    const float u = float((Now(fadeUnscaled_) - fadeStart_) / double(fadeDuration_));
    if (u >= 1) return fadeTo_;
    return math::Lerp(fadeFrom_, fadeTo_, u);
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale) {
    if (target == fadeTo_ && duration > 0) return;  // already on its way there
    // Read before the fade fields change, so a fade that interrupts another starts from the colour
    // showing now and does not jump.
    fadeFrom_ = tint();
    fadeTo_ = target;
    fadeUnscaled_ = ignoreTimeScale;
    fadeStart_ = Now(ignoreTimeScale);
    fadeDuration_ = duration > 0 ? duration : 0;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // Built on the colour the fade is heading for, not the present tint, so a colour fade under
    // way still ends at its red, green and blue.
    Color target = fadeTo_;
    target.a = alpha;
    CrossFadeColor(target, duration, ignoreTimeScale);
}

namespace {
// A path under the assets directory names a file there.
void RequireAsset(SceneCheckReport& report, const std::string& path, std::string_view field, std::string_view what) {
    // An empty path means no asset was chosen, which is not a problem to report.
    if (path.empty()) return;
    std::error_code ec;
    const bool absolute = path[0] == '/';
    // With an error code passed, a failed lookup returns false instead of throwing, and is
    // reported like a missing file.
    if (!std::filesystem::is_regular_file(absolute ? path : assets::FullPath(path), ec))
        report.Problem(field, Str(what, " \"", path, "\" is not in the assets"));
}
}  // namespace

void Image::CheckAuthoring(const Image& image, SceneCheckReport& report) { RequireAsset(report, image.sprite, "sprite", "the sprite"); }

void Text::CheckAuthoring(const Text& text, SceneCheckReport& report) {
    RequireAsset(report, text.font, "font", "the font");
    RequireAsset(report, text.spriteAsset, "spriteAsset", "the sprite glyphs");
}

void Graphic::Describe(TypeBuilder<Graphic>& t) {
    ENGINE_FIELD(t, color);
    ENGINE_FIELD(t, raycastTarget);
    ENGINE_FIELD(t, material);
}

void RawImage::Describe(TypeBuilder<RawImage>& t) {
    ENGINE_FIELD(t, texture);
    ENGINE_FIELD(t, uvRect);
}

void Image::Describe(TypeBuilder<Image>& t) {
    ENGINE_FIELD(t, sprite);
    ENGINE_FIELD(t, preserveAspect);
    ENGINE_FIELD(t, fillAmount);
}

void Text::Describe(TypeBuilder<Text>& t) {
    ENGINE_FIELD(t, text);
    ENGINE_FIELD(t, font);
    ENGINE_FIELD(t, fontSize);
    ENGINE_FIELD(t, alignment);
    ENGINE_FIELD(t, richText);
    ENGINE_FIELD(t, spriteAsset);
}

}  // namespace engine::ui
