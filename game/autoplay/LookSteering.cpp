// Mouse steering that learns the view's response.
//
// Design notes. Each axis keeps the mouse movement it sent and the turn it saw over the last 40 frames;
// their ratio is the gain (degrees per pixel), blended in slowly and only when the window holds enough
// movement and a visible response (a frozen look answers nothing and teaches nothing). A turn's lag
// (the look averages over a few frames) is why each frame corrects only a fifth of the remaining
// error: fast enough to turn about in half a second, slow enough never to swing past the heading.
#include "game/autoplay/LookSteering.h"

#include <cmath>

namespace game {

namespace {
constexpr float kCorrection = 0.2f;     // of the remaining error, per frame
constexpr float kMaxPixels = 80.0f;     // per frame
constexpr float kDeadBand = 0.25f;      // degrees
constexpr float kMinGain = 0.002f, kMaxGain = 20.0f;
constexpr float kBlend = 0.25f;
}  // namespace

float LookSteering::AngleDelta(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d <= -180) d += 360;
    if (d > 180) d -= 360;
    return d;
}

LookSteering::LookSteering() { yaw_.wraps = true; }

void LookSteering::Reset() {
    yaw_.Reset();
    pitch_.Reset();
}

void LookSteering::Axis::Reset() {
    hasLast = false;
    sentLast = 0;
    filled = next = 0;
}

float LookSteering::Axis::Step(float angle, std::optional<float> want) {
    if (hasLast) {
        sent[size_t(next)] = sentLast;
        seen[size_t(next)] = wraps ? AngleDelta(last, angle) : angle - last;
        next = (next + 1) % kWindow;
        if (filled < kWindow) ++filled;
        float sumSent = 0, sumSeen = 0;
        for (int i = 0; i < filled; ++i) {
            sumSent += sent[size_t(i)];
            sumSeen += seen[size_t(i)];
        }
        if (std::abs(sumSent) > 30 && std::abs(sumSeen) > 0.5f) {
            float estimate = sumSeen / sumSent;
            float magnitude = std::fmin(std::fmax(std::abs(estimate), kMinGain), kMaxGain);
            estimate = std::copysign(magnitude, estimate);
            // A response the other way round than believed is taken at once; otherwise blended.
            gain = (estimate > 0) != (gain > 0) ? estimate : gain + (estimate - gain) * kBlend;
        }
    }
    hasLast = true;
    last = angle;
    float px = 0;
    if (want) {
        float err = wraps ? AngleDelta(angle, *want) : *want - angle;
        if (std::abs(err) > kDeadBand) px = std::fmin(std::fmax(kCorrection * err / gain, -kMaxPixels), kMaxPixels);
    }
    sentLast = px;
    return px;
}

engine::Vec2 LookSteering::Step(float yaw, float pitch, std::optional<float> wantYaw, std::optional<float> wantPitch) {
    float x = yaw_.Step(yaw, wantYaw);
    float y = pitch_.Step(pitch, wantPitch);
    return {x, y};
}

}  // namespace game
