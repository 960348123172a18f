// The shared random sequence: splitmix64, seeded from the clock once.
#include "engine/core/random.h"

#include <chrono>

namespace engine {
namespace {

struct State {
    uint64_t s = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) | 1u;
    uint64_t Next() {
        uint64_t z = (s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
};

State& S() {
    static State state;
    return state;
}

}  // namespace

void Random::InitState(uint64_t seed) { S().s = seed; }

float Random::value() { return float(double(S().Next() >> 40) / double((1ull << 24) - 1)); }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(min));
    return int(int64_t(min) + int64_t(S().Next() % span));
}

}  // namespace engine
