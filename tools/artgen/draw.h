// Drawing on images: filled and outlined shapes, gradients, textured paints, brush and charcoal
// strokes, hatching and paper.
#pragma once

#include <functional>
#include <vector>

#include "image.h"
#include "shape.h"

namespace artgen {

// A colour for every point (solid, gradient, textured...).
using Paint = std::function<Rgba(V)>;

struct Stop {
    float at;
    Rgba colour;
};

Paint Solid(Rgba c);
// Colour stops along a→b (at 0 and 1 the ends).
Paint Linear(V a, V b, std::vector<Stop> stops);
Paint Radial(V centre, float radius, std::vector<Stop> stops);
// The paint's brightness varied by smooth noise (feature size in pixels, amount ±).
Paint Mottled(Paint base, uint64_t seed, float size, float amount, int periodX = 0, int periodY = 0);
// Streaks along an angle, like a loaded brush dragged across: length and width of the streaks in pixels.
Paint Streaked(Paint base, uint64_t seed, float angle, float length, float width, float amount);
Rgba Pick(const std::vector<Stop>& stops, float t);

// Coverage of a shape at a pixel from its distance: a one-pixel anti-aliased edge (soft widens it).
float Coverage(float distance, float soft = 1.0f);

// The shape painted over the image. With wrap, what falls off one edge comes back on the other.
void Fill(Image& img, const Shape& s, const Paint& paint, float opacity = 1, float soft = 1, bool wrap = false);
void Fill(Image& img, const Shape& s, Rgba c, float opacity = 1, float soft = 1, bool wrap = false);
// A line of the given width along the shape's edge, centred on it.
void Outline(Image& img, const Shape& s, float width, Rgba c, float opacity = 1);
// Filled, then outlined inside the edge (the outline does not grow the shape).
void FillOutlined(Image& img, const Shape& s, const Paint& paint, Rgba line, float width);
void FillOutlined(Image& img, const Shape& s, Rgba c, Rgba line, float width);
// Every pixel painted (a background).
void FillAll(Image& img, const Paint& paint, float opacity = 1);

struct BrushStyle {
    float width = 6;          // pixels, at full pressure
    float taperStart = 0.15f; // fraction of the length over which the stroke swells in
    float taperEnd = 0.3f;    // ... and thins out
    float bristles = 0;       // 0..1: streaks along the stroke
    float dry = 0;            // 0..1: gaps where the brush runs out of paint
    float grain = 0;          // 0..1: the paper's tooth shows through (charcoal, crayon)
    float jitter = 0;         // 0..1: width varies along the stroke
    float soft = 1;           // edge softness in pixels
    bool wrap = false;        // tileable: the stroke comes back across the edges
    uint64_t seed = 1;
};

// A stroke along a polyline.
void Brush(Image& img, const std::vector<V>& path, const BrushStyle& style, Rgba c, float opacity = 1);

// The shape filled as a charcoal or crayon would: the paper's tooth breaks the coverage.
void Rubbed(Image& img, const Shape& s, Rgba c, float grain, uint64_t seed, float opacity = 1, float soft = 1.5f);

struct HatchStyle {
    float angle = 0.785f;  // radians
    float spacing = 4;     // pixels between lines
    float width = 1.2f;    // line width in pixels
    float wobble = 0.6f;   // pixels of waviness
    float gaps = 0.15f;    // 0..1: share of broken line pieces
    uint64_t seed = 1;
};

// Parallel pen lines clipped to a shape.
void Hatch(Image& img, const Shape& mask, const HatchStyle& style, Rgba c, float opacity = 1);

// Paper: a base colour with smooth blotches, fine tooth and fibres. Tileable when wrap is set.
void Paper(Image& img, Rgba base, uint64_t seed, float blotch = 0.05f, float tooth = 0.05f, float fibres = 0.04f,
           bool wrap = false);
// Fine per-pixel grain of the given strength (tileable).
void Grain(Image& img, uint64_t seed, float amount);
// Corrugated cardboard: flutes across the picture at the given spacing.
void Corrugate(Image& img, float spacing, float depth, float angle = 0);
// Darkens towards the corners.
void Vignette(Image& img, float strength, Rgba colour = {0, 0, 0, 1});

}  // namespace artgen
