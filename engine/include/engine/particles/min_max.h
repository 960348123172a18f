// Particle settings that are either one value or random between two: numbers and colours.
#pragma once

#include "engine/core/gradient.h"
#include "engine/core/math.h"
#include "engine/scene/field.h"

namespace engine {

// A number: constant, or random between two constants (drawn per particle, or per step for rates).
// Scene files: a number (constant), [min, max] (random between two), or {"mode", "constant", "constantMin",
// "constantMax"}.
struct MinMaxCurve {
    enum class Mode : uint8_t { Constant = 0, TwoConstants = 1 };
    Mode mode = Mode::Constant;
    float constant = 0;
    float constantMin = 0;
    float constantMax = 0;

    MinMaxCurve() = default;
    MinMaxCurve(float c) : constant(c), constantMin(c), constantMax(c) {}  // NOLINT: numbers convert
    MinMaxCurve(float min, float max) : mode(Mode::TwoConstants), constant(max), constantMin(min), constantMax(max) {}

    // The value for a random draw r in 0..1 (ignored for a constant).
    float Evaluate(float r) const { return mode == Mode::Constant ? constant : constantMin + (constantMax - constantMin) * r; }
    // Largest value the setting can give.
    float Max() const { return mode == Mode::Constant ? constant : std::max(constantMin, constantMax); }
    // Multiplies every value (constant and both ends).
    void Scale(float k) {
        constant *= k;
        constantMin *= k;
        constantMax *= k;
    }
    friend bool operator==(const MinMaxCurve&, const MinMaxCurve&) = default;
};

template <>
struct FieldCodec<MinMaxCurve> {
    static const Codec& Get();
};

// A colour: constant, random between two colours, a gradient evaluated at the system's time through its
// duration, or a random point of a gradient per particle.
// Scene files: a colour (constant), or {"mode": 0 color | 1 twoColors | 2 gradient | 3 randomColor,
// "color", "colorMin", "colorMax", "gradient"}.
struct MinMaxGradient {
    enum class Mode : uint8_t { Color = 0, TwoColors = 1, Gradient = 2, RandomColor = 3 };
    Mode mode = Mode::Color;
    engine::Color color = engine::Color::White();
    engine::Color colorMin = engine::Color::White();
    engine::Color colorMax = engine::Color::White();
    engine::Gradient gradient;

    MinMaxGradient() = default;
    MinMaxGradient(const engine::Color& c) : color(c), colorMin(c), colorMax(c) {}  // NOLINT: colours convert
    MinMaxGradient(const engine::Color& a, const engine::Color& b) : mode(Mode::TwoColors), color(b), colorMin(a), colorMax(b) {}
    // Gradient mode; set mode to RandomColor for a random pick per particle.
    MinMaxGradient(engine::Gradient g) : mode(Mode::Gradient), gradient(std::move(g)) {}  // NOLINT
    static MinMaxGradient RandomFrom(engine::Gradient g) {
        MinMaxGradient m(std::move(g));
        m.mode = Mode::RandomColor;
        return m;
    }

    // The colour at the system's normalised time t for a random draw r (both 0..1).
    engine::Color Evaluate(float t, float r) const;
    friend bool operator==(const MinMaxGradient&, const MinMaxGradient&) = default;
};

template <>
struct FieldCodec<MinMaxGradient> {
    static const Codec& Get();
};

}  // namespace engine
