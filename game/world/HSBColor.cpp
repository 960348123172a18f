// HSBColor: conversions to and from RGBA and the short-arc blend.
#include "game/world/HSBColor.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/type.h"

namespace game {

// Converts between RGBA and hue, saturation and brightness, and blends two colours in the latter
// form. Hue is stored as a fraction of a full turn, so the conversion back wraps it, and a blend
// may return 1 where 0 means the same red. Black and grey have no hue of their own and are handled
// apart throughout.
HSBColor HSBColor::FromColor(const engine::Color& c) {
    HSBColor out(0, 0, 0, c.a);
    const float r = c.r, g = c.g, bl = c.b;
    const float max = std::max({r, g, bl}), min = std::min({r, g, bl});
    // Black leaves hue and saturation at 0 and avoids dividing by a zero maximum below.
    if (max <= 0) return out;
    const float delta = max - min;
    out.b = max;
    out.s = delta / max;
    // Equal channels make a grey; the hue formulas would divide by zero.
    if (delta <= 0) return out;
    float hue;
    if (max == r) hue = (g - bl) / delta;
    else if (max == g) hue = 2 + (bl - r) / delta;
    else hue = 4 + (r - g) / delta;
    hue *= 60;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives -30, stored as 330 / 360.
    if (hue < 0) hue += 360;
    out.h = hue / 360;
    return out;
}

engine::Color HSBColor::ToColor(const HSBColor& hsb) {
    const float v = hsb.b;
    engine::Color out(v, v, v, hsb.a);
    if (hsb.s <= 0) return out;
    // Whole turns drop out: hue 1.25 gives sector 1.5, the same as 0.25.
    const float sector = hsb.h * 6 - 6 * std::floor(hsb.h);  // 0..6 around the wheel
    // Rounding can bring a tiny negative hue to exactly 6, which still belongs to the last sector.
    const int i = std::min(int(sector), 5);
    const float f = sector - float(i);
    // Within a sector one channel stays at v and one at p, while the third falls along q or rises
    // along t.
    const float p = v * (1 - hsb.s), q = v * (1 - hsb.s * f), t = v * (1 - hsb.s * (1 - f));
    switch (i) {
        case 0: out.r = v, out.g = t, out.b = p; break;
        case 1: out.r = q, out.g = v, out.b = p; break;
        case 2: out.r = p, out.g = v, out.b = t; break;
        case 3: out.r = p, out.g = q, out.b = v; break;
        case 4: out.r = t, out.g = p, out.b = v; break;
        default: out.r = v, out.g = p, out.b = q; break;
    }
    return out;
}

HSBColor HSBColor::Lerp(const HSBColor& a, const HSBColor& b, float t) {
    t = engine::math::Clamp01(t);
    float h, s;
    if (a.b == 0) {
        h = b.h, s = b.s;
    } else if (b.b == 0) {
        h = a.h, s = a.s;
    } else {
        if (a.s == 0) {
            h = b.h;
        } else if (b.s == 0) {
            h = a.h;
        } else {
            const float from = a.h * 360, to = b.h * 360;
            float delta = engine::math::Repeat(to - from, 360);
            // Brings the difference into -180..180: from 350 to 10 it is 20, not -340, so the
            // halfway hue is 360.
            if (delta > 180) delta -= 360;
            float angle = from + delta * t;
            while (angle < 0) angle += 360;
            while (angle > 360) angle -= 360;
            h = angle / 360;
        }
        s = a.s + (b.s - a.s) * t;
    }
    return {h, s, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void HSBColor::Describe(engine::StructBuilder<HSBColor>& builder) {
    ENGINE_FIELD(builder, h);
    ENGINE_FIELD(builder, s);
    ENGINE_FIELD(builder, b);
    ENGINE_FIELD(builder, a);
}

}  // namespace game
