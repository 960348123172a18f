// Frame time, game time and the fixed step. The engine samples the clock once per frame; everything reads it.
#pragma once

#include <cstdint>

namespace engine {

struct Clock {
    double gameTime = 0;        // scaled seconds since start; stands still while the time scale is 0
    double unscaledTime = 0;    // unscaled seconds since start (sum of clamped frame durations)
    double realTime = 0;        // real seconds since start (unclamped)
    float deltaTime = 0;        // scaled duration of this frame (or the fixed step inside a fixed step)
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;
    double fixedTime = 0;       // game time at the current or last fixed step
    double fixedAccumulator = 0;
    uint64_t frameCount = 0;
    bool inFixedStep = false;

    // Advances the clock by one frame of the given real duration (clamped to maximumDeltaTime).
    void BeginFrame(double realSeconds);
};

// The frame's time, as the engine hands it to its modules' hooks.
struct FrameTime {
    float deltaTime = 0;          // scaled duration of this frame
    float unscaledDeltaTime = 0;  // its unscaled (clamped) duration
    double unscaledTime = 0;      // unscaled seconds since start, this frame included
    uint64_t frameCount = 0;      // this frame's number
    double realDeltaTime = 0;     // the duration the frame was run for, as measured (before clamping)
};

// Read access for game code, like the engine's other static facades.
struct Time {
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float TimeScale();
    static void SetTimeScale(float scale);
    static float GameTime();          // scaled game time in seconds
    static double GameTimeExact();
    static float UnscaledTime();
    static float RealtimeSinceStartup();
    static uint64_t FrameCount();
    static float MaximumDeltaTime();
    static bool InFixedStep();
};

}  // namespace engine
