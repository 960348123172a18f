// Routine scheduling.
//
// Design notes. Each routine owns one slot in a table; the slot holds the outermost coroutine (root),
// the innermost one now suspended (leaf), and the links of the single wait list it sits in. Every wait
// list is intrusive (slot indices), so waiting, resuming and stopping never allocate. Timed waits use a
// wheel of buckets keyed by due time; a frame visits only the buckets between the last visited one and
// the current time. Stopping a routine destroys its root frame, which destroys nested frames through the
// Routine objects they are held in. A routine stopped while it is running (it stopped itself or an
// ancestor) is destroyed as soon as it next suspends.
#include "engine/routine/scheduler.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

RoutineScheduler* RoutineScheduler::current = nullptr;

namespace {
uint64_t HashName(std::string_view name) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
    return h | 1;  // 0 means unnamed
}
}  // namespace

namespace detail {
void WaitNextFrame(RoutineCoro h) { RoutineScheduler::current->WaitNextFrame(h); }
void WaitGameSeconds(RoutineCoro h, double s) { RoutineScheduler::current->WaitGameSeconds(h, s); }
void WaitRealSeconds(RoutineCoro h, double s) { RoutineScheduler::current->WaitRealSeconds(h, s); }
void WaitEndOfFrame(RoutineCoro h) { RoutineScheduler::current->WaitEndOfFrame(h); }
void WaitFixedStep(RoutineCoro h) { RoutineScheduler::current->WaitFixedStep(h); }
void WaitPredicate(RoutineCoro h, bool (*t)(void*), void* c, bool u) { RoutineScheduler::current->WaitPredicate(h, t, c, u); }
void EnterNested(RoutineCoro parent, RoutineCoro child) { RoutineScheduler::current->EnterNested(parent, child); }

std::coroutine_handle<> RoutinePromise::FinalAwaiter::await_suspend(RoutineCoro h) noexcept {
    RoutinePromise& p = h.promise();
    if (p.parent && !p.faulted) {
        // Hand control back to the awaiting routine, which becomes the innermost again.
        if (RoutineScheduler::current && p.slot) RoutineScheduler::current->EnterNested(RoutineCoro::from_address(p.parent.address()), {});
        return p.parent;
    }
    if (RoutineScheduler::current && p.slot) {
        if (p.faulted) RoutineScheduler::current->OnFaulted(p.slot);
        else RoutineScheduler::current->OnFinished(p.slot);
    }
    return std::noop_coroutine();
}

void RoutinePromise::unhandled_exception() noexcept {
    faulted = true;
    try {
        throw;
    } catch (const std::exception& e) {
        LogError(Str("Routine stopped by an exception: ", e.what()));
    } catch (...) {
        LogError("Routine stopped by an unknown exception");
    }
}
}  // namespace detail

RoutineScheduler::RoutineScheduler(const Clock& clock) : clock_(clock) {
    slots_.reserve(1024);
    slots_.emplace_back();  // index 0 is the null slot
}

RoutineScheduler::~RoutineScheduler() {
    for (uint32_t i = 1; i < slots_.size(); ++i)
        if (slots_[i].inUse && slots_[i].root) slots_[i].root.destroy();
    if (current == this) current = nullptr;
}

RoutineHandle RoutineScheduler::Start(Routine routine, uint32_t& ownerHead, std::string_view name) {
    if (!routine.valid()) return {};
    uint32_t index;
    if (freeHead_) {
        index = freeHead_;
        freeHead_ = slots_[index].nextFree;
    } else {
        index = uint32_t(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    uint32_t gen = s.generation;
    s = Slot{};
    s.generation = gen;
    s.inUse = true;
    auto h = routine.release();
    h.promise().slot = index;
    s.root = h;
    s.leaf = h;
    s.nameHash = name.empty() ? 0 : HashName(name);
    // Link at the tail of the owner's list so stop-all runs in start order.
    s.ownerHead = &ownerHead;
    if (ownerHead == 0) {
        ownerHead = index;
    } else {
        uint32_t t = ownerHead;
        while (slots_[t].ownerNext) t = slots_[t].ownerNext;
        slots_[t].ownerNext = index;
        slots_[index].ownerPrev = t;
    }
    ++running_;
    RoutineHandle handle{index, gen};
    Resume(index);
    return handle;
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
    return h.index && h.index < slots_.size() && slots_[h.index].inUse && slots_[h.index].generation == h.generation &&
           !slots_[h.index].finished;
}

void RoutineScheduler::Stop(RoutineHandle h) {
    if (!IsRunning(h)) return;
    Slot& s = slots_[h.index];
    if (s.running) {
        s.stopRequested = true;
        return;
    }
    Destroy(h.index);
}

void RoutineScheduler::StopNamed(uint32_t& ownerHead, std::string_view name) {
    uint64_t hash = HashName(name);
    uint32_t i = ownerHead;
    while (i) {
        uint32_t next = slots_[i].ownerNext;
        if (slots_[i].nameHash == hash) Stop({i, slots_[i].generation});
        i = next;
    }
}

void RoutineScheduler::StopAll(uint32_t& ownerHead) {
    uint32_t i = ownerHead;
    while (i) {
        uint32_t next = slots_[i].ownerNext;
        Stop({i, slots_[i].generation});
        i = next;
    }
}

RoutineScheduler::List& RoutineScheduler::ListFor(Slot& s) {
    switch (s.wait) {
        case Wait::NextFrame: return nextFrame_;
        case Wait::GameTime: return game_.buckets[s.bucket];
        case Wait::RealTime: return real_.buckets[s.bucket];
        case Wait::EndOfFrame: return endOfFrame_;
        case Wait::Fixed: return fixed_;
        case Wait::Predicate: return predicate_;
        case Wait::Processing: return processing_;
        case Wait::Deferred: return deferred_;
        case Wait::None: break;
    }
    return processing_;  // not reached: callers check wait != None
}

void RoutineScheduler::PushBack(List& list, uint32_t index, Wait kind) {
    Slot& s = slots_[index];
    s.wait = kind;
    s.next = 0;
    s.prev = list.tail;
    if (list.tail) slots_[list.tail].next = index;
    else list.head = index;
    list.tail = index;
}

void RoutineScheduler::Unlink(uint32_t index) {
    Slot& s = slots_[index];
    if (s.wait == Wait::None) return;
    List& list = ListFor(s);
    if (s.prev) slots_[s.prev].next = s.next;
    else list.head = s.next;
    if (s.next) slots_[s.next].prev = s.prev;
    else list.tail = s.prev;
    s.prev = s.next = 0;
    s.wait = Wait::None;
}

uint32_t RoutineScheduler::SlotOf(detail::RoutineCoro h) const { return h.promise().slot; }

void RoutineScheduler::BeginWait(detail::RoutineCoro h, Wait kind, List& list) {
    uint32_t index = SlotOf(h);
    Slot& s = slots_[index];
    s.leaf = h;
    s.stamp = clock_.frameCount;
    PushBack(list, index, kind);
}

void RoutineScheduler::WaitNextFrame(detail::RoutineCoro h) { BeginWait(h, Wait::NextFrame, nextFrame_); }
void RoutineScheduler::WaitEndOfFrame(detail::RoutineCoro h) { BeginWait(h, Wait::EndOfFrame, endOfFrame_); }
void RoutineScheduler::WaitFixedStep(detail::RoutineCoro h) { BeginWait(h, Wait::Fixed, fixed_); }

void RoutineScheduler::WaitPredicate(detail::RoutineCoro h, bool (*test)(void*), void* context, bool untilTrue) {
    uint32_t index = SlotOf(h);
    Slot& s = slots_[index];
    s.test = test;
    s.context = context;
    s.untilTrue = untilTrue;
    BeginWait(h, Wait::Predicate, predicate_);
}

void RoutineScheduler::InsertTimed(Wheel& wheel, Wait kind, uint32_t index, double due) {
    Slot& s = slots_[index];
    s.due = due;
    int64_t abs = int64_t(std::floor(due * kSlotsPerSecond));
    if (abs < wheel.cursor) abs = wheel.cursor;
    s.bucket = uint32_t(abs & (kBuckets - 1));
    PushBack(wheel.buckets[s.bucket], index, kind);
}

void RoutineScheduler::WaitGameSeconds(detail::RoutineCoro h, double seconds) {
    uint32_t index = SlotOf(h);
    slots_[index].leaf = h;
    slots_[index].stamp = clock_.frameCount;
    InsertTimed(game_, Wait::GameTime, index, clock_.gameTime + seconds);
}

void RoutineScheduler::WaitRealSeconds(detail::RoutineCoro h, double seconds) {
    uint32_t index = SlotOf(h);
    slots_[index].leaf = h;
    slots_[index].stamp = clock_.frameCount;
    InsertTimed(real_, Wait::RealTime, index, clock_.realTime + seconds);
}

void RoutineScheduler::EnterNested(detail::RoutineCoro parent, detail::RoutineCoro child) {
    uint32_t index = parent.promise().slot;
    if (!index) return;
    if (child) {
        child.promise().slot = index;
        child.promise().parent = parent;
        slots_[index].leaf = child;
    } else {
        slots_[index].leaf = parent;  // the nested routine ended
    }
}

void RoutineScheduler::OnFinished(uint32_t slot) { slots_[slot].finished = true; }

void RoutineScheduler::OnFaulted(uint32_t slot) {
    slots_[slot].finished = true;
    slots_[slot].stopRequested = true;
}

void RoutineScheduler::Resume(uint32_t index) {
    Slot& s = slots_[index];
    s.running = true;
    s.leaf.resume();
    Slot& after = slots_[index];  // the table may have grown while the routine ran
    after.running = false;
    if (after.finished || after.stopRequested) Destroy(index);
}

void RoutineScheduler::Destroy(uint32_t index) {
    Slot& s = slots_[index];
    Unlink(index);
    if (s.ownerHead) {
        if (s.ownerPrev) slots_[s.ownerPrev].ownerNext = s.ownerNext;
        else *s.ownerHead = s.ownerNext;
        if (s.ownerNext) slots_[s.ownerNext].ownerPrev = s.ownerPrev;
    }
    auto root = s.root;
    s = Slot{.generation = s.generation + 1, .nextFree = freeHead_};
    freeHead_ = index;
    --running_;
    // Destroying the frame runs local destructors, which may stop other routines: do it last.
    if (root) root.destroy();
}

void RoutineScheduler::ProcessList(List& list, Wait kind, bool honourStamp) {
    // Move the list aside; routines that wait again land in the fresh list and run next time.
    processing_ = list;
    list = {};
    for (uint32_t i = processing_.head; i; i = slots_[i].next) slots_[i].wait = Wait::Processing;
    const uint64_t frame = clock_.frameCount;
    while (uint32_t i = processing_.head) {
        Unlink(i);
        Slot& s = slots_[i];
        bool ready = !(honourStamp && s.stamp == frame);
        if (ready && kind == Wait::Predicate) ready = s.test(s.context) == s.untilTrue;
        if (!ready) {
            PushBack(deferred_, i, Wait::Deferred);
            continue;
        }
        Resume(i);
    }
    // Put the ones not yet due back in front, keeping their order.
    if (deferred_.head) {
        for (uint32_t i = deferred_.head; i; i = slots_[i].next) slots_[i].wait = kind;
        if (list.head) {
            slots_[deferred_.tail].next = list.head;
            slots_[list.head].prev = deferred_.tail;
            list.head = deferred_.head;
        } else {
            list = deferred_;
        }
        deferred_ = {};
    }
}

void RoutineScheduler::ProcessWheel(Wheel& wheel, Wait kind, double now) {
    const int64_t target = int64_t(std::floor(now * kSlotsPerSecond));
    const uint64_t frame = clock_.frameCount;
    int64_t first = wheel.cursor;
    if (target - first >= int64_t(kBuckets)) first = target - int64_t(kBuckets) + 1;
    wheel.cursor = target;  // new waits from the routines resumed below go no earlier than now
    for (int64_t abs = first; abs <= target; ++abs) {
        List& bucket = wheel.buckets[size_t(abs & (kBuckets - 1))];
        if (!bucket.head) continue;
        processing_ = bucket;
        bucket = {};
        for (uint32_t i = processing_.head; i; i = slots_[i].next) slots_[i].wait = Wait::Processing;
        while (uint32_t i = processing_.head) {
            Unlink(i);
            Slot& s = slots_[i];
            if (s.due > now || s.stamp == frame) {
                PushBack(deferred_, i, Wait::Deferred);
                continue;
            }
            Resume(i);
        }
        if (deferred_.head) {
            for (uint32_t i = deferred_.head; i; i = slots_[i].next) slots_[i].wait = kind;
            if (bucket.head) {
                slots_[deferred_.tail].next = bucket.head;
                slots_[bucket.head].prev = deferred_.tail;
                bucket.head = deferred_.head;
            } else {
                bucket = deferred_;
            }
            deferred_ = {};
        }
    }
}

void RoutineScheduler::RunFixedStep() { ProcessList(fixed_, Wait::Fixed, false); }

void RoutineScheduler::RunUpdate() {
    ProcessList(nextFrame_, Wait::NextFrame, true);
    ProcessWheel(game_, Wait::GameTime, clock_.gameTime);
    ProcessWheel(real_, Wait::RealTime, clock_.realTime);
    ProcessList(predicate_, Wait::Predicate, true);
}

void RoutineScheduler::RunEndOfFrame() { ProcessList(endOfFrame_, Wait::EndOfFrame, false); }

}  // namespace engine
