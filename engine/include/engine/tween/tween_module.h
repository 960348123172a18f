// The frame module that runs the tweens: one pass right after the behaviours' update calls.
#pragma once

#include <memory>

#include "engine/engine.h"

namespace engine::tween {

class TweenModule final : public Module {
public:
    TweenModule();
    ~TweenModule() override;

    void AfterUpdate(const FrameTime& frame) override;

    // Advances every tween by one frame (what AfterUpdate does with the frame's time).
    void Advance(float scaledSeconds, float unscaledSeconds, uint64_t frame);

    struct Impl;  // the tween pool, private to tween.cpp
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::tween
