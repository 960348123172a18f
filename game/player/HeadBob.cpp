// Head bob.
#include "game/player/HeadBob.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"

namespace game {

// Sets the local height from a sine whose phase advances once per frame while movement input is
// held; releasing it zeroes the phase and returns the height to midpoint at once.
void HeadBob::Update() {
    const float h = engine::Input::GetAxis("Horizontal");
    const float v = engine::Input::GetAxis("Vertical");
    float y = midpoint;
    if (h == 0 && v == 0) {
        timer = 0;
    } else {
        float wave = std::sin(timer);
        timer += bobbingSpeed;
        if (timer > 2 * engine::kPi) timer -= 2 * engine::kPi;
        // With the defaults and a time scale of 1, full input swings the height between 0.55 and
        // 0.65; a zero time scale flattens it.
        if (wave != 0) y = midpoint + wave * bobbingAmount * engine::math::Clamp01(std::fabs(h) + std::fabs(v)) * engine::Time::TimeScale();
    }
    engine::Vec3 p = transform().localPosition();
    p.y = y;
    transform().SetLocalPosition(p);
}

}  // namespace game
