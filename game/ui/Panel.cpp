// The growing level panel.
#include "game/ui/Panel.h"

#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "game/world/TimedBlend.h"

namespace game {

// Grows a rectangle between two sizes with coroutines. Start launches a routine that takes the
// rectangle and settles the start size, and Transition launches the growth that reads both. Until
// the rectangle is taken, the growth skips its resizing but its clock still runs.
void Panel::Describe(engine::TypeBuilder<Panel>& t) {
    ENGINE_FIELD(t, rt);
    ENGINE_FIELD(t, StartWidthHeight);
    ENGINE_FIELD(t, EndWidthHeight);
    ENGINE_FIELD(t, OverrideStartWidthHeight);
    ENGINE_METHOD(t, Transition);
}

void Panel::Start() { StartRoutine(TakeRect()); }

engine::Routine Panel::TakeRect() {
    // Waiting for the end of the frame lets the measured size include changes made earlier in that
    // frame.
    co_await engine::WaitForEndOfFrame();
    rt = GetComponent<engine::ui::RectTransform>();
    engine::ui::RectTransform* r = rt.get();
    if (!r) co_return;
    if (OverrideStartWidthHeight) r->SetSize(StartWidthHeight);
    else StartWidthHeight = r->size();
}

void Panel::Transition() { StartRoutine(Grow()); }

engine::Routine Panel::Grow() {
    float t = 0;
    while (t < kTransitionSeconds) {
        if (engine::ui::RectTransform* r = rt.get())
            r->SetSize(StartWidthHeight + (EndWidthHeight - StartWidthHeight) * EasedFactor(t, kTransitionSeconds));
        t += engine::Time::DeltaTime();
        co_await engine::NextFrame();
    }
    // The loop ends before a factor for the full time is applied, so the end size is set exactly
    // here.
    if (engine::ui::RectTransform* r = rt.get()) r->SetSize(EndWidthHeight);
}

}  // namespace game
