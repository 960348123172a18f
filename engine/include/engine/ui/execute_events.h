// Sending an interface event to the handlers on an object, or to the nearest object up the tree that
// has one.
//
//   ui::Execute<ui::IPointerClickHandler>(obj, [&](auto& h) { h.OnPointerClick(data); });
#pragma once

#include "engine/scene/game_object.h"

namespace engine::ui {

// Calls fn on every running component of obj that implements H, in component order; true when there
// was one. Handlers may add or destroy components, or destroy obj (the walk then stops).
template <class H, class F>
bool Execute(GameObject& obj, F&& fn) {
    Ref<GameObject> alive = &obj;
    bool any = false;
    for (size_t i = 0; alive && i < obj.components().size(); ++i) {
        Component* c = obj.components()[i].get();
        if (!c->alive() || !c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<H*>(c)) {
            any = true;
            fn(*h);
        }
    }
    return any;
}

// True when obj has a running component that implements H.
template <class H>
bool HasHandler(const GameObject& obj) {
    for (auto& c : obj.components())
        if (c->alive() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    return false;
}

// The first object from start up through its parents that has a handler of type H; null when none.
template <class H>
GameObject* GetEventHandler(GameObject* start) {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent())
        if (HasHandler<H>(t->gameObject())) return &t->gameObject();
    return nullptr;
}

// Executes on that object; returns it (null when there was none).
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* start, F&& fn) {
    GameObject* target = GetEventHandler<H>(start);
    if (target) Execute<H>(*target, fn);
    return target;
}

}  // namespace engine::ui
