// TriggerSetParent: the entry.
#include "game/world/TriggerSetParent.h"

namespace game {

// Moves the configured Object, not the one that entered, when the tag matches. An unset Object is
// logged, while an unset NewParent is a valid choice, which is why CheckAuthoring requires Object
// alone.
void TriggerSetParent::OnTriggerEnter(engine::Collider& other) {
    if (!HasTag(other, desiredTag)) return;
    if (engine::GameObject* o = Object.get()) Reparent(*o, NewParent.get(), IgnoreLocalPosition);
    else Missing("Object");
}

void TriggerSetParent::CheckAuthoring(const TriggerSetParent& c, engine::SceneCheckReport& report) { report.Require(c.Object, "Object"); }

void TriggerSetParent::Describe(engine::TypeBuilder<TriggerSetParent>& t) {
    ENGINE_FIELD(t, desiredTag);
    ENGINE_FIELD(t, Object);
    ENGINE_FIELD(t, NewParent);
    ENGINE_FIELD(t, IgnoreLocalPosition);
}

}  // namespace game
