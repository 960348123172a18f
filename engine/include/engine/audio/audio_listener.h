// The audio listener: where positional sources are heard from, and the gains that follow from it.
//
// The listener is the enabled AudioListener on the object tagged "MainCamera" (or else the first
// enabled one); without any, positional sources are heard from the origin, facing +z.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

enum class AudioRolloffMode {
    Logarithmic = 0,  // minDistance / distance, held at its value from maxDistance on
    Linear = 1,       // falls in a straight line to silence at maxDistance
};

class AudioListener : public Component {
public:
    ~AudioListener() override;
    // The listener sounds are heard by, or null.
    static AudioListener* current();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Where sounds are heard from: a position and the listener's right-hand direction.
struct ListenerPose {
    Vec3 position{0, 0, 0};
    Vec3 right{1, 0, 0};
    static ListenerPose Of(const AudioListener* listener);
};

struct StereoGain {
    float left = 1, right = 1;
};

// The left and right gains of a source at `at` heard from `listener`: 1 and 1 at spatial blend 0; at
// blend 1 the rolloff times an equal-power pan (1 and 1 straight ahead, 0 and √2 hard right).
StereoGain SpatialGain(const ListenerPose& listener, const Vec3& at, float spatialBlend, float minDistance,
                       float maxDistance, AudioRolloffMode mode);

}  // namespace engine
