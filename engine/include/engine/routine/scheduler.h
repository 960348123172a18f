// The routine scheduler: owns every running routine and resumes them at the frame's documented points.
#pragma once

#include <array>
#include <coroutine>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/time.h"
#include "engine/routine/routine.h"

namespace engine {

struct Clock;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Starts a routine owned by the list whose head is ownerHead (one per behaviour) and runs its first
    // step at once. The name, if any, lets StopNamed find it.
    RoutineHandle Start(Routine routine, uint32_t& ownerHead, std::string_view name = {});
    bool IsRunning(RoutineHandle h) const;
    void Stop(RoutineHandle h);
    void StopNamed(uint32_t& ownerHead, std::string_view name);
    void StopAll(uint32_t& ownerHead);
    size_t runningCount() const { return running_; }

    // Frame points.
    void RunFixedStep();       // after the behaviours' physics-step calls
    void RunUpdate();          // next frame, game and real time, wait-until conditions
    void RunEndOfFrame();

    // Called by the awaiters (through detail::) for the routine now running.
    void WaitNextFrame(detail::RoutineCoro h) { BeginWait(h, Wait::NextFrame, nextFrame_); }
    void WaitGameSeconds(detail::RoutineCoro h, double seconds) { InsertTimed(game_, Wait::GameTime, h, GameNow() + seconds); }
    void WaitRealSeconds(detail::RoutineCoro h, double seconds) { InsertTimed(real_, Wait::RealTime, h, RealNow() + seconds); }
    void WaitEndOfFrame(detail::RoutineCoro h) { BeginWait(h, Wait::EndOfFrame, endOfFrame_); }
    void WaitFixedStep(detail::RoutineCoro h) { BeginWait(h, Wait::Fixed, fixed_); }
    void WaitPredicate(detail::RoutineCoro h, bool (*test)(void*), void* context, bool untilTrue);
    void EnterNested(detail::RoutineCoro parent, detail::RoutineCoro child);
    void OnFinished(uint32_t slot);
    void OnFaulted(uint32_t slot);

    static RoutineScheduler* current;

private:
    enum class Wait : uint8_t { None, NextFrame, GameTime, RealTime, EndOfFrame, Fixed, Predicate };

    // A wait-list entry; stale once the slot's serial has moved on (the routine resumed or stopped).
    struct Entry {
        uint32_t index;
        uint32_t serial;
    };
    using List = std::vector<Entry>;

    // Read on every resume; kept small so a thousand routines stay in cache.
    struct Hot {
        std::coroutine_handle<> leaf;
        double due = 0;
        uint64_t stamp = 0;           // frame in which the current wait began
        uint32_t serial = 0;          // bumped at every new wait and when the routine stops
        Wait wait = Wait::None;
        bool running = false, stopRequested = false, finished = false;
    };
    struct Slot {
        bool inUse = false;
        bool (*test)(void*) = nullptr;  // wait-until condition
        void* context = nullptr;
        bool untilTrue = true;
        std::coroutine_handle<> root;
        uint32_t generation = 1;
        uint32_t nextFree = 0;
        uint32_t* ownerHead = nullptr;
        uint32_t ownerPrev = 0, ownerNext = 0;
        uint64_t nameHash = 0;
    };

    // Timed waits due within half a second go into a small wheel of buckets, one per 1/64 s, so a
    // frame looks only at the buckets whose time has come and their storage stays warm. Later waits
    // wait in a heap until they come within the wheel's reach.
    static constexpr int kSlotsPerSecond = 64;
    static constexpr uint32_t kBuckets = 32;
    struct FarEntry {
        int64_t bucket;
        Entry entry;
        bool operator<(const FarEntry& o) const { return bucket > o.bucket; }  // min-heap
    };
    struct Wheel {
        std::vector<List> buckets = std::vector<List>(kBuckets);
        std::vector<FarEntry> far;
        int64_t cursor = 0;
    };

    void BeginWait(detail::RoutineCoro h, Wait kind, List& list) {
        uint32_t index = h.promise().slot;
        Hot& s = hot_[index];
        s.leaf = h;
        s.stamp = FrameNow();
        s.wait = kind;
        list.push_back({index, ++s.serial});
    }
    void InsertTimed(Wheel& wheel, Wait kind, detail::RoutineCoro h, double due) {
        // Clocks never go below zero, so truncation is the floor here.
        int64_t abs = due > 0 ? int64_t(due * kSlotsPerSecond) : 0;
        if (abs < wheel.cursor) abs = wheel.cursor;
        hot_[h.promise().slot].due = due;
        if (abs - wheel.cursor < int64_t(kBuckets)) {
            BeginWait(h, kind, wheel.buckets[size_t(abs & (kBuckets - 1))]);
        } else {
            BeginWait(h, kind, farStaging_);
            PushFar(wheel, abs);
        }
    }
    void PushFar(Wheel& wheel, int64_t bucket);
    double GameNow() const { return clock_.gameTime; }
    double RealNow() const { return clock_.realTime; }
    uint64_t FrameNow() const { return clock_.frameCount; }
    void ProcessWheel(Wheel& wheel, double now);
    void ProcessList(List& list, Wait kind, bool honourStamp);
    void Resume(uint32_t index);
    void Destroy(uint32_t index);
    uint32_t SlotOf(detail::RoutineCoro h) const { return h.promise().slot; }

    const Clock& clock_;
    std::vector<Hot> hot_;
    std::vector<Slot> slots_;
    uint32_t freeHead_ = 0;
    size_t running_ = 0;
    List nextFrame_, endOfFrame_, fixed_, predicate_, scratch_, farStaging_;
    Wheel game_, real_;
};

namespace detail {
inline void WaitNextFrame(RoutineCoro h) { RoutineScheduler::current->WaitNextFrame(h); }
inline void WaitGameSeconds(RoutineCoro h, double s) { RoutineScheduler::current->WaitGameSeconds(h, s); }
inline void WaitRealSeconds(RoutineCoro h, double s) { RoutineScheduler::current->WaitRealSeconds(h, s); }
inline void WaitEndOfFrame(RoutineCoro h) { RoutineScheduler::current->WaitEndOfFrame(h); }
inline void WaitFixedStep(RoutineCoro h) { RoutineScheduler::current->WaitFixedStep(h); }
}  // namespace detail

}  // namespace engine
