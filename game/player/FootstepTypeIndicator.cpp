// FootstepTypeIndicator: the ground type from the tag, handed to the player on entry.
#include "game/player/FootstepTypeIndicator.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene_check.h"
#include "game/player/FootstepSounds.h"

namespace game {

// Carries a ground number from this object's tag to whoever walks in: Start reads the tag once
// through GroundTypeOfTag, and OnTriggerEnter copies the result into the FootstepSounds on the
// entering object, if it has one.
void FootstepTypeIndicator::Describe(engine::TypeBuilder<FootstepTypeIndicator>& t) {
    ENGINE_FIELD(t, desiredTag);
    ENGINE_FIELD(t, GroundType);
}

void FootstepTypeIndicator::CheckAuthoring(const FootstepTypeIndicator& f, engine::SceneCheckReport& r) {
    if (GroundTypeOfTag(f.gameObject().tag()) == 0) r.Problem("", "its object's tag must end in the ground type (1, 2 or 3)");
}

int FootstepTypeIndicator::GroundTypeOfTag(const std::string& tag) {
    if (tag.empty()) return 0;
    const char c = tag.back();
    // Only the last character counts, so "Ground2" gives 2 and "Ground12" also gives 2.
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

// Replaces any value GroundType held before; a tag changed later is not read again.
void FootstepTypeIndicator::Start() { GroundType = GroundTypeOfTag(tag()); }

void FootstepTypeIndicator::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(desiredTag)) return;
    if (auto* steps = other.gameObject().GetComponent<FootstepSounds>()) steps->groundType = GroundType;
}

}  // namespace game
