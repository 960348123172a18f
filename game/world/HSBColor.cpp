// HSB colours: conversion to and from RGBA and the hue-wheel blend.
#include "game/world/HSBColor.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/type.h"

namespace game {

void HSBColor::Describe(engine::StructBuilder<HSBColor>& t) {
    ENGINE_FIELD(t, h);
    ENGINE_FIELD(t, s);
    ENGINE_FIELD(t, b);
    ENGINE_FIELD(t, a);
}

HSBColor HSBColor::FromColor(const engine::Color& c) {
    const float r = engine::math::Clamp01(c.r), g = engine::math::Clamp01(c.g), bl = engine::math::Clamp01(c.b);
    const float mx = std::max({r, g, bl}), mn = std::min({r, g, bl});
    const float d = mx - mn;
    HSBColor out(0, 0, mx, c.a);
    if (mx <= 0) return out;
    out.s = d / mx;
    if (d <= 0) return out;
    float hue;
    if (mx == r) hue = (g - bl) / d + (g < bl ? 6.0f : 0.0f);
    else if (mx == g) hue = (bl - r) / d + 2.0f;
    else hue = (r - g) / d + 4.0f;
    out.h = hue / 6.0f;
    return out;
}

engine::Color HSBColor::ToColor() const {
    const float v = b;
    if (s <= 0) return {v, v, v, a};
    const float hh = (h - std::floor(h)) * 6.0f;
    const int sector = std::min(int(hh), 5);
    const float f = hh - float(sector);
    const float p = v * (1 - s), q = v * (1 - s * f), u = v * (1 - s * (1 - f));
    switch (sector) {
        case 0: return {v, u, p, a};
        case 1: return {q, v, p, a};
        case 2: return {p, v, u, a};
        case 3: return {p, q, v, a};
        case 4: return {u, p, v, a};
        default: return {v, p, q, a};
    }
}

HSBColor HSBColor::Lerp(const HSBColor& a, const HSBColor& b, float t) {
    t = engine::math::Clamp01(t);
    float h, s;
    if (a.b == 0) {
        h = b.h;
        s = b.s;
    } else if (b.b == 0) {
        h = a.h;
        s = a.s;
    } else {
        s = a.s + (b.s - a.s) * t;
        if (a.s == 0) h = b.h;
        else if (b.s == 0) h = a.h;
        else {
            float from = a.h * 360.0f, to = b.h * 360.0f;
            if (to - from > 180.0f) from += 360.0f;
            else if (from - to > 180.0f) to += 360.0f;
            float angle = from + (to - from) * t;
            if (angle >= 360.0f) angle -= 360.0f;
            else if (angle < 0.0f) angle += 360.0f;
            h = angle / 360.0f;
        }
    }
    return {h, s, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace game
