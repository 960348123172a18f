// ChangeTagOnTrigger: the entry.
#include "game/world/ChangeTagOnTrigger.h"

#include "engine/core/log.h"
#include "engine/scene/layers.h"

namespace game {

// Retags an object on entry once two tests pass: the entering collider must match TargetTag, and
// the project must know NewTag. If the second fails, a warning names this object's path and no tag
// changes.
void ChangeTagOnTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!HasTag(other, TargetTag)) return;
    if (!engine::project::IsKnownTag(NewTag)) {
        engine::LogWarning(
            engine::Str("ChangeTagOnTrigger on \"", gameObject().path(), "\": \"", NewTag, "\" is not a tag of the project"));
        return;
    }
    (ChangeOwnTagInstead ? gameObject() : other.gameObject()).SetTag(NewTag);
}

void ChangeTagOnTrigger::Describe(engine::TypeBuilder<ChangeTagOnTrigger>& t) {
    ENGINE_FIELD(t, TargetTag);
    ENGINE_FIELD(t, NewTag);
    ENGINE_FIELD(t, ChangeOwnTagInstead);
}

}  // namespace game
