// Figures several art groups draw, as shapes each group renders in its own way (fogged flat colour,
// pen and hatching, charcoal, cut card), and a few drawings made of strokes.
#pragma once

#include "draw.h"
#include "noise.h"

namespace artgen::motifs {

// Animals and things standing on the ground at `base` (the middle of their feet), `size` tall.
Shape Cow(V base, float size, bool facingLeft = false);
Shape Hen(V base, float size, bool facingLeft = false);
Shape Camel(V base, float size, bool facingLeft = false);
// The dog-like monster of the charcoal desert: long legs, hunched back, a long snout.
Shape Hound(V base, float size, bool facingLeft = false);
Shape Cactus(V base, float size);
Shape Tent(V base, float size);
Shape Arch(V base, float width, float height);
// A range of dunes across the picture: its crest runs through y = crest ± amplitude.
Shape Dunes(float width, float height, float crest, float amplitude, uint64_t seed, float waves = 2);

// A bare tree of brush strokes: trunk and forking branches.
void BareTree(Image& img, V base, float height, float width, Rgba colour, uint64_t seed, float grain = 0);
// A palm: a curved trunk and drooping fronds.
void Palm(Image& img, V base, float height, Rgba trunk, Rgba fronds, Rgba line, uint64_t seed);

}  // namespace artgen::motifs
