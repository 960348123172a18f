// Resumable routines: lazy, owning, move-only C++20 coroutines that a behaviour starts and the engine resumes.
//
//   Routine Door::Open() {
//       while (angle_ < 90) { angle_ += 1; co_await NextFrame(); }
//       co_await WaitForSeconds(2);
//       co_await Close();          // nested: runs inside this routine, which continues when it ends
//   }
//
// Waits: NextFrame, WaitForSeconds (game time), WaitForRealSeconds, WaitUntil / WaitWhile (tested once a
// frame), WaitForEndOfFrame, WaitForFixedUpdate, and another Routine. Every wait except the end of the
// frame and the fixed step resumes no earlier than the next frame.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <string_view>
#include <utility>

namespace engine {

// Names a started routine; reads as not running once the routine has ended or been stopped.
struct RoutineHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

class Routine;

namespace detail {

struct RoutinePromise;
using RoutineCoro = std::coroutine_handle<RoutinePromise>;

struct RoutinePromise {
    // Where this frame waits while it is the innermost one: its entry in a wait list (null for waits
    // kept in the far heap), and the due time of a timed wait. Living in the frame, they share the
    // cache line a resume touches anyway.
    RoutineCoro* waitEntry = nullptr;
    double due = 0;
    uint32_t slot = 0;                 // scheduler slot of the outermost routine
    std::coroutine_handle<> parent;    // the routine awaiting this one, when nested
    bool faulted = false;

    // Frames come from the engine's size-class pools: routines are started in bursts and resumed in
    // the order they last waited, so frames made together stay together.
    static void* operator new(std::size_t size);
    static void operator delete(void* ptr, std::size_t size) noexcept;

    Routine get_return_object() noexcept;
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(RoutineCoro h) noexcept;
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
};

// Scheduler entry points used by the awaiters.
inline void WaitNextFrame(RoutineCoro h);
inline void WaitGameSeconds(RoutineCoro h, double seconds);
inline void WaitRealSeconds(RoutineCoro h, double seconds);
inline void WaitEndOfFrame(RoutineCoro h);
inline void WaitFixedStep(RoutineCoro h);
void WaitPredicate(RoutineCoro h, bool (*test)(void*), void* context, bool untilTrue);
void EnterNested(RoutineCoro parent, RoutineCoro child);

}  // namespace detail

class [[nodiscard]] Routine {
public:
    using promise_type = detail::RoutinePromise;

    Routine() = default;
    explicit Routine(detail::RoutineCoro h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return bool(h_); }
    detail::RoutineCoro release() { return std::exchange(h_, {}); }

    // Awaiting a routine runs it nested, at once; the awaiting routine resumes when it ends.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(detail::RoutineCoro parent) noexcept {
        detail::EnterNested(parent, h_);
        return h_;
    }
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    detail::RoutineCoro h_{};
};

inline Routine detail::RoutinePromise::get_return_object() noexcept {
    return Routine(RoutineCoro::from_promise(*this));
}

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoro h) const { detail::WaitNextFrame(h); }
    void await_resume() const noexcept {}
};

// Game-time seconds: scaled, standing still while the time scale is 0.
struct WaitForSeconds {
    explicit WaitForSeconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoro h) const { detail::WaitGameSeconds(h, seconds); }
    void await_resume() const noexcept {}
};

struct WaitForRealSeconds {
    explicit WaitForRealSeconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoro h) const { detail::WaitRealSeconds(h, seconds); }
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoro h) const { detail::WaitEndOfFrame(h); }
    void await_resume() const noexcept {}
};

struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoro h) const { detail::WaitFixedStep(h); }
    void await_resume() const noexcept {}
};

// Waits until test() holds; the engine calls test once per frame without resuming the routine.
//
// GCC 12 destroys a lambda made inside a co_await expression twice, so a condition written in place
// must not own anything (capture by reference, pointer or plain value: the check below enforces it).
// A condition that owns resources is named first and passed by name: it is then held by reference.
//   co_await WaitUntil([&] { return op->isDone(); });
//   auto ready = [op] { return op->isDone(); };  co_await WaitUntil(ready);
template <class F>
struct WaitUntil {
    static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<F>,
                  "a wait condition written in place must not own resources; name it first");
    template <class G>
    explicit WaitUntil(G&& f) : test(std::forward<G>(f)) {}
    F test;
    static bool Thunk(void* self) { return static_cast<WaitUntil*>(self)->test(); }
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoro h) { detail::WaitPredicate(h, &Thunk, this, true); }
    void await_resume() const noexcept {}
};
template <class F>
WaitUntil(F&&) -> WaitUntil<F>;

template <class F>
struct WaitWhile {
    static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<F>,
                  "a wait condition written in place must not own resources; name it first");
    template <class G>
    explicit WaitWhile(G&& f) : test(std::forward<G>(f)) {}
    F test;
    static bool Thunk(void* self) { return static_cast<WaitWhile*>(self)->test(); }
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoro h) { detail::WaitPredicate(h, &Thunk, this, false); }
    void await_resume() const noexcept {}
};
template <class F>
WaitWhile(F&&) -> WaitWhile<F>;

}  // namespace engine

// The inline wait entry points.
#include "engine/routine/routine_waits.h"
