// The first level's naive painted motifs: skies, round hills, lollipop trees, drawn houses, a church.
// Each takes a Pen, so the same drawing serves a small gallery picture and a large billboard.
#pragma once

#include <cstdint>

#include "draw.h"

namespace artgen::dream {

// Outline colour and width, and the seed of the hand-drawn wobble.
struct Pen {
    Rgba ink;
    float line = 1.4f;
    uint64_t seed = 1;
    float wobble = 0.8f;  // pixels of hand-drawn waviness on edges
};

// Dawn pink to teal.
Rgba SkyPink();
Rgba SkyTeal();
Rgba Ink();

void Sky(Image& img, Rgba top, Rgba bottom, uint64_t seed);
void Hill(Image& img, V centre, V radii, Rgba colour, const Pen& pen);
void LollipopTree(Image& img, V base, float height, float radius, Rgba canopy, const Pen& pen);
struct HouseLook {
    Rgba wall, roof, door, window;
    bool chimney = true;
    int floors = 1;
};
void House(Image& img, V base, float width, float height, const HouseLook& look, const Pen& pen);
void Church(Image& img, V base, float width, float height, const Pen& pen);
void Cloud(Image& img, V centre, float size, const Pen& pen);
void Sun(Image& img, V centre, float radius, Rgba colour);
void Flower(Image& img, V base, float size, Rgba petals, const Pen& pen);
void Fence(Image& img, float x0, float x1, float groundY, float height, Rgba colour, const Pen& pen);
void Bush(Image& img, V base, float width, float height, Rgba colour, const Pen& pen);
void Bird(Image& img, V centre, float span, Rgba colour, float flap = 0.5f);
void Windmill(Image& img, V base, float height, float sailAngle, const Pen& pen);
void Balloon(Image& img, V centre, float radius, const Pen& pen);

}  // namespace artgen::dream
