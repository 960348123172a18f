// The tween pool and its frame pass.
//
// Design notes
// - Tweens live in slots of a deque (stable addresses: a getter, setter or completion call may make new
//   tweens while the pass holds a reference to the slot it is running). A handle is slot + generation;
//   the generation moves on the moment a tween finishes or is killed, so old handles read as dead.
// - `active` lists the live slots in creation order. The pass walks the entries that existed when it
//   began; tweens made meanwhile wait for the next frame anyway (they advance from the frame after the
//   one they were made in). Dead entries are swept out, and their callables released, only when no user
//   code of ours is running (`depth` 0), so a callable is never destroyed while it executes.
// - Steady state allocates nothing: slots, the active list and the free list are reused; making a tween
//   allocates only when its callables do not fit std::function's inline buffer or the pool grows.
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_module.h"

namespace engine::tween {

using detail::Kind;
using detail::Shape;

struct Slot {
    uint32_t generation = 1;
    bool live = false;
    bool started = false;
    bool unscaled = false;
    Kind kind = Kind::Float;
    Shape shape = Shape::Lerp;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    int loops = 1;
    float delay = 0;
    float duration = 0;
    double elapsed = 0;       // since the tween began advancing, delay included
    uint64_t madeFrame = 0;
    ObjectId target;
    Vec4 start{0.0f};
    Vec4 end{0.0f};
    int vibrato = 10;
    float shapeParam = 1;
    bool snapping = false;
    bool fadeOut = true;
    uint32_t seed = 0;
    detail::Getter get;
    detail::Setter set;
    std::function<void()> onComplete;
};

struct TweenModule::Impl {
    std::deque<Slot> slots;
    std::vector<uint32_t> active;
    std::vector<uint32_t> free;
    int depth = 0;          // > 0 while user code (getter, setter, completion) may be running
    bool dirty = false;     // dead entries wait in `active`
    Ease defaultEase = Ease::OutQuad;
    uint32_t seedState = 0x2545F491u;
    Ref<GameObject> host;

    void MarkDead(Slot& s) {
        s.live = false;
        ++s.generation;
        dirty = true;
    }

    void Compact() {
        if (depth > 0 || !dirty) return;
        ++depth;
        while (dirty) {
            dirty = false;
            size_t w = 0;
            for (size_t r = 0; r < active.size(); ++r) {
                uint32_t index = active[r];
                Slot& s = slots[index];
                if (s.live) {
                    active[w++] = index;
                    continue;
                }
                // Release the callables (their captures' destructors may call back into us; depth guards that).
                detail::Getter g = std::move(s.get);
                detail::Setter st = std::move(s.set);
                std::function<void()> c = std::move(s.onComplete);
                s.get = nullptr;
                s.set = nullptr;
                s.onComplete = nullptr;
                free.push_back(index);
            }
            active.resize(w);
        }
        --depth;
    }
};

namespace {

// Keeps the pool from sweeping while user code runs; sweeps when the outermost guard ends.
struct Busy {
    TweenModule::Impl& impl;
    explicit Busy(TweenModule::Impl& i) : impl(i) { ++impl.depth; }
    ~Busy() {
        --impl.depth;
        impl.Compact();
    }
};

TweenModule* FindModule() {
    if (!Engine::HasCurrent()) return nullptr;
    return Engine::Current().Get<TweenModule>();
}

TweenModule::Impl& Pool() {
    TweenModule* m = FindModule();
    if (!m) {
        Setup();
        m = FindModule();
    }
    return m->impl();
}

uint32_t Hash(uint32_t seed, uint32_t k, uint32_t salt) {
    uint32_t h = seed ^ (k * 0x9E3779B1u) ^ (salt * 0x85EBCA77u);
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// A repeatable random number in -1..1 for waypoint k of a shake.
float Signed(uint32_t seed, uint32_t k, uint32_t salt) { return float(Hash(seed, k, salt) >> 8) / float(1u << 23) - 1.0f; }

Vec4 PunchOffset(const Slot& s, float p) {
    float osc = std::sin(p * float(std::max(1, s.vibrato)) * 2.0f * kPi);
    if (osc < 0) osc *= math::Clamp01(s.shapeParam);
    return s.end * (osc * (1.0f - p));
}

// Offset of the shake's waypoint k; waypoints 0 and n + 1 are the origin.
Vec3 ShakeWaypoint(const Slot& s, int k, int n) {
    if (k <= 0 || k > n) return Vec3(0.0f);
    float amplitude = s.fadeOut ? 1.0f - float(k) / float(n + 1) : 1.0f;
    float spread = math::Clamp(s.shapeParam, 0.0f, 180.0f) * kDeg2Rad;
    Vec3 dir;
    if (s.kind == Kind::Vec2) {
        float angle = Signed(s.seed, 0, 0) * kPi + float(k) * kPi + Signed(s.seed, uint32_t(k), 1) * spread;
        dir = Vec3(std::cos(angle), std::sin(angle), 0.0f);
    } else {
        Vec3 axis(Signed(s.seed, 0, 2), Signed(s.seed, 0, 3), Signed(s.seed, 0, 4));
        axis = glm::length(axis) > 1e-3f ? glm::normalize(axis) : Vec3(1, 0, 0);
        Vec3 alternate = (k % 2 == 1) ? -axis : axis;
        Vec3 helper = std::fabs(axis.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
        Vec3 perpendicular = glm::normalize(glm::cross(axis, helper));
        perpendicular = glm::angleAxis(Signed(s.seed, uint32_t(k), 5) * kPi, axis) * perpendicular;
        dir = glm::angleAxis(Signed(s.seed, uint32_t(k), 6) * spread, perpendicular) * alternate;
    }
    return dir * Vec3(s.end) * amplitude;
}

Vec4 ShakeOffset(const Slot& s, float p) {
    const int n = std::max(1, s.vibrato);
    float x = math::Clamp01(p) * float(n + 1);
    int k = std::min(int(std::floor(x)), n + 1);
    float f = x - float(k);
    Vec3 off = glm::mix(ShakeWaypoint(s, k, n), ShakeWaypoint(s, k + 1, n), f);
    if (s.snapping) off = glm::round(off);
    return Vec4(off, 0.0f);
}

// The value at t seconds after the delay; atEnd: the end of the last loop (or of the current one when
// looping forever).
Vec4 ValueAt(const Slot& s, double t, bool atEnd) {
    int loop = 0;
    float frac = 1.0f;
    if (s.duration > 0) {
        int current = int(std::floor(t / s.duration));
        if (atEnd) {
            loop = s.loops >= 0 ? s.loops - 1 : std::max(0, current);
        } else {
            loop = current;
            frac = float((t - double(loop) * s.duration) / s.duration);
        }
    }
    float p = (s.loopType == LoopType::Yoyo && loop % 2 == 1) ? 1.0f - frac : frac;
    float e = Evaluate(s.ease, p);
    switch (s.shape) {
        case Shape::Punch: return s.start + PunchOffset(s, e);
        case Shape::Shake: return s.start + ShakeOffset(s, e);
        case Shape::Lerp: break;
    }
    if (s.loopType == LoopType::Incremental) return s.start + (s.end - s.start) * (float(loop) + e);
    return s.start + (s.end - s.start) * e;
}

bool TargetGone(const Slot& s) { return s.target && !handles::Resolve(s.target); }

void Finish(TweenModule::Impl& impl, Slot& s) {
    impl.MarkDead(s);
    if (s.onComplete) s.onComplete();  // the slot is swept only after this returns
}

// Reads the start value the first time. False when the tween died meanwhile.
bool EnsureStarted(Slot& s) {
    if (s.started) return true;
    uint32_t gen = s.generation;
    s.started = true;
    s.start = s.get ? s.get() : Vec4(0.0f);
    return s.generation == gen;
}

void Play(TweenModule::Impl& impl, Slot& s) {
    uint32_t gen = s.generation;
    if (!EnsureStarted(s)) return;
    double t = s.elapsed - double(s.delay);
    bool finished = s.duration <= 0 || (s.loops >= 0 && t >= double(s.duration) * s.loops);
    Vec4 v = ValueAt(s, t, finished);
    if (s.set) s.set(v);
    if (s.generation != gen) return;
    if (TargetGone(s)) {  // the setter destroyed its own target
        impl.MarkDead(s);
        return;
    }
    if (finished) Finish(impl, s);
}

void KillSlot(TweenModule::Impl& impl, Slot& s, bool complete) {
    if (!s.live) return;
    if (!complete || TargetGone(s)) {
        impl.MarkDead(s);
        return;
    }
    Busy busy(impl);
    uint32_t gen = s.generation;
    if (!EnsureStarted(s)) return;
    if (s.set) s.set(ValueAt(s, std::max(0.0, s.elapsed - double(s.delay)), true));
    if (s.generation != gen) return;
    Finish(impl, s);
}

}  // namespace

// Resolves handles to their slots.
struct TweenAccess {
    static Slot* Live(Tween t) {
        TweenModule* m = FindModule();
        if (!m || t.slot_ == 0) return nullptr;
        auto& impl = m->impl();
        if (t.slot_ > impl.slots.size()) return nullptr;
        Slot& s = impl.slots[t.slot_ - 1];
        return (s.live && s.generation == t.generation_) ? &s : nullptr;
    }
    static Tween Handle(uint32_t index, uint32_t generation) {
        Tween t;
        t.slot_ = index + 1;
        t.generation_ = generation;
        return t;
    }
};

// ---- the module

TweenModule::TweenModule() : impl_(std::make_unique<Impl>()) {}
TweenModule::~TweenModule() = default;

void TweenModule::AfterUpdate(const FrameTime& frame) { Advance(frame.deltaTime, frame.unscaledDeltaTime, frame.frameCount); }

void TweenModule::Advance(float scaledSeconds, float unscaledSeconds, uint64_t frame) {
    Impl& impl = *impl_;
    {
        Busy busy(impl);
        const size_t n = impl.active.size();
        for (size_t i = 0; i < n; ++i) {
            Slot& s = impl.slots[impl.active[i]];
            if (!s.live || s.madeFrame == frame) continue;
            if (TargetGone(s)) {
                impl.MarkDead(s);
                continue;
            }
            float step = s.unscaled ? unscaledSeconds : scaledSeconds;
            if (step <= 0 && s.started) continue;
            s.elapsed += double(std::max(step, 0.0f));
            if (s.elapsed < double(s.delay)) continue;
            Play(impl, s);
        }
    }
}

// ---- making tweens

Tween detail::Make(const TweenSetup& setup, Getter getter, Setter setter) {
    TweenModule::Impl& impl = Pool();
    uint32_t index;
    if (!impl.free.empty()) {
        index = impl.free.back();
        impl.free.pop_back();
    } else {
        index = uint32_t(impl.slots.size());
        impl.slots.emplace_back();
    }
    Slot& s = impl.slots[index];
    s.live = true;
    s.started = false;
    s.unscaled = false;
    s.kind = setup.kind;
    s.shape = setup.shape;
    s.ease = setup.shape == Shape::Lerp ? impl.defaultEase : Ease::Linear;
    s.loopType = LoopType::Restart;
    s.loops = 1;
    s.delay = 0;
    s.duration = std::isfinite(setup.duration) ? std::max(setup.duration, 0.0f) : 0.0f;
    s.elapsed = 0;
    s.madeFrame = Engine::Current().clock().frameCount;
    s.target = {};
    s.start = Vec4(0.0f);
    s.end = setup.end;
    s.vibrato = setup.vibrato;
    s.shapeParam = setup.shapeParam;
    s.snapping = setup.snapping;
    s.fadeOut = setup.fadeOut;
    impl.seedState = impl.seedState * 1664525u + 1013904223u;
    s.seed = impl.seedState;
    s.get = std::move(getter);
    s.set = std::move(setter);
    s.onComplete = nullptr;
    impl.active.push_back(index);
    return TweenAccess::Handle(index, s.generation);
}

// ---- the handle

bool Tween::active() const { return TweenAccess::Live(*this) != nullptr; }

Tween Tween::SetDelay(float seconds) const {
    if (Slot* s = TweenAccess::Live(*this)) s->delay = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
    return *this;
}

Tween Tween::SetEase(Ease ease) const {
    if (Slot* s = TweenAccess::Live(*this)) s->ease = ease;
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
    if (Slot* s = TweenAccess::Live(*this)) {
        s->loops = loops < 0 ? -1 : std::max(loops, 1);
        s->loopType = type;
    }
    return *this;
}

Tween Tween::SetUpdate(bool unscaledTime) const {
    if (Slot* s = TweenAccess::Live(*this)) s->unscaled = unscaledTime;
    return *this;
}

Tween Tween::SetTarget(ObjectId target) const {
    if (Slot* s = TweenAccess::Live(*this)) s->target = target;
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    if (Slot* s = TweenAccess::Live(*this)) s->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) const {
    Slot* s = TweenAccess::Live(*this);
    if (!s) return;
    TweenModule::Impl& impl = FindModule()->impl();
    KillSlot(impl, *s, complete);
    impl.Compact();
}

ObjectId Tween::target() const {
    Slot* s = TweenAccess::Live(*this);
    return s ? s->target : ObjectId{};
}
float Tween::delay() const {
    Slot* s = TweenAccess::Live(*this);
    return s ? s->delay : 0.0f;
}
float Tween::duration() const {
    Slot* s = TweenAccess::Live(*this);
    return s ? s->duration : 0.0f;
}
float Tween::elapsed() const {
    Slot* s = TweenAccess::Live(*this);
    return s ? float(std::max(0.0, s->elapsed - double(s->delay))) : 0.0f;
}

// ---- the layer

GameObject* Setup() {
    Engine& engine = Engine::Current();
    TweenModule* m = engine.Get<TweenModule>();
    if (!m) m = engine.AddModule(std::make_unique<TweenModule>());
    Ref<GameObject>& host = m->impl().host;
    if (!host || host->pendingDestroy()) {
        GameObject* go = CreateGameObject(kHostObjectName);
        DontDestroyOnLoad(go);
        host = go;
    }
    return host.get();
}

GameObject* HostObject() {
    TweenModule* m = FindModule();
    return m ? m->impl().host.get() : nullptr;
}

int KillTweensOf(ObjectId target, bool complete) {
    TweenModule* m = FindModule();
    if (!m || !target) return 0;
    TweenModule::Impl& impl = m->impl();
    int killed = 0;
    {
        Busy busy(impl);
        const size_t n = impl.active.size();
        for (size_t i = 0; i < n; ++i) {
            Slot& s = impl.slots[impl.active[i]];
            if (!s.live || s.target != target) continue;
            KillSlot(impl, s, complete);
            ++killed;
        }
    }
    return killed;
}

int KillAll(bool complete) {
    TweenModule* m = FindModule();
    if (!m) return 0;
    TweenModule::Impl& impl = m->impl();
    int killed = 0;
    {
        Busy busy(impl);
        const size_t n = impl.active.size();
        for (size_t i = 0; i < n; ++i) {
            Slot& s = impl.slots[impl.active[i]];
            if (!s.live) continue;
            KillSlot(impl, s, complete);
            ++killed;
        }
    }
    return killed;
}

int ActiveCount() {
    TweenModule* m = FindModule();
    if (!m) return 0;
    int n = 0;
    for (uint32_t i : m->impl().active) n += m->impl().slots[i].live ? 1 : 0;
    return n;
}

int CountTweensOf(ObjectId target) {
    TweenModule* m = FindModule();
    if (!m || !target) return 0;
    int n = 0;
    for (uint32_t i : m->impl().active) {
        const Slot& s = m->impl().slots[i];
        n += (s.live && s.target == target) ? 1 : 0;
    }
    return n;
}

void SetDefaultEase(Ease ease) { Pool().defaultEase = ease; }
Ease DefaultEase() {
    TweenModule* m = FindModule();
    return m ? m->impl().defaultEase : Ease::OutQuad;
}

}  // namespace engine::tween
