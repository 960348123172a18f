// Routine scheduling.
//
// Design notes. Each routine owns one slot in a table; the slot holds the outermost coroutine (root)
// and the innermost one now suspended (leaf). A waiting routine sits in exactly one wait list, as the
// leaf's handle; the leaf's promise points at that entry, so stopping a routine blanks its entry in
// place and the pass that reaches it skips it, and a routine whose leaf has no entry is running. A
// pass never works through a list that waits can still be added to: it swaps the list's contents with
// an empty one first, so entries keep their places (the arrays never move while entries point into
// them, except when a list grows, which moves the pointers along) and a routine resumed in a pass
// cannot come round again in the same pass. An ordinary resume therefore touches only the entry and
// the coroutine frame. Lists keep their capacity, so steady state never allocates. Timed waits join an
// incoming list; the pass resumes those due and files the rest in a wheel of buckets keyed by due
// time, visiting only the buckets between the last visited one and the current time. Waits beyond the
// wheel's reach sit in a heap and are checked by slot generation when they come out. Stopping a
// routine destroys its root frame, which destroys nested frames through the Routine objects they are
// held in. A routine stopped while it is running (by itself, or by a routine its step started) is
// destroyed as soon as it next suspends.
#include "src/routine/scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "src/core/size_pools.h"

namespace engine {

RoutineScheduler* RoutineScheduler::current = nullptr;
detail::RoutineWaits* detail::RoutineWaits::current = nullptr;

void RoutineScheduler::MakeCurrent(RoutineScheduler* scheduler) {
    current = scheduler;
    detail::RoutineWaits::current = scheduler ? &scheduler->waits_ : nullptr;
}
detail::RoutineCoro RoutineScheduler::farMarker_;

namespace {
uint64_t HashName(std::string_view name) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
    return h | 1;  // 0 means unnamed
}
}  // namespace

namespace detail {
namespace {
SizePools& FramePools() {
    static SizePools pools;
    return pools;
}
}  // namespace

void* RoutinePromise::operator new(std::size_t size) { return FramePools().Allocate(size); }
void RoutinePromise::operator delete(void* ptr, std::size_t size) noexcept { FramePools().Free(ptr, size); }

void WaitList::reserve(uint32_t n) {
    if (n <= capacity_) return;
    std::unique_ptr<RoutineCoro[]> grown(new RoutineCoro[n]);
    for (uint32_t i = 0; i < size_; ++i) {
        grown[i] = data_[i];
        if (grown[i]) grown[i].promise().waitEntry = &grown[i];  // entries of waiting frames follow them
    }
    data_ = std::move(grown);
    capacity_ = n;
}

void WaitList::Grow() { reserve(capacity_ ? capacity_ * 2 : 64); }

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
    waits_.gameNow = clock.gameTime;
    waits_.realNow = clock.realTime;
    slots_.reserve(1024);
    slots_.emplace_back();  // index 0 is the null slot
    ended_.reserve(16);
    for (ListPair* p : {&nextFrame_, &predicate_, &endOfFrame_, &fixed_, &game_.incoming, &real_.incoming})
        for (List* l : {&p->attached, &p->detached}) l->reserve(256);
    // The timed wheels' lists trade buffers as buckets are worked through; each starts with room, so a
    // busy level's timed waits do not allocate as the buffers make their way round.
    for (Wheel* w : {&game_, &real_}) {
        for (List& b : w->buckets) b.reserve(128);
        w->spare.reserve(128);
    }
}

RoutineScheduler::~RoutineScheduler() {
    for (uint32_t i = 1; i < slots_.size(); ++i)
        if (slots_[i].inUse && slots_[i].root) slots_[i].root.destroy();
    if (current == this) MakeCurrent(nullptr);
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
    const uint32_t gen = s.generation;
    s = Slot{};
    s.generation = gen;
    s.inUse = true;
    auto h = routine.release();
    h.promise().slot = index;
    s.root = h;
    s.leaf = h;
    s.nameHash = name.empty() ? 0 : HashName(name);
    // Link at the head of the owner's list.
    s.ownerHead = &ownerHead;
    s.ownerNext = ownerHead;
    if (ownerHead) slots_[ownerHead].ownerPrev = index;
    ownerHead = index;
    ++running_;
    // The first step runs now, inside whatever step (if any) started it.
    h.resume();
    if (pendingEnds_) ReapEnded();
    return {index, gen};
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
    return h.index && h.index < slots_.size() && slots_[h.index].inUse && slots_[h.index].generation == h.generation &&
           !slots_[h.index].finished;
}

// A live routine either waits (its innermost frame has an entry) or is running: its own step, or one
// further out, is on the stack.
bool RoutineScheduler::IsWaiting(uint32_t index) const {
    const Slot& s = slots_[index];
    return !s.finished && s.leaf.promise().waitEntry != nullptr;
}

void RoutineScheduler::Stop(RoutineHandle h) {
    if (!IsRunning(h)) return;
    Slot& s = slots_[h.index];
    if (!IsWaiting(h.index)) {
        if (!s.stopRequested) {
            s.stopRequested = true;
            ended_.push_back(h.index);
            pendingEnds_ = uint32_t(ended_.size());
        }
        return;
    }
    Destroy(h.index);
}

// Destroying a routine runs its locals' destructors, which may stop other routines of the same owner;
// so after each stop the walk starts again from the head, passing over those already stopping.
void RoutineScheduler::StopNamed(uint32_t& ownerHead, std::string_view name) {
    const uint64_t hash = HashName(name);
    for (uint32_t i = ownerHead; i;) {
        const Slot& s = slots_[i];
        if (s.stopRequested || s.nameHash != hash) {
            i = s.ownerNext;
            continue;
        }
        Stop({i, s.generation});
        i = ownerHead;
    }
}

void RoutineScheduler::StopAll(uint32_t& ownerHead) {
    for (uint32_t i = ownerHead; i;) {
        if (slots_[i].stopRequested) {
            i = slots_[i].ownerNext;
            continue;
        }
        Stop({i, slots_[i].generation});
        i = ownerHead;
    }
    // What is left was stopped while running and goes once it suspends; it no longer belongs to the
    // owner, which may be on its way out.
    for (uint32_t i = ownerHead; i;) {
        Slot& s = slots_[i];
        i = s.ownerNext;
        s.ownerHead = nullptr;
        s.ownerPrev = s.ownerNext = 0;
    }
    ownerHead = 0;
}

void RoutineScheduler::WaitPredicate(detail::RoutineCoro h, bool (*test)(void*), void* context, bool untilTrue) {
    Slot& s = slots_[h.promise().slot];
    s.test = test;
    s.context = context;
    s.untilTrue = untilTrue;
    Append(predicate_.attached, h);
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

void RoutineScheduler::OnFinished(uint32_t slot) {
    Slot& s = slots_[slot];
    s.finished = true;
    if (!s.stopRequested) {
        s.stopRequested = true;
        ended_.push_back(slot);
        pendingEnds_ = uint32_t(ended_.size());
    }
}

void RoutineScheduler::OnFaulted(uint32_t slot) { OnFinished(slot); }

// Resumes a routine taken from a wait list; from here until it waits again it counts as running.
[[gnu::always_inline]] inline void RoutineScheduler::Resume(detail::RoutineCoro leaf) {
    leaf.promise().waitEntry = nullptr;
    leaf.resume();
    if (pendingEnds_) [[unlikely]] ReapEnded();
}

// Destroys the routines that ended or were stopped while running, once they have suspended; one
// stopped further out (by a routine its step started) waits until its own step returns.
void RoutineScheduler::ReapEnded() {
    for (size_t k = 0; k < ended_.size();) {
        const uint32_t index = ended_[k];
        if (!slots_[index].finished && !IsWaiting(index)) {
            ++k;
            continue;
        }
        ended_[k] = ended_.back();
        ended_.pop_back();
        pendingEnds_ = uint32_t(ended_.size());
        Destroy(index);  // may stop others, which join the list
    }
}

void RoutineScheduler::Destroy(uint32_t index) {
    Slot& s = slots_[index];
    if (s.stopRequested) s.stopRequested = false;
    if (!s.finished) {
        // Suspended in a wait: blank its entry (a far wait's is the shared marker; the heap entry is
        // checked by generation).
        detail::RoutinePromise& p = s.leaf.promise();
        if (p.waitEntry) *p.waitEntry = {};
    }
    if (s.ownerHead) {
        if (s.ownerPrev) slots_[s.ownerPrev].ownerNext = s.ownerNext;
        else *s.ownerHead = s.ownerNext;
        if (s.ownerNext) slots_[s.ownerNext].ownerPrev = s.ownerPrev;
    }
    auto root = s.root;
    const uint32_t generation = s.generation + 1;
    s = Slot{};
    s.generation = generation;
    s.nextFree = freeHead_;
    freeHead_ = index;
    --running_;
    // Destroying the frame runs local destructors, which may stop other routines: do it last.
    if (root) root.destroy();
}

// Works through a detached list: each live entry is resumed when ready() says so, or waits again in
// the attached list of the same kind.
template <class Ready>
void RoutineScheduler::ProcessDetached(List& list, Ready&& ready) {
    // Nothing is appended to a detached list, so its storage stays put; entries blanked by a stop
    // during the pass are read after each resume.
    detail::RoutineCoro* it = list.data();
    detail::RoutineCoro* const end = it + list.size();
    for (; it != end; ++it) {
        const detail::RoutineCoro h = *it;
        if (!h) continue;
        if (ready(h, it)) Resume(h);
    }
    list.clear();
}

void RoutineScheduler::PushFar(Wheel& wheel, int64_t bucket, detail::RoutineCoro h) {
    detail::RoutinePromise& p = h.promise();
    p.waitEntry = &farMarker_;  // waiting, with nothing to blank: the heap entry is checked by generation
    wheel.far.push_back({bucket, h, p.slot, slots_[p.slot].generation});
    std::push_heap(wheel.far.begin(), wheel.far.end());
}

void RoutineScheduler::ProcessWheel(Wheel& wheel, double now) {
    const int64_t target = int64_t(std::floor(now * kSlotsPerSecond));
    int64_t first = wheel.cursor;
    if (target - first >= int64_t(kBuckets)) first = target - int64_t(kBuckets) + 1;
    wheel.cursor = target;  // new waits from the routines resumed below go no earlier than now
    // Far waits that have come within reach move into the wheel, unless their routine was stopped.
    while (!wheel.far.empty() && wheel.far.front().bucket < target + int64_t(kBuckets)) {
        std::pop_heap(wheel.far.begin(), wheel.far.end());
        const FarEntry f = wheel.far.back();
        wheel.far.pop_back();
        const Slot& s = slots_[f.slot];
        if (!s.inUse || s.generation != f.generation) continue;
        PlaceTimed(wheel, f.leaf, f.leaf.promise().due);
    }
    for (int64_t abs = first; abs <= target; ++abs) {
        List& bucket = wheel.buckets[size_t(abs & (kBuckets - 1))];
        if (bucket.empty()) continue;
        bucket.swap(wheel.spare);  // waits begun while this bucket is worked through land in a fresh list
        ProcessDetached(wheel.spare, [this, &wheel, now](detail::RoutineCoro h, const detail::RoutineCoro*) {
            const double due = h.promise().due;
            if (due <= now) return true;
            PlaceTimed(wheel, h, due);  // not yet: goes back where its time will find it
            return false;
        });
    }
    // Then the waits begun since the last pass: resumed when due, filed otherwise.
    wheel.incoming.Swap();
    ProcessDetached(wheel.incoming.detached, [this, &wheel, now](detail::RoutineCoro h, const detail::RoutineCoro*) {
        const double due = h.promise().due;
        if (due <= now) return true;
        PlaceTimed(wheel, h, due);
        return false;
    });
}

void RoutineScheduler::BeginFrame() {
    waits_.gameNow = clock_.gameTime;
    waits_.realNow = clock_.realTime;
    // Left over only if a frame skipped its update pass; those waits are due as well.
    for (ListPair* p : {&nextFrame_, &predicate_}) {
        if (!p->detached.empty()) {
            for (detail::RoutineCoro h : p->attached)
                if (h) Append(p->detached, h);
            p->attached.clear();
        } else {
            p->Swap();
        }
    }
}

void RoutineScheduler::RunFixedStep() {
    fixed_.Swap();
    ProcessDetached(fixed_.detached, [](detail::RoutineCoro, const detail::RoutineCoro*) { return true; });
}

void RoutineScheduler::RunUpdate() {
    ProcessDetached(nextFrame_.detached, [](detail::RoutineCoro, const detail::RoutineCoro*) { return true; });
    ProcessWheel(game_, waits_.gameNow);
    ProcessWheel(real_, waits_.realNow);
    ProcessDetached(predicate_.detached, [this](detail::RoutineCoro h, const detail::RoutineCoro* entry) {
        const Slot& s = slots_[h.promise().slot];
        const bool met = s.test(s.context) == s.untilTrue;
        if (*entry != h) return false;  // the condition stopped its own routine
        if (met) return true;
        Append(predicate_.attached, h);  // tested again next frame
        return false;
    });
}

void RoutineScheduler::RunEndOfFrame() {
    endOfFrame_.Swap();
    ProcessDetached(endOfFrame_.detached, [](detail::RoutineCoro, const detail::RoutineCoro*) { return true; });
}

}  // namespace engine
