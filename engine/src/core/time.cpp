// The frame clock and its static facade.
#include "engine/core/time.h"

#include <algorithm>

#include "engine/engine.h"

namespace engine {

// Only realTime takes the full step. With a maximum of 0.1 and a time scale of 0.5, a 0.5 s hitch
// adds 0.5 to realTime, 0.1 to unscaledTime and 0.05 to gameTime.
void Clock::BeginFrame(double realSeconds) {
    realSeconds = std::max(0.0, realSeconds);
    realTime += realSeconds;
    float dt = float(std::min<double>(realSeconds, maximumDeltaTime));
    unscaledDeltaTime = dt;
    unscaledTime += dt;
    deltaTime = dt * timeScale;
    gameTime += double(deltaTime);
    ++frameCount;
}

namespace {
Clock& C() { return Engine::Current().clock(); }
}  // namespace

float Time::DeltaTime() { return C().deltaTime; }
float Time::UnscaledDeltaTime() { return C().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return C().fixedDeltaTime; }
// The floor matters because Engine::Frame subtracts this step in a loop that would not end at
// zero.
void Time::SetFixedDeltaTime(float seconds) { C().fixedDeltaTime = std::max(seconds, 0.0001f); }
float Time::TimeScale() { return C().timeScale; }
void Time::SetTimeScale(float scale) { C().timeScale = std::max(scale, 0.0f); }
// Inside a fixed step this follows fixedTime, whereas GameTimeExact reads gameTime there too.
float Time::GameTime() { return float(C().inFixedStep ? C().fixedTime : C().gameTime); }
double Time::GameTimeExact() { return C().gameTime; }
float Time::UnscaledTime() { return float(C().unscaledTime); }
float Time::RealtimeSinceStartup() { return float(C().realTime); }
uint64_t Time::FrameCount() { return C().frameCount; }
float Time::MaximumDeltaTime() { return C().maximumDeltaTime; }
bool Time::InFixedStep() { return C().inFixedStep; }

}  // namespace engine
