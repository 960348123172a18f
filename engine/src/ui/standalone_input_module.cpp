// The interface's input: pointer events from the mouse and fingers, navigation from an input player.
//
// Design notes. Each pointer keeps its event data from frame to frame (what it is over, what took the
// press, what it drags). A press goes to the nearest down handler above the object hit (or, without
// one, the nearest click handler); the release clicks when the click handler under the pointer is the
// one that took the press. A drag starts once the pointer has moved the event system's threshold away
// from the press; when the drag handler is not the pressed object (a scroll view holding buttons), the
// press is released without a click. Enter and exit go to the object under the pointer and its
// ancestors, stopping at the ancestor shared with the previous target, so a parent hears no exit while
// the pointer moves between its children.
#include "engine/ui/standalone_input_module.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/imgui/imgui_module.h"
#include "engine/input/input.h"
#include "engine/input/input_module.h"
#include "engine/ui/event_system.h"
#include "engine/ui/execute_events.h"

namespace engine::ui {
namespace {

constexpr double kDoubleClickSeconds = 0.3;

// Unscaled time keeps the repeat of held moves independent of the game's time scale. Without a
// running engine it is 0.
double Now() { return Engine::HasCurrent() ? Engine::Current().clock().unscaledTime : 0.0; }

// Finds the nearest object that is an ancestor of both, counting the two themselves: if a is a
// parent of b, the result is a. Null for separate hierarchies or a null argument, which makes the
// walks in ExitAndEnter run up to the top.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* x = &a->transform(); x; x = x->parent())
        for (Transform* y = &b->transform(); y; y = y->parent())
            if (x == y) return &x->gameObject();
    return nullptr;
}

// The longer component decides, with a tie going to the vertical, and it must exceed the dead
// zone: with 0.6, (0.5, 0.7) is Up while (0.5, 0.5) is None.
MoveDirection DirectionOf(Vec2 v, float dead) {
    if (std::fabs(v.x) > std::fabs(v.y)) {
        if (v.x > dead) return MoveDirection::Right;
        if (v.x < -dead) return MoveDirection::Left;
    } else {
        if (v.y > dead) return MoveDirection::Up;
        if (v.y < -dead) return MoveDirection::Down;
    }
    return MoveDirection::None;
}

}  // namespace

void StandaloneInputModule::Process(EventSystem& es) {
    // Navigation runs before the check for the input module and also while the immediate-mode
    // interface holds the mouse; touches likewise come before that second check.
    if (es.sendNavigationEvents) ProcessNavigation(es);
    if (!Input::Module()) return;
    if (processTouch) ProcessTouches(es);
    // The immediate-mode interface, when over the pointer, has it first.
    const ImGuiModule* gui = ImGuiModule::Current();
    if (gui && gui->wantsMouse()) {
        // Sends the exits and forgets the pointer, so nothing stays highlighted underneath and the
        // mouse starts afresh when it comes back.
        if (mouse_.inUse) Reset(mouse_);
        return;
    }
    if (processMouse) ProcessMouse(es);
}

void StandaloneInputModule::ProcessNavigation(EventSystem& es) {
    InputPlayer* player = Input::GetPlayer(playerId);
    if (!player || !player->isActive()) {
        // With the count at zero, the first move after the player returns goes out at once.
        consecutiveMoves_ = 0;
        return;
    }
    GameObject* selected = es.currentSelectedGameObject();
    const Vec2 move(player->GetAxisRaw(horizontalAction), player->GetAxisRaw(verticalAction));
    const MoveDirection dir = DirectionOf(move, moveDeadZone);
    if (dir == MoveDirection::None) {
        consecutiveMoves_ = 0;
    } else {
        const double now = Now();
        const bool fresh = player->GetButtonDown(horizontalAction) || player->GetNegativeButtonDown(horizontalAction) ||
                           player->GetButtonDown(verticalAction) || player->GetNegativeButtonDown(verticalAction);
        // Within 90 degrees of the last move sent counts as the same direction, so small wobbles
        // of a stick don't restart the repeat.
        const bool similar = glm::dot(move, lastMove_) > 0;
        bool allow = fresh || !similar || consecutiveMoves_ == 0;
        if (!allow) {
            // The first repeat waits for repeatDelay and later ones for the rate's interval: with
            // a delay of 0.5 and 10 actions per second, a held direction moves at 0, 0.5, 0.6 and
            // 0.7 seconds. The lower limit on the rate prevents a division by zero.
            const double wait = consecutiveMoves_ == 1 ? double(repeatDelay) : 1.0 / double(std::max(inputActionsPerSecond, 0.001f));
            allow = now >= previousMoveTime_ + wait;
        }
        if (allow) {
            // Turning to another direction starts a new series, so its first repeat waits for the
            // longer delay again.
            if (!similar) consecutiveMoves_ = 0;
            ++consecutiveMoves_;
            previousMoveTime_ = now;
            lastMove_ = move;
            // The timing above advances even with nothing selected; there is just nobody to send
            // the move to.
            if (selected) {
                AxisEventData data;
                data.eventSystem = &es;
                data.selected = selected;
                data.moveVector = move;
                data.moveDir = dir;
                Execute<IMoveHandler>(*selected, [&](IMoveHandler& h) { h.OnMove(data); });
            }
        }
    }
    // Submit and cancel go to what is selected now (a move may just have changed it).
    Ref<EventSystem> alive = &es;
    if (player->GetButtonDown(submitAction))
        if (GameObject* s = es.currentSelectedGameObject()) {
            BaseEventData data{&es, s};
            Execute<ISubmitHandler>(*s, [&](ISubmitHandler& h) { h.OnSubmit(data); });
        }
    // The submit handler may have destroyed the event system, and es would then refer to a dead
    // object.
    if (!alive) return;
    if (player->GetButtonDown(cancelAction))
        if (GameObject* s = es.currentSelectedGameObject()) {
            BaseEventData data{&es, s};
            Execute<ICancelHandler>(*s, [&](ICancelHandler& h) { h.OnCancel(data); });
        }
}

GameObject* StandaloneInputModule::Raycast(Pointer& p, Vec2 position) {
    // The delta must be taken before the position is overwritten, as it is the distance from the
    // previous one.
    p.data.delta = position - p.data.position;
    p.data.position = position;
    RaycastAll(position, hits_);
    // The first hit counts as the object under the pointer. It is returned as a plain pointer, so
    // callers keep a reference beside it and check that after running handlers.
    return hits_.empty() ? nullptr : hits_.front().gameObject;
}

// Moves the pointer from its present object to the target, sending exits first and then enters,
// from the inner object outwards. Between buttons A and B in one panel, A hears an exit and B an
// enter, while the panel hears neither. A null target leaves everything.
void StandaloneInputModule::ExitAndEnter(Pointer& p, GameObject* target) {
    PointerEventData& d = p.data;
    GameObject* current = d.pointerEnter.get();
    // The previous object also reads as null after being destroyed. Its ancestors may still be in
    // the hovered list, so they get their exits from there, and the target's chain is then entered
    // from scratch.
    if (!target || !current) {
        // Everything heard an enter hears its exit.
        for (size_t i = 0; i < p.hovered.size(); ++i)
            if (GameObject* h = p.hovered[i].get()) Execute<IPointerExitHandler>(*h, [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
        p.hovered.clear();
        d.pointerEnter = nullptr;
        if (!target) return;
        current = nullptr;
    }
    // This runs each frame for a pointer in use, so an unchanged target has to cost nothing and
    // send nothing.
    if (current == target) return;
    GameObject* root = CommonRoot(current, target);
    Ref<GameObject> targetRef = target;
    for (Transform* t = current ? &current->transform() : nullptr; t && &t->gameObject() != root;) {
        Ref<GameObject> go = &t->gameObject();
        // The parent is read before the handler runs, because the handler may destroy the object.
        // The walk stops in that case, since the saved parent might be gone as well.
        Transform* up = t->parent();
        Execute<IPointerExitHandler>(*go.get(), [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
        std::erase(p.hovered, go);
        t = go ? up : nullptr;
    }
    // An exit handler may have destroyed the target, leaving nothing to enter.
    if (!targetRef) {
        d.pointerEnter = nullptr;
        return;
    }
    // Set before the enter handlers run, so they already find the new object in the event data.
    d.pointerEnter = target;
    for (Transform* t = &target->transform(); t && &t->gameObject() != root;) {
        Ref<GameObject> go = &t->gameObject();
        Transform* up = t->parent();
        Execute<IPointerEnterHandler>(*go.get(), [&](IPointerEnterHandler& x) { x.OnPointerEnter(d); });
        p.hovered.push_back(go);
        t = go ? up : nullptr;
    }
}

// Starts a press: resets the click and drag state, settles the selection, then finds what takes
// the press and what would take a drag. Handlers run in between, so the object hit is checked
// again after them.
void StandaloneInputModule::Press(EventSystem& es, Pointer& p, GameObject* over) {
    PointerEventData& d = p.data;
    d.eventSystem = &es;
    d.eligibleForClick = true;
    d.delta = Vec2(0);
    d.dragging = false;
    // Restored for each press, since the handler called at the end may turn it off for this one,
    // as sliders and scroll bars do to follow the pointer from its first movement.
    d.useDragThreshold = true;
    // Drag measures the threshold from here, so slow movement over many frames adds up.
    d.pressPosition = d.position;
    Ref<GameObject> overRef = over;
    // Pressing anything that would not take the selection clears it.
    if (GetEventHandler<ISelectHandler>(over) != es.currentSelectedGameObject()) es.SetSelectedGameObject(nullptr);
    // Clearing the selection runs deselect handlers, which may destroy the object hit.
    if (!overRef) over = nullptr;
    GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    if (!overRef) over = nullptr;
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(over);
    const double now = Now();
    if (pressed && pressed == d.rawPointerPress.get() && now - d.clickTime < kDoubleClickSeconds) ++d.clickCount;
    else d.clickCount = 1;
    d.clickTime = now;
    d.pointerPress = pressed;
    d.rawPointerPress = over;
    // Looked up separately from the press: on a button inside a scroll view the button can hold
    // the press while the view is noted for the drag.
    d.pointerDrag = GetEventHandler<IDragHandler>(over);
    if (GameObject* drag = d.pointerDrag.get())
        Execute<IInitializePotentialDragHandler>(*drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

// Ends a press in a fixed order: pointer up, click, end of drag, then the hover update. The event
// data still names the pressed object during the first two, and the press is cleared before
// OnEndDrag.
void StandaloneInputModule::Release(EventSystem&, Pointer& p, GameObject* over, bool isTouch) {
    PointerEventData& d = p.data;
    Ref<GameObject> overRef = over;
    if (GameObject* pressed = d.pointerPress.get()) {
        Execute<IPointerUpHandler>(*pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        if (!overRef) over = nullptr;
        GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(over);
        // The pressed object is read again because its own up handler may have destroyed it.
        if (d.eligibleForClick && d.pointerPress.get() && d.pointerPress.get() == clickHandler)
            Execute<IPointerClickHandler>(*clickHandler, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    }
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    // The end is sent only if a drag really began; a noted drag handler that stayed below the
    // threshold hears nothing.
    if (GameObject* drag = d.pointerDrag.get(); drag && d.dragging)
        Execute<IEndDragHandler>(*drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.dragging = false;
    d.pointerDrag = nullptr;
    if (!overRef) over = nullptr;
    if (isTouch) {
        ExitAndEnter(p, nullptr);  // a lifted finger is over nothing
    } else if (over != d.pointerEnter.get()) {
        ExitAndEnter(p, nullptr);
        ExitAndEnter(p, over);
    }
}

void StandaloneInputModule::Drag(EventSystem& es, Pointer& p) {
    PointerEventData& d = p.data;
    GameObject* drag = d.pointerDrag.get();
    // A pointer held still sends no drag events.
    if (!drag || (d.delta.x == 0 && d.delta.y == 0)) return;
    if (!d.dragging) {
        const Vec2 moved = d.position - d.pressPosition;
        const float threshold = float(es.pixelDragThreshold);
        // Compares squares to avoid a root. With a threshold of 10, a move of (6, 8) gives 100
        // against 100, which is no longer less, so the drag starts.
        if (d.useDragThreshold && glm::dot(moved, moved) < threshold * threshold) return;
        Execute<IBeginDragHandler>(*drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        // Set after OnBeginDrag, so that handler still sees dragging as false; from here on
        // Release owes an OnEndDrag.
        d.dragging = true;
    }
    // Dragging something else than what took the press releases the press without a click.
    if (GameObject* pressed = d.pointerPress.get(); pressed && pressed != d.pointerDrag.get()) {
        Execute<IPointerUpHandler>(*pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        // With the press cleared, Release sends neither a second pointer up nor a click.
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    // Read again, since the begin or up handler may have destroyed the dragged object.
    if (GameObject* still = d.pointerDrag.get()) Execute<IDragHandler>(*still, [&](IDragHandler& h) { h.OnDrag(d); });
}

void StandaloneInputModule::ProcessMouse(EventSystem& es) {
    const DeviceState& dev = Input::Module()->devices();
    Pointer& p = mouse_;
    if (!dev.mouse.present) {
        // An absent mouse is over nothing, so hovered objects get their exits once and the state
        // is cleared.
        if (p.inUse) Reset(p);
        return;
    }
    const bool first = !p.inUse;
    p.inUse = true;
    p.data.pointerId = -1;
    p.data.button = PointerButton::Left;
    p.data.eventSystem = &es;
    GameObject* over = Raycast(p, dev.mouse.position);
    // On the first frame the stored position is just the default, and the distance from it is no
    // real movement.
    if (first) p.data.delta = Vec2(0);
    Ref<GameObject> overRef = over;
    const auto& b = dev.mouse.buttons;
    const size_t left = size_t(MouseButton::Left);
    const bool pressed = b.pressed[left], released = b.released[left];
    // Press comes before release, so a click that begins and ends within one frame still goes
    // through both. Each step may run handlers that destroy the object hit, hence the check after
    // it.
    if (pressed) Press(es, p, over);
    if (!overRef) over = nullptr;
    if (released) Release(es, p, over, false);
    if (!overRef) over = nullptr;
    ExitAndEnter(p, over);
    if (b.held[left]) Drag(es, p);
    const Vec2 wheel = dev.mouse.wheel;
    if (wheel.x != 0 || wheel.y != 0) {
        p.data.scrollDelta = wheel;
        if (!overRef) over = nullptr;
        ExecuteHierarchy<IScrollHandler>(over, [&](IScrollHandler& h) { h.OnScroll(p.data); });
    }
    // Cleared so that later events, which share this data, don't carry an old wheel movement.
    p.data.scrollDelta = Vec2(0);
}

void StandaloneInputModule::ProcessTouches(EventSystem& es) {
    const DeviceState& dev = Input::Module()->devices();
    for (const Touch& t : dev.touches) {
        // The finger's id is the index of its slot, so ids outside the array are ignored.
        if (t.fingerId < 0 || t.fingerId >= int(fingers_.size())) continue;
        Pointer& p = fingers_[size_t(t.fingerId)];
        const bool began = t.phase == TouchPhase::Began;
        const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        // A new touch may reuse the id of an earlier one, so what is left of that is exited and
        // cleared first.
        if (began) Reset(p);
        p.inUse = true;
        p.data.pointerId = t.fingerId;
        p.data.button = PointerButton::Left;
        p.data.eventSystem = &es;
        // Placing the pointer first makes the delta in Raycast zero; otherwise the touch would
        // seem to have jumped from the default position.
        if (began) p.data.position = t.position;
        GameObject* over = Raycast(p, t.position);
        Ref<GameObject> overRef = over;
        if (began) {
            // A finger enters its target before pressing it, because it had no hover before the
            // touch.
            ExitAndEnter(p, over);
            if (!overRef) over = nullptr;
            Press(es, p, over);
        }
        if (!overRef) over = nullptr;
        if (ended) {
            Release(es, p, over, true);
            p.inUse = false;
            continue;
        }
        // A touch that has just begun entered its target above.
        if (!began) ExitAndEnter(p, over);
        Drag(es, p);
    }
    // A finger that vanished without its release (the touch list was cleared) lets go too.
    for (size_t i = 0; i < fingers_.size(); ++i) {
        if (!fingers_[i].inUse) continue;
        bool present = std::any_of(dev.touches.begin(), dev.touches.end(), [i](const Touch& t) { return t.fingerId == int(i); });
        if (!present) {
            // Released over no object, which sends the pointer up and any end of drag and then the
            // exits.
            Release(es, fingers_[i], nullptr, true);
            fingers_[i].inUse = false;
        }
    }
}

void StandaloneInputModule::Reset(Pointer& p) {
    // The exits come before the data is wiped, as ExitAndEnter takes the current object from it
    // and passes it to the handlers.
    ExitAndEnter(p, nullptr);
    p.data = PointerEventData{};
    p.hovered.clear();
    p.inUse = false;
}

bool StandaloneInputModule::IsPointerOverGameObject(int pointerId) const {
    // Negative ids stand for the mouse, which ProcessMouse gives the id -1; the others are finger
    // slots, and one beyond the array is over nothing.
    if (pointerId < 0) return mouse_.inUse && mouse_.data.pointerEnter;
    if (pointerId >= int(fingers_.size())) return false;
    const Pointer& p = fingers_[size_t(pointerId)];
    return p.inUse && p.data.pointerEnter;
}

void StandaloneInputModule::OnDisable() {
    // Objects under any pointer hear their exit now, since a disabled module sends them nothing
    // later.
    Reset(mouse_);
    for (Pointer& p : fingers_) Reset(p);
    consecutiveMoves_ = 0;
}

void StandaloneInputModule::Describe(TypeBuilder<StandaloneInputModule>& t) {
    ENGINE_FIELD(t, playerId);
    ENGINE_FIELD(t, horizontalAction);
    ENGINE_FIELD(t, verticalAction);
    ENGINE_FIELD(t, submitAction);
    ENGINE_FIELD(t, cancelAction);
    ENGINE_FIELD(t, inputActionsPerSecond);
    ENGINE_FIELD(t, repeatDelay);
    ENGINE_FIELD(t, moveDeadZone);
    ENGINE_FIELD(t, processMouse);
    ENGINE_FIELD(t, processTouch);
}

}  // namespace engine::ui
