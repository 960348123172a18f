// The eased fade of a source value.
#include "game/audio/SourceFade.h"

#include "engine/core/math.h"
#include "engine/core/time.h"

namespace game {

engine::Routine FadeSourceValue(engine::Ref<engine::AudioSource> source, float engine::AudioSource::*value, float to,
                                float seconds) {
    engine::AudioSource* s = source.get();
    if (!s) co_return;
    const float start = s->*value;
    float t = 0;
    for (;;) {
        s = source.get();
        if (!s) co_return;
        if (t >= seconds) {
            s->*value = to;
            co_return;
        }
        const float u = t / seconds;
        s->*value = engine::math::LerpUnclamped(start, to, u * u * (3 - 2 * u));
        co_await engine::NextFrame();
        t += engine::Time::DeltaTime();  // the frame just begun: t is the game time since the fade began
    }
}

}  // namespace game
