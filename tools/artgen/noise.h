// Seeded random numbers and lattice noise: the same seed gives the same picture on every machine.
#pragma once

#include <cstdint>
#include <string_view>

namespace artgen {

// splitmix64: small, fast and fully specified (unlike the standard distributions).
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t Next();
    // Uniform in [0, 1).
    float Unit();
    // Uniform in [lo, hi).
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
    // Uniform whole number in [lo, hi] inclusive.
    int Int(int lo, int hi);
    bool Chance(float p) { return Unit() < p; }
    // A seed for a sub-part, so that adding draws to one part does not shift another.
    uint64_t Fork() { return Next() ^ 0x9e3779b97f4a7c15ull; }

private:
    uint64_t state_;
};

uint64_t Hash64(uint64_t v);
// A seed from a name (FNV-1a then mixed), so that each output's seed does not depend on the list order.
uint64_t SeedOf(std::string_view name, uint64_t master);

// Smooth value noise in [0, 1] on a unit lattice; a positive period (in lattice cells) makes it tile.
float ValueNoise(uint64_t seed, float x, float y, int periodX = 0, int periodY = 0);
// Fractal sum of octaves of value noise, in [0, 1]; each octave doubles the frequency (and period).
float Fbm(uint64_t seed, float x, float y, int octaves, int periodX = 0, int periodY = 0, float gain = 0.5f);
// White noise in [0, 1] for a whole-number cell.
float CellNoise(uint64_t seed, int x, int y);

}  // namespace artgen
