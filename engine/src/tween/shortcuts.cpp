// Ready-made tweens of engine values.
#include "engine/tween/shortcuts.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine::tween {

// The captured pointers are safe: a tween whose target is gone is stopped before it calls again, and a
// transform lives exactly as long as its object.

Tween Fade(ui::CanvasGroup& group, float to, float duration) {
    // The getter first runs when the tween starts to play, after its delay, so the fade begins
    // from the alpha of that moment.
    ui::CanvasGroup* g = &group;
    // SetAlpha clamps to 0..1, so an ease that overshoots is cut off at the limits here.
    return To([g] { return g->alpha; }, [g](float a) { g->SetAlpha(a); }, to, duration).SetTarget(group);
}

Tween Fade(ui::Graphic& graphic, float to, float duration) {
    ui::Graphic* g = &graphic;
    // Writes alpha alone and leaves the other channels to other code. Nothing clamps it: OutBack
    // from 0 to 1 passes through about 1.09.
    return To([g] { return g->color.a; }, [g](float a) { g->color.a = a; }, to, duration).SetTarget(graphic);
}

Tween FadeColor(ui::Graphic& graphic, const Color& to, float duration) {
    ui::Graphic* g = &graphic;
    // Writes the whole colour, alpha included. When a Fade runs on the same graphic, the tween
    // made later writes last in each frame and decides the alpha.
    return To([g] { return g->color; }, [g](Color c) { g->color = c; }, to, duration).SetTarget(graphic);
}

Tween MoveTo(Transform& t, const Vec3& localPosition, float duration) {
    Transform* p = &t;
    // The target is the game object, which is what KillTweensOf for a transform looks up.
    return To([p] { return p->localPosition(); }, [p](Vec3 v) { p->SetLocalPosition(v); }, localPosition, duration)
        .SetTarget(t.gameObject());
}

Tween ScaleTo(Transform& t, const Vec3& localScale, float duration) {
    Transform* p = &t;
    return To([p] { return p->localScale(); }, [p](Vec3 v) { p->SetLocalScale(v); }, localScale, duration)
        .SetTarget(t.gameObject());
}

// One number fills all three axes: 2 scales to (2, 2, 2).
Tween ScaleTo(Transform& t, float uniformScale, float duration) { return ScaleTo(t, Vec3(uniformScale), duration); }

// The swing is added to the scale found at the start and has died away at the end, so the scale
// returns there. A punch begun while another still swings takes the swung scale as its start; kill
// the first with complete set to avoid that drift.
Tween PunchScale(Transform& t, const Vec3& punch, float duration, int vibrato, float elasticity) {
    Transform* p = &t;
    return Punch([p] { return p->localScale(); }, [p](Vec3 v) { p->SetLocalScale(v); }, punch, duration, vibrato, elasticity)
        .SetTarget(t.gameObject());
}

Tween ShakePosition(Transform& t, float duration, const Vec3& strength, int vibrato, float randomness, bool snapping,
                    bool fadeOut) {
    Transform* p = &t;
    // Snapping rounds the offset, not the position: a start of 0.3 with an offset of 1.4 gives
    // 1.3.
    return Shake([p] { return p->localPosition(); }, [p](Vec3 v) { p->SetLocalPosition(v); }, duration, strength, vibrato,
                 randomness, snapping, fadeOut)
        .SetTarget(t.gameObject());
}

Tween ShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness, bool snapping, bool fadeOut) {
    // The single strength applies to z as well as to x and y.
    return ShakePosition(t, duration, Vec3(strength), vibrato, randomness, snapping, fadeOut);
}

// Without complete, values stay where the last frame left them; with it, each tween is set to its
// end first. Returns how many were killed.
int KillTweensOf(Transform& t, bool complete) { return KillTweensOf(t.gameObject().id(), complete); }

Tween AnchorPosTo(ui::RectTransform& rt, const Vec2& anchoredPosition, float duration) {
    ui::RectTransform* r = &rt;
    return To([r] { return r->anchoredPosition; }, [r](Vec2 v) { r->anchoredPosition = v; }, anchoredPosition, duration)
        .SetTarget(rt);
}

Tween SizeTo(ui::RectTransform& rt, const Vec2& sizeDelta, float duration) {
    ui::RectTransform* r = &rt;
    return To([r] { return r->sizeDelta; }, [r](Vec2 v) { r->sizeDelta = v; }, sizeDelta, duration).SetTarget(rt);
}

Tween ShakeAnchorPos(ui::RectTransform& rt, float duration, const Vec2& strength, int vibrato, float randomness,
                     bool snapping, bool fadeOut) {
    ui::RectTransform* r = &rt;
    // As with the transform's shake, the start is read once and offsets are added to it, so
    // anything else that writes anchoredPosition meanwhile is overwritten.
    return Shake([r] { return r->anchoredPosition; }, [r](Vec2 v) { r->anchoredPosition = v; }, duration, strength, vibrato,
                 randomness, snapping, fadeOut)
        .SetTarget(rt);
}

Tween ShakeAnchorPos(ui::RectTransform& rt, float duration, float strength, int vibrato, float randomness, bool snapping,
                     bool fadeOut) {
    return ShakeAnchorPos(rt, duration, Vec2(strength), vibrato, randomness, snapping, fadeOut);
}

}  // namespace engine::tween
