// FadeToAudioSnapshot: the transition on activation.
#include "game/audio/FadeToAudioSnapshot.h"

#include "engine/scene/scene_check.h"

namespace game {

// Starts a mixer transition from OnEnable, so switching the object off and on requests it again.
// CheckAuthoring reports a component whose Snapshot was left unset.
void FadeToAudioSnapshot::Describe(engine::TypeBuilder<FadeToAudioSnapshot>& t) {
    ENGINE_FIELD(t, Snapshot);
    ENGINE_FIELD(t, Seconds);
}

void FadeToAudioSnapshot::CheckAuthoring(const FadeToAudioSnapshot& f, engine::SceneCheckReport& r) {
    if (!f.Snapshot) r.Problem("Snapshot", "names no snapshot");
}

void FadeToAudioSnapshot::OnEnable() { Snapshot.TransitionTo(Seconds); }

}  // namespace game
