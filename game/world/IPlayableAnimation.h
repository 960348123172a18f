// IPlayableAnimation: an animation that the activation members can play (EnableDisable's animate list).
#pragma once

namespace game {

class IPlayableAnimation {
public:
    virtual ~IPlayableAnimation() = default;
    virtual void Play() = 0;
};

}  // namespace game
