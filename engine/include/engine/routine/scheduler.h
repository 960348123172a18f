// The routine scheduler: owns every running routine and resumes them at the frame's documented points.
#pragma once

#include <array>
#include <coroutine>
#include <cstdint>
#include <string_view>
#include <vector>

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
    void WaitNextFrame(detail::RoutineCoro h);
    void WaitGameSeconds(detail::RoutineCoro h, double seconds);
    void WaitRealSeconds(detail::RoutineCoro h, double seconds);
    void WaitEndOfFrame(detail::RoutineCoro h);
    void WaitFixedStep(detail::RoutineCoro h);
    void WaitPredicate(detail::RoutineCoro h, bool (*test)(void*), void* context, bool untilTrue);
    void EnterNested(detail::RoutineCoro parent, detail::RoutineCoro child);
    void OnFinished(uint32_t slot);
    void OnFaulted(uint32_t slot);

    static RoutineScheduler* current;

private:
    enum class Wait : uint8_t { None, NextFrame, GameTime, RealTime, EndOfFrame, Fixed, Predicate, Processing, Deferred };

    struct List {
        uint32_t head = 0, tail = 0;
    };

    struct Slot {
        std::coroutine_handle<> root;
        std::coroutine_handle<> leaf;
        uint32_t generation = 1;
        uint32_t nextFree = 0;
        uint32_t* ownerHead = nullptr;
        uint32_t ownerPrev = 0, ownerNext = 0;
        uint32_t prev = 0, next = 0;  // links in the wait list named by `wait`
        uint32_t bucket = 0;
        Wait wait = Wait::None;
        bool inUse = false, running = false, stopRequested = false, finished = false;
        uint64_t nameHash = 0;
        uint64_t stamp = 0;           // frame in which the current wait began
        double due = 0;
        bool (*test)(void*) = nullptr;
        void* context = nullptr;
        bool untilTrue = true;
    };

    // Timed waits go into a wheel of buckets, one per 1/64 s, so a frame looks only at the buckets
    // whose time has come; entries a whole turn ahead stay in their bucket until their turn.
    static constexpr int kSlotsPerSecond = 64;
    static constexpr uint32_t kBuckets = 4096;
    struct Wheel {
        std::array<List, kBuckets> buckets{};
        int64_t cursor = 0;
    };

    List& ListFor(Slot& s);
    void PushBack(List& list, uint32_t index, Wait kind);
    void Unlink(uint32_t index);
    void BeginWait(detail::RoutineCoro h, Wait kind, List& list);
    void InsertTimed(Wheel& wheel, Wait kind, uint32_t index, double due);
    void ProcessWheel(Wheel& wheel, Wait kind, double now);
    void ProcessList(List& list, Wait kind, bool honourStamp);
    void Resume(uint32_t index);
    void Destroy(uint32_t index);
    uint32_t SlotOf(detail::RoutineCoro h) const;

    const Clock& clock_;
    std::vector<Slot> slots_;
    uint32_t freeHead_ = 0;
    size_t running_ = 0;
    List nextFrame_, endOfFrame_, fixed_, predicate_, processing_, deferred_;
    Wheel game_, real_;
};

}  // namespace engine
