// The event system: the one selected interface element, and the select / deselect notifications. Each
// frame the current event system runs the StandaloneInputModule on its object (pointer and navigation).
#pragma once

#include "engine/core/handle.h"
#include "engine/scene/component.h"

namespace engine::ui {

class EventSystem : public Behaviour {
public:
    Ref<GameObject> firstSelectedGameObject;   // selected when the event system starts
    bool sendNavigationEvents = true;
    int pixelDragThreshold = 10;

    // The event system in charge: the first enabled one; null when there is none.
    static EventSystem* current();

    // The selected object; null when nothing is selected or the selected object has been destroyed.
    GameObject* currentSelectedGameObject() const;
    // Moves the selection: the old object's deselect handlers run, then the new one's select handlers.
    // nullptr clears the selection. A request made from inside a select or deselect handler is refused
    // with a warning (it would tangle the notifications).
    void SetSelectedGameObject(GameObject* obj);
    bool alreadySelecting() const { return selecting_; }
    // True when the pointer (-1 the mouse, otherwise a finger's touch index) is over an interface graphic.
    bool IsPointerOverGameObject(int pointerId = -1) const;

    static void Describe(TypeBuilder<EventSystem>& t);

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    Ref<GameObject> selected_;
    bool selecting_ = false;
};

}  // namespace engine::ui
