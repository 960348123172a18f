// Internal: the routine scheduler owns every running routine and resumes them at the frame's documented points.
#pragma once

#include <array>
#include <utility>
#include <coroutine>
#include <cstdint>
#include <memory>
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
    void BeginFrame();         // first thing in a frame: waits begun before now become due
    void RunFixedStep();       // after the behaviours' physics-step calls
    void RunUpdate();          // next frame, game and real time, wait-until conditions
    void RunEndOfFrame();

    // Called by the awaiters (through detail::) for the routine now running; the other waits append to
    // the lists of detail::RoutineWaits inline.
    void WaitPredicate(detail::RoutineCoro h, bool (*test)(void*), void* context, bool untilTrue);
    void EnterNested(detail::RoutineCoro parent, detail::RoutineCoro child);
    void OnFinished(uint32_t slot);
    void OnFaulted(uint32_t slot);

    // The scheduler waits go to (the running engine's); also makes its lists the awaiters' targets.
    static RoutineScheduler* current;
    static void MakeCurrent(RoutineScheduler* scheduler);

private:
    using List = detail::WaitList;

    // Per routine; read when starting, stopping and ending, never on an ordinary resume.
    struct Slot {
        bool inUse = false;
        bool stopRequested = false;     // stopped while running: destroyed once it suspends
        bool finished = false;
        bool untilTrue = true;
        uint32_t generation = 1;
        bool (*test)(void*) = nullptr;  // wait-until condition
        void* context = nullptr;
        detail::RoutineCoro root, leaf;
        uint32_t nextFree = 0;
        uint32_t* ownerHead = nullptr;
        uint32_t ownerPrev = 0, ownerNext = 0;
        uint64_t nameHash = 0;
    };

    // A list that is worked through is detached first and a fresh one takes its place, so waits begun
    // meanwhile never land in it and its entries keep their positions until the pass is over. The
    // attached lists the awaiters append to inline live in waits_.
    struct ListPair {
        List& attached;  // where new waits go
        List detached;   // the one being (or about to be) worked through
        void Swap() { attached.swap(detached); }
    };

    // A timed wait only notes its due time in the frame and joins its clock's incoming list: the
    // wait's own path stays short and the same for every wait. The frame's pass resumes the incoming
    // waits that are due and files the rest by due time: those within half a second in a small wheel
    // of buckets, one per 1/64 s, so a frame looks only at the buckets whose time has come; later ones
    // in a heap until they come within the wheel's reach.
    static constexpr int kSlotsPerSecond = 64;
    static constexpr uint32_t kBuckets = 32;
    struct FarEntry {
        int64_t bucket;
        detail::RoutineCoro leaf;
        uint32_t slot, generation;
        bool operator<(const FarEntry& o) const { return bucket > o.bucket; }  // min-heap
    };
    struct Wheel {
        explicit Wheel(List& incomingAttached) : incoming{incomingAttached, {}} {}
        std::array<List, kBuckets> buckets;
        List spare;  // takes the place of a bucket while that bucket is worked through
        std::vector<FarEntry> far;
        int64_t cursor = 0;
        ListPair incoming;
    };

    static void Append(List& list, detail::RoutineCoro h) { list.push_back(h); }
    void PlaceTimed(Wheel& wheel, detail::RoutineCoro h, double due) {
        // Clocks never go below zero, so truncation is the floor here.
        int64_t abs = int64_t(due * kSlotsPerSecond);
        if (abs < wheel.cursor) abs = wheel.cursor;
        if (abs - wheel.cursor < int64_t(kBuckets)) Append(wheel.buckets[size_t(abs & (kBuckets - 1))], h);
        else PushFar(wheel, abs, h);
    }
    void PushFar(Wheel& wheel, int64_t bucket, detail::RoutineCoro h);
    void ProcessWheel(Wheel& wheel, double now);
    template <class Ready>
    void ProcessDetached(List& list, Ready&& ready);
    static detail::RoutineCoro farMarker_;  // the entry of every wait kept in the far heap
    void Resume(detail::RoutineCoro leaf);
    void ReapEnded();
    bool IsWaiting(uint32_t index) const;
    void Destroy(uint32_t index);

    const Clock& clock_;
    detail::RoutineWaits waits_;  // the attached lists of the inline waits, and the frame's times
    List predicateAttached_;
    std::vector<Slot> slots_;
    uint32_t freeHead_ = 0;
    // Routines that ended, or were stopped, during their own step (or one it started): destroyed once
    // their step has returned.
    std::vector<uint32_t> ended_;
    uint32_t pendingEnds_ = 0;  // ended_.size(), read after every resume
    size_t running_ = 0;
    // Next-frame and wait-until waits begun in a frame wait in the attached list; the next frame's start
    // detaches it, and that frame's update pass works through what was detached.
    ListPair nextFrame_{waits_.nextFrame, {}}, predicate_{predicateAttached_, {}};
    ListPair endOfFrame_{waits_.endOfFrame, {}}, fixed_{waits_.fixedStep, {}};
    Wheel game_{waits_.gameTimed}, real_{waits_.realTimed};
};

}  // namespace engine
