// Engine-internal part of routines: the wait lists every co_await appends to, inlined into each wait.
// Game code includes engine/routine/routine.h and never names anything here; the scheduler behind
// these lists is private to the engine, and this layout carries no promise of stability.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "engine/routine/routine.h"

namespace engine::detail {

// A growable array of waiting frames. Each waiting frame's promise points at its entry, so growing
// the array moves those pointers along; appending is inlined into every wait, so growth stays out of
// line and the common path is a compare and two stores.
class WaitList {
public:
    WaitList() = default;
    WaitList(const WaitList&) = delete;
    WaitList& operator=(const WaitList&) = delete;

    void push_back(RoutineCoro h) {
        if (size_ == capacity_) [[unlikely]] Grow();
        RoutineCoro* entry = data_.get() + size_++;
        *entry = h;
        h.promise().waitEntry = entry;
    }
    uint32_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    void clear() { size_ = 0; }
    void reserve(uint32_t n);
    void swap(WaitList& o) noexcept {
        std::swap(data_, o.data_);
        std::swap(size_, o.size_);
        std::swap(capacity_, o.capacity_);
    }
    RoutineCoro* data() { return data_.get(); }
    RoutineCoro* begin() { return data_.get(); }
    RoutineCoro* end() { return data_.get() + size_; }
private:
    [[gnu::noinline]] void Grow();
    std::unique_ptr<RoutineCoro[]> data_;
    uint32_t size_ = 0, capacity_ = 0;
};

// Where the running engine's waits go: the lists the scheduler detaches and works through at the
// frame's points, and the clock's times copied at the frame's start.
struct RoutineWaits {
    WaitList nextFrame, endOfFrame, fixedStep;
    WaitList gameTimed, realTimed;  // timed waits begun since their clock's last pass
    double gameNow = 0, realNow = 0;
    static RoutineWaits* current;
};

inline void WaitTimed(WaitList& incoming, RoutineCoro h, double now, double seconds) {
    const double due = now + seconds;
    if (!(due > now)) return RoutineWaits::current->nextFrame.push_back(h);  // a wait of no time still lasts a frame
    h.promise().due = due;
    incoming.push_back(h);
}

inline void WaitNextFrame(RoutineCoro h) { RoutineWaits::current->nextFrame.push_back(h); }
inline void WaitGameSeconds(RoutineCoro h, double s) {
    RoutineWaits& w = *RoutineWaits::current;
    WaitTimed(w.gameTimed, h, w.gameNow, s);
}
inline void WaitRealSeconds(RoutineCoro h, double s) {
    RoutineWaits& w = *RoutineWaits::current;
    WaitTimed(w.realTimed, h, w.realNow, s);
}
inline void WaitEndOfFrame(RoutineCoro h) { RoutineWaits::current->endOfFrame.push_back(h); }
inline void WaitFixedStep(RoutineCoro h) { RoutineWaits::current->fixedStep.push_back(h); }

}  // namespace engine::detail
