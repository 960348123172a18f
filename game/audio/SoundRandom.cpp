// Sound random streams: xoshiro128** states seeded through splitmix64.
#include "game/audio/SoundRandom.h"

namespace game {

namespace {
// Supplies the sound components' random numbers. The default constructor draws its seed from this
// shared state and advances it, so a stream depends on how many were made before it. Seed expands
// the seed into four words, which Next steps for both Range overloads.
uint64_t g_sequence = SoundRandom::kDefaultSeed;

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

SoundRandom::SoundRandom() { Seed(SplitMix(g_sequence)); }

void SoundRandom::ResetSequence(uint64_t seed) { g_sequence = seed; }

void SoundRandom::Seed(uint64_t seed) {
    // seed is a copy that SplitMix advances, so each word comes from a different step.
    for (uint32_t& w : s_) w = uint32_t(SplitMix(seed) >> 16);
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;  // the one state that would stay at zero
}

uint32_t SoundRandom::Next() {
    const uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

float SoundRandom::Range(float min, float max) {
    // 24 bits over 2^24 - 1: both ends reachable.
    const float u = float(Next() >> 8) / float((1u << 24) - 1);
    return min + (max - min) * u;
}

int SoundRandom::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const uint64_t span = uint64_t(int64_t(maxExclusive) - min);
    // Scales 32 random bits to the span: with min 0 and span 8, a draw of 0x80000000 gives 4.
    return min + int((uint64_t(Next()) * span) >> 32);
}

}  // namespace game
