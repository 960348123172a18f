// A small seeded random generator whose sequence is the same on every platform and compiler.
#pragma once

#include <cmath>
#include <cstdint>

namespace soundgen {

// SplitMix64: tiny, fast and good enough for audio decisions and noise. Standard-library
// distributions are avoided on purpose, since their output differs between library versions.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    // Uniform in [lo, hi).
    float Range(double lo, double hi) { return static_cast<float>(lo + (hi - lo) * Uniform()); }
    // Uniform integer in [lo, hi] (both included).
    int Int(int lo, int hi) { return lo + static_cast<int>(Uniform() * (hi - lo + 1)); }
    bool Chance(double p) { return Uniform() < p; }
    // White noise sample in [-1, 1).
    float Noise() { return static_cast<float>(2.0 * Uniform() - 1.0); }
    // Normal with mean 0 and deviation 1 (Box-Muller).
    float Gauss() {
        double u = Uniform(), v = Uniform();
        return static_cast<float>(std::sqrt(-2.0 * std::log(1.0 - u)) * std::cos(6.283185307179586 * v));
    }
    // An independent generator derived from this one's state and a salt, for a sub-part of a sound
    // whose choices must not shift when another part draws more numbers.
    Rng Fork(std::uint64_t salt) const { return Rng(Rng(state_ ^ (salt * 0xD1B54A32D192ED03ull)).Next()); }

private:
    std::uint64_t state_;
};

}  // namespace soundgen
