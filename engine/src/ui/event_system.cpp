// The event system: the current instance, the selection and its notifications.
#include "engine/ui/event_system.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/selectable.h"
#include "engine/ui/standalone_input_module.h"

namespace engine::ui {
namespace {

// Enabled event systems in the order they were enabled. Handles read as absent once destroyed, so an
// entry of an engine that has gone away is dropped on the next look.
std::vector<Ref<EventSystem>>& Systems() {
    static std::vector<Ref<EventSystem>> systems;
    return systems;
}

}  // namespace

// Drops dead entries on every call, then answers with the longest-enabled system still alive. When
// that one is disabled or destroyed, the next in order takes over.
EventSystem* EventSystem::current() {
    auto& all = Systems();
    std::erase_if(all, [](const Ref<EventSystem>& r) { return !r; });
    return all.empty() ? nullptr : all.front().get();
}

GameObject* EventSystem::currentSelectedGameObject() const { return selected_.get(); }

// Tells the old object it loses the selection, stores the new one, then tells the new object.
// Selecting what is already selected sends nothing, and null just clears the selection.
void EventSystem::SetSelectedGameObject(GameObject* obj) {
    // Handlers run inside this call, so a handler that tries to select something else lands here
    // and is refused rather than nested.
    if (selecting_) {
        LogWarning(Str("Selection of \"", obj ? obj->name() : std::string("nothing"),
                       "\" ignored: the event system is already changing the selection"));
        return;
    }
    GameObject* old = selected_.get();
    if (old == obj) return;
    Ref<EventSystem> self = this;
    // A deselect handler may destroy the object about to be selected. The Ref then reads as
    // absent, while the raw pointer would dangle.
    Ref<GameObject> next = obj;
    selecting_ = true;
    BaseEventData data{this, obj};
    if (old) Execute<IDeselectHandler>(*old, [&](IDeselectHandler& h) { h.OnDeselect(data); });
    // The handlers may also have destroyed this event system, after which no member may be
    // touched.
    if (!self) return;
    // Stored between the two notifications: OnDeselect handlers still read the old selection,
    // OnSelect handlers the new one.
    selected_ = next;
    if (GameObject* now = next.get()) Execute<ISelectHandler>(*now, [&](ISelectHandler& h) { h.OnSelect(data); });
    if (self) selecting_ = false;
}

void EventSystem::OnEnable() {
    auto& all = Systems();
    Ref<EventSystem> me = this;
    // A system already listed keeps its place in the order and is not added twice.
    if (std::find(all.begin(), all.end(), me) == all.end()) all.push_back(me);
}

void EventSystem::Start() {
    if (GameObject* first = firstSelectedGameObject.get()) SetSelectedGameObject(first);
}

void EventSystem::Update() {
    // With several systems enabled, only the current one runs its input module, so input is not
    // processed twice in a frame.
    if (current() != this) return;
    if (auto* module = GetComponent<StandaloneInputModule>(); module && module->isActiveAndEnabled()) module->Process(*this);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto* module = GetComponent<StandaloneInputModule>();
    return module && module->isActiveAndEnabled() && module->IsPointerOverGameObject(pointerId);
}

void EventSystem::OnDisable() {
    Ref<EventSystem> me = this;
    // Leaving the list hands the role of current system to the next one enabled; selected_ keeps
    // its value.
    std::erase(Systems(), me);
}

void EventSystem::Describe(TypeBuilder<EventSystem>& t) {
    ENGINE_FIELD(t, firstSelectedGameObject);
    ENGINE_FIELD(t, sendNavigationEvents);
    ENGINE_FIELD(t, pixelDragThreshold);
}

}  // namespace engine::ui
