// Turns the view towards a wanted heading with the mouse, as a person does: move, watch how far the
// view turned, move again. It knows nothing of the look components; it learns how many degrees one
// pixel of mouse movement turns (which the sensitivity option, an inverted axis or the look's
// freeze after a level start change) from what it sees.
#pragma once

#include <array>
#include <optional>

#include "engine/core/math.h"

namespace game {

class LookSteering {
public:
    LookSteering();

    // The mouse movement (pixels, x and y) to make this frame, given the view's yaw (degrees from north
    // towards east) and pitch (degrees up) now and the wanted ones (none: leave that axis alone).
    engine::Vec2 Step(float yaw, float pitch, std::optional<float> wantYaw, std::optional<float> wantPitch);
    // Forgets what was seen (after a level load the view jumps).
    void Reset();

    // Degrees of turn per pixel learnt so far, signed.
    float yawGain() const { return yaw_.gain; }
    float pitchGain() const { return pitch_.gain; }

    // The smallest turn from a to b, in (-180, 180].
    static float AngleDelta(float from, float to);

private:
    struct Axis {
        static constexpr int kWindow = 40;
        float gain = 0.1f;
        bool wraps = false;
        bool hasLast = false;
        float last = 0;
        float sentLast = 0;
        std::array<float, kWindow> sent{}, seen{};
        int next = 0;
        int filled = 0;

        float Step(float angle, std::optional<float> want);
        void Reset();
    };
    Axis yaw_, pitch_;
};

}  // namespace game
