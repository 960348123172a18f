// The interface's input: the pointer (mouse and fingers) sends enter, exit, press, release, click, drag
// and scroll events to what it is over, and an input player's actions move the selection, submit and
// cancel. Put it beside the EventSystem; the current event system runs it once per frame.
//
// Moves: the strongest of the horizontal and vertical actions past moveDeadZone picks the direction;
// holding it repeats after repeatDelay seconds, then inputActionsPerSecond times a second (unscaled
// time). An inactive player moves nothing. With nothing selected, moves and submits go nowhere. While
// the immediate-mode interface has the mouse (a window under it), the mouse is its alone.
#pragma once

#include <array>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/event_data.h"
#include "engine/ui/raycast.h"

namespace engine::ui {

class EventSystem;

class StandaloneInputModule : public Behaviour {
public:
    // The input player and its actions (ids of the input configuration).
    int playerId = 1;
    int horizontalAction = 0;
    int verticalAction = 1;
    int submitAction = 2;
    int cancelAction = 3;
    float inputActionsPerSecond = 10;
    float repeatDelay = 0.5f;
    float moveDeadZone = 0.6f;
    bool processMouse = true;   // the mouse, while the input devices report one
    bool processTouch = true;   // fingers

    // One frame of interface input for this event system.
    void Process(EventSystem& es);
    // True when the pointer (-1 the mouse, otherwise a finger) is over an interface graphic.
    bool IsPointerOverGameObject(int pointerId) const;

    static void Describe(TypeBuilder<StandaloneInputModule>& t);

protected:
    void OnDisable() override;

private:
    struct Pointer {
        PointerEventData data;
        std::vector<Ref<GameObject>> hovered;   // pointerEnter and the ancestors that heard the enter
        bool inUse = false;
    };
    void ProcessNavigation(EventSystem& es);
    void ProcessMouse(EventSystem& es);
    void ProcessTouches(EventSystem& es);
    GameObject* Raycast(Pointer& p, Vec2 position);
    void Press(EventSystem& es, Pointer& p, GameObject* over);
    void Release(EventSystem& es, Pointer& p, GameObject* over, bool isTouch);
    void Drag(EventSystem& es, Pointer& p);
    void ExitAndEnter(Pointer& p, GameObject* target);
    void Reset(Pointer& p);

    Pointer mouse_;
    std::array<Pointer, 10> fingers_;
    std::vector<RaycastResult> hits_;
    Vec2 lastMove_{0, 0};
    int consecutiveMoves_ = 0;
    double previousMoveTime_ = 0;
};

}  // namespace engine::ui
