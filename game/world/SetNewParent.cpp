// SetNewParent: the start.
#include "game/world/SetNewParent.h"

namespace game {

// Moves one object under another once, at start, through Reparent. Only Object is required: a null
// NewParent is handed on as it is.
void SetNewParent::Start() {
    if (engine::GameObject* o = Object.get()) Reparent(*o, NewParent.get(), IgnoreLocalPosition);
    else Missing("Object");
}

void SetNewParent::CheckAuthoring(const SetNewParent& c, engine::SceneCheckReport& report) { report.Require(c.Object, "Object"); }

void SetNewParent::Describe(engine::TypeBuilder<SetNewParent>& t) {
    ENGINE_FIELD(t, Object);
    ENGINE_FIELD(t, NewParent);
    ENGINE_FIELD(t, IgnoreLocalPosition);
}

}  // namespace game
