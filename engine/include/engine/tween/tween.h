// Value tweens: a value read and written through a getter and a setter, eased from where it stands to an
// end value over a duration, on game time (or unscaled time).
//
//   engine::tween::Fade(*_fade, 1.0f, 4.0f).SetDelay(2).OnComplete([this] { ... });   (shortcuts.h)
//   engine::tween::KillTweensOf(_fade);
//   engine::tween::To([&] { return volume; }, [&](float v) { volume = v; }, 0.0f, 0.3f).SetTarget(*source);
//
// Timing: a tween advances from the frame after the one it was made in, waits out its delay, reads its
// start value through the getter when it starts, and ends exactly on its end value; its completion call
// runs once, right after that last write. Killing a tween skips the completion (unless asked to
// complete). A tween with a target (an object or component) stops by itself, silently, once the target
// is destroyed; its getter and setter are not called again. Tweens run in the TweenModule's pass right
// after the behaviours' update calls; scaled tweens stand still while the time scale is 0.
//
// The handle is a small value; it reads as dead (active() false) once the tween has finished or been
// killed, and calling its settings then does nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/tween/ease.h"

namespace engine {
class GameObject;
}

namespace engine::tween {

enum class LoopType {
    Restart,      // each loop runs from the start value to the end value
    Yoyo,         // every other loop runs backwards
    Incremental,  // each loop continues from where the last ended, adding (end - start) again
};

class Tween {
public:
    Tween() = default;

    // True while the tween waits for its delay or runs; false once it has finished or been killed.
    bool active() const;
    explicit operator bool() const { return active(); }

    // Settings; each returns the same handle so they chain. No effect on a dead tween.
    Tween SetDelay(float seconds) const;
    Tween SetEase(Ease ease) const;
    // loops: how many times to run (1 = once); -1 runs forever (it then never completes by itself).
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
    // true: runs on unscaled frame time, so it also runs while the time scale is 0 (pause screens).
    Tween SetUpdate(bool unscaledTime) const;
    Tween SetTarget(ObjectId target) const;
    Tween SetTarget(const Object& target) const { return SetTarget(target.id()); }
    // Called once when the tween reaches its end (or completes through Kill(true) / Complete()).
    Tween OnComplete(std::function<void()> callback) const;

    // Stops the tween where it is. With complete, it first jumps to its end value and calls its completion.
    void Kill(bool complete = false) const;
    void Complete() const { Kill(true); }

    ObjectId target() const;
    float delay() const;
    float duration() const;   // of one loop
    float elapsed() const;    // seconds played since the delay ended (0 before)

    friend bool operator==(Tween, Tween) = default;

private:
    friend struct TweenAccess;
    uint32_t slot_ = 0;        // slot index + 1; 0 is the null handle
    uint32_t generation_ = 0;
};

namespace detail {

enum class Kind : uint8_t { Float, Vec2, Vec3, Vec4, Color };
enum class Shape : uint8_t { Lerp, Punch, Shake };

// Values travel as Vec4 inside the tween engine.
using Getter = std::function<Vec4()>;
using Setter = std::function<void(const Vec4&)>;

struct TweenSetup {
    Kind kind = Kind::Float;
    Shape shape = Shape::Lerp;
    Vec4 end{0.0f};           // end value, punch vector or shake strength
    float duration = 0;
    int vibrato = 10;
    float shapeParam = 1;     // punch elasticity or shake randomness (degrees)
    bool snapping = false;
    bool fadeOut = true;
};

Tween Make(const TweenSetup& setup, Getter getter, Setter setter);

template <class V>
Vec4 Pack(const V& v) {
    if constexpr (std::is_same_v<V, float>) return Vec4(v, 0, 0, 0);
    else if constexpr (std::is_same_v<V, Vec2>) return Vec4(v.x, v.y, 0, 0);
    else if constexpr (std::is_same_v<V, Vec3>) return Vec4(v.x, v.y, v.z, 0);
    else if constexpr (std::is_same_v<V, Vec4>) return v;
    else return Vec4(v.r, v.g, v.b, v.a);
}
template <class V>
V Unpack(const Vec4& v) {
    if constexpr (std::is_same_v<V, float>) return v.x;
    else if constexpr (std::is_same_v<V, Vec2>) return Vec2(v.x, v.y);
    else if constexpr (std::is_same_v<V, Vec3>) return Vec3(v.x, v.y, v.z);
    else if constexpr (std::is_same_v<V, Vec4>) return v;
    else return Color(v.x, v.y, v.z, v.w);
}
template <class V>
constexpr Kind KindOf() {
    if constexpr (std::is_same_v<V, float>) return Kind::Float;
    else if constexpr (std::is_same_v<V, Vec2>) return Kind::Vec2;
    else if constexpr (std::is_same_v<V, Vec3>) return Kind::Vec3;
    else if constexpr (std::is_same_v<V, Vec4>) return Kind::Vec4;
    else return Kind::Color;
}

template <class V, class G, class S>
Tween MakeTyped(TweenSetup setup, G&& getter, S&& setter) {
    setup.kind = KindOf<V>();
    return Make(setup,
                [g = std::forward<G>(getter)]() mutable -> Vec4 { return Pack<V>(V(g())); },
                [s = std::forward<S>(setter)](const Vec4& v) mutable { s(Unpack<V>(v)); });
}

}  // namespace detail

// Tweens the value behind getter/setter to end over duration seconds. The getter is read once, when the
// tween starts. Set a target (SetTarget) when the setter touches an object that may be destroyed.
template <class G, class S>
Tween To(G&& getter, S&& setter, float end, float duration) {
    return detail::MakeTyped<float>({.end = detail::Pack(end), .duration = duration}, std::forward<G>(getter), std::forward<S>(setter));
}
template <class G, class S>
Tween To(G&& getter, S&& setter, Vec2 end, float duration) {
    return detail::MakeTyped<Vec2>({.end = detail::Pack(end), .duration = duration}, std::forward<G>(getter), std::forward<S>(setter));
}
template <class G, class S>
Tween To(G&& getter, S&& setter, Vec3 end, float duration) {
    return detail::MakeTyped<Vec3>({.end = detail::Pack(end), .duration = duration}, std::forward<G>(getter), std::forward<S>(setter));
}
template <class G, class S>
Tween To(G&& getter, S&& setter, Vec4 end, float duration) {
    return detail::MakeTyped<Vec4>({.end = end, .duration = duration}, std::forward<G>(getter), std::forward<S>(setter));
}
template <class G, class S>
Tween To(G&& getter, S&& setter, Color end, float duration) {
    return detail::MakeTyped<Color>({.end = detail::Pack(end), .duration = duration}, std::forward<G>(getter), std::forward<S>(setter));
}

// A punch: the value springs from where it stands towards start + punch and back, `vibrato` times over
// the duration, dying away, and ends where it started. elasticity (0..1): how far it swings back past
// the start (0 = only towards the punch). Linear ease unless set otherwise.
template <class G, class S>
Tween Punch(G&& getter, S&& setter, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1) {
    return detail::MakeTyped<Vec3>({.shape = detail::Shape::Punch, .end = detail::Pack(punch), .duration = duration,
                                    .vibrato = vibrato, .shapeParam = elasticity},
                                   std::forward<G>(getter), std::forward<S>(setter));
}
template <class G, class S>
Tween Punch(G&& getter, S&& setter, Vec2 punch, float duration, int vibrato = 10, float elasticity = 1) {
    return detail::MakeTyped<Vec2>({.shape = detail::Shape::Punch, .end = detail::Pack(punch), .duration = duration,
                                    .vibrato = vibrato, .shapeParam = elasticity},
                                   std::forward<G>(getter), std::forward<S>(setter));
}

// A shake: the value jumps between `vibrato` random offsets of up to `strength` (per axis) around where
// it stands, each roughly opposite the last (randomness: degrees of spread, 0..180), and ends where it
// started. snapping: offsets in whole units. fadeOut: the offsets shrink towards the end.
// Linear ease unless set otherwise.
template <class G, class S>
Tween Shake(G&& getter, S&& setter, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
            bool snapping = false, bool fadeOut = true) {
    return detail::MakeTyped<Vec3>({.shape = detail::Shape::Shake, .end = detail::Pack(strength), .duration = duration,
                                    .vibrato = vibrato, .shapeParam = randomness, .snapping = snapping, .fadeOut = fadeOut},
                                   std::forward<G>(getter), std::forward<S>(setter));
}
template <class G, class S>
Tween Shake(G&& getter, S&& setter, float duration, Vec2 strength, int vibrato = 10, float randomness = 90,
            bool snapping = false, bool fadeOut = true) {
    return detail::MakeTyped<Vec2>({.shape = detail::Shape::Shake, .end = detail::Pack(strength), .duration = duration,
                                    .vibrato = vibrato, .shapeParam = randomness, .snapping = snapping, .fadeOut = fadeOut},
                                   std::forward<G>(getter), std::forward<S>(setter));
}

// Sets the tween layer up in the current engine, once: adds the TweenModule if InstallModules has not,
// and creates the host object "[Tweens]", which survives scene loads. Making a tween sets up on
// demand. Call it from set-up code, behaviours or routines, not from inside another module's hook.
// Returns the host object.
inline constexpr const char* kHostObjectName = "[Tweens]";
GameObject* Setup();
// The host object; null before Setup or once it has been destroyed (Setup makes a new one).
GameObject* HostObject();

// Kills every tween whose target is `target`; returns how many. complete: as Tween::Kill.
int KillTweensOf(ObjectId target, bool complete = false);
inline int KillTweensOf(const Object& target, bool complete = false) { return KillTweensOf(target.id(), complete); }
inline int KillTweensOf(const Object* target, bool complete = false) { return target ? KillTweensOf(target->id(), complete) : 0; }
template <class T>
int KillTweensOf(const Ref<T>& target, bool complete = false) {
    return KillTweensOf(target.id(), complete);
}
// Kills every tween; returns how many.
int KillAll(bool complete = false);

// Running tweens (all, or of one target).
int ActiveCount();
int CountTweensOf(ObjectId target);

// The ease of new tweens (OutQuad unless changed); punches and shakes start linear.
void SetDefaultEase(Ease ease);
Ease DefaultEase();

// Waits in a routine until the tween has finished or been killed:  co_await WaitForCompletion(t);
struct WaitForCompletion {
    explicit WaitForCompletion(Tween t) : tween(t) {}
    Tween tween;
    static bool Thunk(void* self) { return static_cast<WaitForCompletion*>(self)->tween.active(); }
    bool await_ready() const { return !tween.active(); }
    void await_suspend(::engine::detail::RoutineCoro h) { ::engine::detail::WaitPredicate(h, &Thunk, this, false); }
    void await_resume() const noexcept {}
};

}  // namespace engine::tween
