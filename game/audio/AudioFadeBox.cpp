// AudioFadeBox: indicators sorted by distance and the blend between the nearest two.
#include "game/audio/AudioFadeBox.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/scene/scene_check.h"

namespace game {

namespace {
// Blends the volume of a target's sources by where the player stands among numbered child objects.
// Start gathers the sources and the indicators; entering the trigger stores the player and
// switches the per-frame work on. Update then sorts the indicators, reads the volumes of the
// nearest two from their names and writes the blend through SetVolume. Leaving switches that work
// off and writes one last value.
constexpr const char* kPlayerTag = "Player";

// The whole name must be a finite number: "0.2" passes, "0.2 (1)" and "inf" do not. out may have
// been written even when the result is false, so callers must test the result.
bool ParseVolume(const std::string& name, float& out) {
    const char* end = name.data() + name.size();
    auto [p, ec] = std::from_chars(name.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

// The point of the indicator's collider nearest to p (its position without a collider).
engine::Vec3 NearestPoint(const engine::GameObject& indicator, const engine::Vec3& p) {
    if (auto* c = indicator.GetComponent<engine::Collider>()) return c->ClosestPoint(p);
    return indicator.transform().position();
}
}  // namespace

void AudioFadeBox::Describe(engine::TypeBuilder<AudioFadeBox>& t) {
    ENGINE_FIELD(t, children);
    ENGINE_FIELD(t, DynamicAudio);
    ENGINE_FIELD(t, player);
    ENGINE_FIELD(t, NearAudioVolume);
    ENGINE_FIELD(t, FarAudioVolume);
    ENGINE_FIELD(t, LerpVolume);
    ENGINE_FIELD(t, LastFrameLerp);
    ENGINE_FIELD(t, UpdateFloat);
    ENGINE_FIELD(t, TargetAudio);
    ENGINE_FIELD(t, AudioSources);
}

void AudioFadeBox::CheckAuthoring(const AudioFadeBox& box, engine::SceneCheckReport& r) {
    r.Require(box.TargetAudio, "TargetAudio");
    const auto& kids = box.gameObject().transform().children();
    // Update needs two indicators to blend between and does nothing with fewer.
    if (kids.size() < 2) r.Problem("children", "needs at least two indicator children");
    for (const engine::Transform* k : kids) {
        const engine::GameObject& g = k->gameObject();
        float v = 0;
        if (!ParseVolume(g.name(), v)) r.Problem("children", "indicator \"" + g.name() + "\" is not named by a number");
        if (!g.GetComponent<engine::Collider>()) r.Problem("children", "indicator \"" + g.name() + "\" has no collider");
    }
}

float AudioFadeBox::IndicatorVolume(const engine::GameObject& indicator) {
    float v = 0;
    if (ParseVolume(indicator.name(), v)) return v;
    if (!warned_) {
        warned_ = true;
        engine::LogWarning(engine::Str("AudioFadeBox: indicator \"", indicator.path(), "\" is not named by a number; its volume is 0"));
    }
    return 0;
}

void AudioFadeBox::Start() {
    // Both lists are rebuilt from the scene here, replacing whatever they held.
    AudioSources.clear();
    if (engine::GameObject* target = TargetAudio.get()) {
        std::vector<engine::AudioSource*> found;
        target->GetComponents(found);
        for (engine::AudioSource* s : found) AudioSources.emplace_back(s);
    }
    children.clear();
    for (engine::Transform* k : transform().children()) children.emplace_back(&k->gameObject());
}

void AudioFadeBox::SortIndicators() {
    engine::GameObject* p = player.get();
    if (!p) return;
    // Destroyed indicators must go first, as the distance below dereferences each entry.
    std::erase_if(children, [](const engine::Ref<engine::GameObject>& c) { return !c; });
    // Insertion sort: stable, and a handful of indicators nearly in order from the last frame sort in
    // place without the buffer a library stable sort would take each frame.
    const engine::Vec3 at = p->transform().position();
    // Order is by the objects' positions, whereas the blend in Update measures to their colliders.
    auto distance = [&at](const engine::Ref<engine::GameObject>& c) { return glm::length(c->transform().position() - at); };
    for (size_t i = 1; i < children.size(); ++i) {
        // A copy, because the shifting below overwrites this slot. With distances 3, 5, 4 the 4 is
        // held, the 5 moves up one place and the 4 goes in before it.
        engine::Ref<engine::GameObject> item = children[i];
        const float d = distance(item);
        size_t j = i;
        for (; j > 0 && distance(children[j - 1]) > d; --j) children[j] = children[j - 1];
        children[j] = item;
    }
}

void AudioFadeBox::SetVolume(float v) {
    // Recorded even when there is no source to write to.
    UpdateFloat = v;
    for (auto& s : AudioSources)
        if (s) s->volume = v;
}

void AudioFadeBox::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(kPlayerTag)) return;
    player = &other.gameObject();
    DynamicAudio = true;
    entered_ = true;
}

void AudioFadeBox::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag(kPlayerTag)) return;
    DynamicAudio = false;
    // Sorted again for the player's position at the exit, since the order from the last update may
    // be out of date. The player reference is kept, as the sort needs it.
    SortIndicators();
    if (!children.empty()) SetVolume(IndicatorVolume(*children.front()));
}

void AudioFadeBox::Update() {
    if (!DynamicAudio || !player) return;
    SortIndicators();
    if (children.size() < 2) return;
    const engine::GameObject& nearest = *children[0];
    const engine::GameObject& second = *children[1];
    NearAudioVolume = IndicatorVolume(nearest);
    FarAudioVolume = IndicatorVolume(second);
    const engine::Vec3 at = player->transform().position();
    const engine::Vec3 p0 = NearestPoint(nearest, at), p1 = NearestPoint(second, at);
    const float span = glm::length(p0 - p1);
    // Overlapping colliders leave no span between them: the nearest value holds.
    const float k = span > 1e-6f ? glm::length(at - p0) / span : 0.0f;
    // Last frame's factor has to be saved before the new one replaces it.
    LastFrameLerp = LerpVolume;
    LerpVolume = k;
    // The factor is compared with the last frame's; the first frame inside has none to compare with.
    if (k != LastFrameLerp || entered_) SetVolume(engine::math::Lerp(NearAudioVolume, FarAudioVolume, k));
    // Cleared only here, so the forced first write stays pending through updates that return early
    // for lack of a player or of two indicators.
    entered_ = false;
}

}  // namespace game
