// Colours as hue, saturation, brightness and alpha (each 0..1), and the blend between two of them.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/field.h"

namespace game {

struct HSBColor {
    float h = 0, s = 0, b = 0, a = 1;

    HSBColor() = default;
    HSBColor(float h_, float s_, float b_, float a_ = 1.0f) : h(h_), s(s_), b(b_), a(a_) {}
    // The standard HSV conversion of an RGBA colour (channels clamped to 0..1 first).
    static HSBColor FromColor(const engine::Color& c);
    engine::Color ToColor() const;

    // The blend at t (clamped to 0..1): a black end lends no hue or saturation, a grey end no hue, and
    // hues go the shorter way round the colour wheel; brightness and alpha blend linearly.
    static HSBColor Lerp(const HSBColor& a, const HSBColor& b, float t);

    friend bool operator==(const HSBColor&, const HSBColor&) = default;
    static void Describe(engine::StructBuilder<HSBColor>& b);
};

}  // namespace game
