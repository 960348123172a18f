// Routine scheduling.
//
// Design notes. Each routine owns one slot in a table; the slot holds the outermost coroutine (root)
// and the innermost one now suspended (leaf). A wait appends (slot, serial) to one wait list; resuming
// or stopping bumps the slot's serial, which turns any entry left behind into a stale one that the
// next pass over that list skips. Lists keep their capacity, so steady state never allocates. Timed
// waits use a wheel of buckets keyed by due time; a frame visits only the buckets between the last
// visited one and the current time. Stopping a routine destroys its root frame, which destroys nested frames through the
// Routine objects they are held in. A routine stopped while it is running (it stopped itself or an
// ancestor) is destroyed as soon as it next suspends.
#include "engine/routine/scheduler.h"

#include <algorithm>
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
    hot_.reserve(1024);
    slots_.reserve(1024);
    hot_.emplace_back();  // index 0 is the null slot
    slots_.emplace_back();
    for (List* l : {&nextFrame_, &endOfFrame_, &fixed_, &predicate_, &scratch_}) l->reserve(256);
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
        hot_.emplace_back();
    }
    Slot& s = slots_[index];
    Hot& hot = hot_[index];
    uint32_t gen = s.generation;
    s = Slot{};
    s.generation = gen;
    s.inUse = true;
    hot = Hot{.serial = hot.serial + 1};
    auto h = routine.release();
    h.promise().slot = index;
    s.root = h;
    hot.leaf = h;
    s.nameHash = name.empty() ? 0 : HashName(name);
    // Link at the head of the owner's list.
    s.ownerHead = &ownerHead;
    s.ownerNext = ownerHead;
    if (ownerHead) slots_[ownerHead].ownerPrev = index;
    ownerHead = index;
    ++running_;
    RoutineHandle handle{index, gen};
    Resume(index);
    return handle;
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
    return h.index && h.index < slots_.size() && slots_[h.index].inUse && slots_[h.index].generation == h.generation &&
           !hot_[h.index].finished;
}

void RoutineScheduler::Stop(RoutineHandle h) {
    if (!IsRunning(h)) return;
    Hot& s = hot_[h.index];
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

void RoutineScheduler::WaitPredicate(detail::RoutineCoro h, bool (*test)(void*), void* context, bool untilTrue) {
    Slot& s = slots_[SlotOf(h)];
    s.test = test;
    s.context = context;
    s.untilTrue = untilTrue;
    BeginWait(h, Wait::Predicate, predicate_);
}

void RoutineScheduler::EnterNested(detail::RoutineCoro parent, detail::RoutineCoro child) {
    uint32_t index = parent.promise().slot;
    if (!index) return;
    if (child) {
        child.promise().slot = index;
        child.promise().parent = parent;
        hot_[index].leaf = child;
    } else {
        hot_[index].leaf = parent;  // the nested routine ended
    }
}

void RoutineScheduler::OnFinished(uint32_t slot) { hot_[slot].finished = true; }

void RoutineScheduler::OnFaulted(uint32_t slot) {
    hot_[slot].finished = true;
    hot_[slot].stopRequested = true;
}

[[gnu::always_inline]] inline void RoutineScheduler::Resume(uint32_t index) {
    Hot& s = hot_[index];
    s.running = true;
    s.wait = Wait::None;
    s.leaf.resume();
    Hot& after = hot_[index];  // the table may have grown while the routine ran
    after.running = false;
    if (after.finished || after.stopRequested) Destroy(index);
}

void RoutineScheduler::Destroy(uint32_t index) {
    Slot& s = slots_[index];
    if (s.ownerHead) {
        if (s.ownerPrev) slots_[s.ownerPrev].ownerNext = s.ownerNext;
        else *s.ownerHead = s.ownerNext;
        if (s.ownerNext) slots_[s.ownerNext].ownerPrev = s.ownerPrev;
    }
    auto root = s.root;
    uint32_t generation = s.generation + 1;
    s = Slot{};
    s.generation = generation;
    s.nextFree = freeHead_;
    hot_[index] = Hot{.serial = hot_[index].serial + 1};  // any entry still waiting is now stale
    freeHead_ = index;
    --running_;
    // Destroying the frame runs local destructors, which may stop other routines: do it last.
    if (root) root.destroy();
}

void RoutineScheduler::ProcessList(List& list, Wait kind, bool honourStamp) {
    if (list.empty()) return;
    // Move the list aside; routines that wait again land in the fresh list and run next time.
    scratch_.swap(list);
    const uint64_t frame = clock_.frameCount;
    for (const Entry e : scratch_) {
        Hot& s = hot_[e.index];
        if (s.serial != e.serial) continue;  // stopped, or waiting on something else now
        bool ready = !(honourStamp && s.stamp == frame);
        if (ready && kind == Wait::Predicate) ready = slots_[e.index].test(slots_[e.index].context) == slots_[e.index].untilTrue;
        if (!ready) {
            list.push_back(e);
            continue;
        }
        Resume(e.index);
    }
    scratch_.clear();
}

void RoutineScheduler::PushFar(Wheel& wheel, int64_t bucket) {
    wheel.far.push_back({bucket, farStaging_.back()});
    farStaging_.clear();
    std::push_heap(wheel.far.begin(), wheel.far.end());
}

void RoutineScheduler::ProcessWheel(Wheel& wheel, double now) {
    const int64_t target = int64_t(std::floor(now * kSlotsPerSecond));
    const uint64_t frame = clock_.frameCount;
    int64_t first = wheel.cursor;
    if (target - first >= int64_t(kBuckets)) first = target - int64_t(kBuckets) + 1;
    wheel.cursor = target;  // new waits from the routines resumed below go no earlier than now
    // Far waits that have come within reach move into the wheel.
    while (!wheel.far.empty() && wheel.far.front().bucket < target + int64_t(kBuckets)) {
        std::pop_heap(wheel.far.begin(), wheel.far.end());
        FarEntry f = wheel.far.back();
        wheel.far.pop_back();
        if (hot_[f.entry.index].serial != f.entry.serial) continue;
        int64_t b = std::max(f.bucket, target);
        wheel.buckets[size_t(b & (kBuckets - 1))].push_back(f.entry);
    }
    // Take every bucket whose time has come at once, so waits begun while resuming (which land in
    // the buckets) are not visited again in this pass.
    for (int64_t abs = first; abs <= target; ++abs) {
        List& bucket = wheel.buckets[size_t(abs & (kBuckets - 1))];
        if (bucket.empty()) continue;
        if (scratch_.empty()) scratch_.swap(bucket);
        else scratch_.insert(scratch_.end(), bucket.begin(), bucket.end());
        bucket.clear();
    }
    List& current = wheel.buckets[size_t(target & (kBuckets - 1))];
    for (const Entry e : scratch_) {
        Hot& s = hot_[e.index];
        if (s.serial != e.serial) continue;
        if (s.due > now || s.stamp == frame) {
            current.push_back(e);  // not yet: stays where this frame's pass starts next time
            continue;
        }
        Resume(e.index);
    }
    scratch_.clear();
}

void RoutineScheduler::RunFixedStep() { ProcessList(fixed_, Wait::Fixed, false); }

void RoutineScheduler::RunUpdate() {
    ProcessList(nextFrame_, Wait::NextFrame, true);
    ProcessWheel(game_, clock_.gameTime);
    ProcessWheel(real_, clock_.realTime);
    ProcessList(predicate_, Wait::Predicate, true);
}

void RoutineScheduler::RunEndOfFrame() { ProcessList(endOfFrame_, Wait::EndOfFrame, false); }

}  // namespace engine
