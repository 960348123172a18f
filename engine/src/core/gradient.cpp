// Colour gradients: evaluation and the scene-file description.
#include "engine/core/gradient.h"

#include <algorithm>

namespace engine {
namespace {

// Value of a key list at t: Blend interpolates between the keys around t, Fixed takes the first key at or
// after t. Keys are in time order.
template <class Key, class Get>
auto Sample(const std::vector<Key>& keys, float t, GradientMode mode, Get get) -> decltype(get(keys[0])) {
    const size_t n = keys.size();
    // Needs at least one key, which Evaluate checks before calling. Returning here for times up to
    // the first key also means the loop can start at 1 and always has a previous key.
    if (t <= keys[0].time || n == 1) return get(keys[0]);
    for (size_t i = 1; i < n; ++i) {
        if (t > keys[i].time) continue;
        if (mode == GradientMode::Fixed) return get(keys[i]);
        float span = keys[i].time - keys[i - 1].time;
        // With keys at 0.2 and 0.6, t = 0.3 gives f = 0.25. In sorted keys t lies after the
        // previous key here, so the span is positive; the test keeps unsorted keys from dividing
        // by zero.
        float f = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
        return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * f;
    }
    // Past the last key its value holds.
    return get(keys[n - 1]);
}

}  // namespace

void GradientColorKey::Describe(StructBuilder<GradientColorKey>& b) { ENGINE_FIELD(b, color); ENGINE_FIELD(b, time); }
void GradientAlphaKey::Describe(StructBuilder<GradientAlphaKey>& b) { ENGINE_FIELD(b, alpha); ENGINE_FIELD(b, time); }

void Gradient::Describe(StructBuilder<Gradient>& b) {
    ENGINE_FIELD(b, colorKeys);
    ENGINE_FIELD(b, alphaKeys);
    ENGINE_FIELD(b, mode);
}

// One key in each list is enough: Sample returns a lone key's value for every t.
Gradient::Gradient(const Color& c) : colorKeys{{c, 0}}, alphaKeys{{c.a, 0}} {}

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    colorKeys = std::move(colors);
    alphaKeys = std::move(alphas);
    // Sample relies on this order. The stable sort keeps keys of equal time as given, which makes
    // a hard step: up to and including that time the first of them counts, just after it the last.
    std::stable_sort(colorKeys.begin(), colorKeys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float t) const {
    t = math::Clamp01(t);
    // An empty colour list gives white and an empty alpha list gives opaque. Alpha comes from the
    // alpha keys alone; the alpha inside a colour key is not read.
    Vec3 rgb(1);
    float a = 1;
    if (!colorKeys.empty()) rgb = Sample(colorKeys, t, mode, [](const GradientColorKey& k) { return Vec3(k.color.r, k.color.g, k.color.b); });
    if (!alphaKeys.empty()) a = Sample(alphaKeys, t, mode, [](const GradientAlphaKey& k) { return k.alpha; });
    return {rgb.x, rgb.y, rgb.z, a};
}

bool operator==(const Gradient& a, const Gradient& b) {
    // Comparing the sizes first keeps the indexing into b in range below. Times and alphas must
    // match exactly, so gradients that look alike but hold different keys are unequal.
    if (a.mode != b.mode || a.colorKeys.size() != b.colorKeys.size() || a.alphaKeys.size() != b.alphaKeys.size()) return false;
    for (size_t i = 0; i < a.colorKeys.size(); ++i)
        if (!(a.colorKeys[i].color == b.colorKeys[i].color) || a.colorKeys[i].time != b.colorKeys[i].time) return false;
    for (size_t i = 0; i < a.alphaKeys.size(); ++i)
        if (a.alphaKeys[i].alpha != b.alphaKeys[i].alpha || a.alphaKeys[i].time != b.alphaKeys[i].time) return false;
    return true;
}

}  // namespace engine
