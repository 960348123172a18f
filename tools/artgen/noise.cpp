// Seeded random numbers and value noise on integer lattices (no floating-point hashing).
#include "noise.h"

#include <cmath>

namespace artgen {

// Each step (adding a constant, xor with a right shift, multiplying by an odd number) can be
// undone modulo 2^64, so two different inputs never give the same result. Rng, SeedOf and
// CellNoise all go through here, so a changed constant changes all they produce.
uint64_t Hash64(uint64_t v) {
    v += 0x9e3779b97f4a7c15ull;
    v = (v ^ (v >> 30)) * 0xbf58476d1ce4e5b9ull;
    v = (v ^ (v >> 27)) * 0x94d049bb133111ebull;
    return v ^ (v >> 31);
}

uint64_t Rng::Next() {
    state_ += 0x9e3779b97f4a7c15ull;
    return Hash64(state_);
}

// The top 24 bits fit a float exactly, so the largest result is (2^24 - 1) / 2^24 and rounding
// cannot reach 1.
float Rng::Unit() { return float(Next() >> 40) / float(1ull << 24); }

// An empty or reversed range returns lo without drawing, so the generator's sequence does not
// advance.
int Rng::Int(int lo, int hi) {
    if (hi <= lo) return lo;
    return lo + int(Next() % uint64_t(hi - lo + 1));
}

uint64_t SeedOf(std::string_view name, uint64_t master) {
    uint64_t h = 0xcbf29ce484222325ull;
    // The cast to uint8_t keeps bytes above 127 from being sign-extended where char is signed.
    for (char c : name) h = (h ^ uint8_t(c)) * 0x100000001b3ull;
    return Hash64(h ^ Hash64(master));
}

float CellNoise(uint64_t seed, int x, int y) {
    uint64_t h = Hash64(seed ^ (uint64_t(uint32_t(x)) * 0x9e3779b1ull) ^ (uint64_t(uint32_t(y)) << 32));
    return float(h >> 40) / float(1ull << 24);
}

// The % operator keeps the sign of v, so with period 4 the cell -1 gives -1 and is moved up to 3.
static int WrapCell(int v, int period) {
    if (period <= 0) return v;
    int m = v % period;
    return m < 0 ? m + period : m;
}

float ValueNoise(uint64_t seed, float x, float y, int periodX, int periodY) {
    float fx = std::floor(x), fy = std::floor(y);
    int ix = int(fx), iy = int(fy);
    float tx = x - fx, ty = y - fy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    // Both corners are wrapped, so with period 4 the cell 3 blends towards cell 0 and the right
    // edge meets the left.
    int x0 = WrapCell(ix, periodX), x1 = WrapCell(ix + 1, periodX);
    int y0 = WrapCell(iy, periodY), y1 = WrapCell(iy + 1, periodY);
    float a = CellNoise(seed, x0, y0), b = CellNoise(seed, x1, y0);
    float c = CellNoise(seed, x0, y1), d = CellNoise(seed, x1, y1);
    float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

float Fbm(uint64_t seed, float x, float y, int octaves, int periodX, int periodY, float gain) {
    float sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * ValueNoise(seed + uint64_t(o) * 0x632be59bd9b4e019ull, x, y, periodX, periodY);
        norm += amp;
        amp *= gain;
        x *= 2, y *= 2;
        periodX *= 2, periodY *= 2;
    }
    // Dividing by the summed amplitudes keeps the range of a single octave: three octaves at gain
    // 0.5 are divided by 1.75. At least one octave is needed, as none would give 0 / 0.
    return sum / norm;
}

}  // namespace artgen
