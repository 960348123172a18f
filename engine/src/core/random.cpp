// The shared generator: xoshiro128** seeded through splitmix64, so any seed gives a well-mixed state.
#include "engine/core/random.h"

#include <chrono>

namespace engine {
namespace {

struct Generator {
    uint32_t s[4];
    explicit Generator(uint64_t seed) { Seed(seed); }
    void Seed(uint64_t seed) {
        for (uint32_t& w : s) {
            seed += 0x9e3779b97f4a7c15ull;
            uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
            w = uint32_t((z ^ (z >> 31)) >> 16);
        }
    }
    static uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
    uint32_t Next() {
        const uint32_t result = Rotl(s[1] * 5, 7) * 9;
        const uint32_t t = s[1] << 9;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 11);
        return result;
    }
};

Generator& Shared() {
    static Generator g(uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    return g;
}

}  // namespace

void Random::InitState(uint32_t seed) { Shared().Seed(seed); }

float Random::value() {
    // 24 bits over 2^24 - 1: both ends reachable, every step the same size.
    return float(Shared().Next() >> 8) / float((1u << 24) - 1);
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const uint64_t span = uint64_t(int64_t(maxExclusive) - min);
    // Multiply-shift keeps the draw unbiased enough for game choices and costs no division.
    return min + int((uint64_t(Shared().Next()) * span) >> 32);
}

}  // namespace engine
