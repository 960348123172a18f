// HSBColor: a colour as hue, saturation, brightness and alpha (each 0..1), and the blend the world's
// colour components use, which turns the hue along the shorter arc of the colour wheel.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/field.h"

namespace game {

struct HSBColor {
    float h = 0, s = 0, b = 0, a = 1;

    HSBColor() = default;
    HSBColor(float hue, float saturation, float brightness, float alpha = 1) : h(hue), s(saturation), b(brightness), a(alpha) {}
    // The standard HSV form of an RGBA colour (components taken as given, not clamped).
    explicit HSBColor(const engine::Color& c) : HSBColor(FromColor(c)) {}
    static HSBColor FromColor(const engine::Color& c);
    static engine::Color ToColor(const HSBColor& hsb);
    engine::Color ToColor() const { return ToColor(*this); }

    // Blends a towards b by t (clamped to 0..1). A colour of brightness 0 takes the other's hue and
    // saturation; a colour of saturation 0 takes the other's hue; otherwise the hue goes the short way
    // round. Brightness and alpha blend linearly.
    static HSBColor Lerp(const HSBColor& a, const HSBColor& b, float t);

    friend bool operator==(const HSBColor&, const HSBColor&) = default;
    static void Describe(engine::StructBuilder<HSBColor>& builder);
};

}  // namespace game
