// Sets the playback speed of the animator on its own object when it starts.
#pragma once

#include "engine/scene/component.h"

namespace game {

class AnimatorSpeed : public engine::Behaviour {
public:
    float playbackSpeed = 1;
    static void Describe(engine::TypeBuilder<AnimatorSpeed>& t) { ENGINE_FIELD(t, playbackSpeed); }

protected:
    void Start() override;
};

}  // namespace game
