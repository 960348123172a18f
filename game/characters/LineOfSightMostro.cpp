// The monster's sight cone.
#include "game/characters/LineOfSightMostro.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace game {

// Connects the inherited chase cone to a monster through IMonsterChase: chase steps become
// FollowPlayer calls, and giving up becomes ResumeDestination. The cone's material changes when a
// chase begins and when it is given up.
void LineOfSightMostro::Describe(engine::TypeBuilder<LineOfSightMostro>& t) {
    DescribeChase(t);
    ENGINE_FIELD(t, Mostro);
    ENGINE_FIELD(t, _meshR);
    ENGINE_FIELD(t, seenMaterial);
    ENGINE_FIELD(t, unseenMaterial);
}

void LineOfSightMostro::Awake() {
    // A monster set in the scene is kept; the parents are searched only when there is none.
    if (!Mostro) Mostro = GetComponentInParent<IMonsterChase>();
    if (!Mostro) engine::LogWarning(engine::Str("LineOfSightMostro \"", gameObject().path(), "\" has no monster to drive"));
}

void LineOfSightMostro::SetMaterial(const std::shared_ptr<engine::Material>& material) {
    // A null material leaves the renderer's present one in place.
    if (engine::MeshRenderer* r = _meshR.get())
        if (material) r->SetSharedMaterial(material);
}

void LineOfSightMostro::ChaseTowards(const engine::Vec3& destination) {
    if (IMonsterChase* m = Mostro.get()) m->FollowPlayer(destination);
}

void LineOfSightMostro::ChaseGivenUp() {
    SetMaterial(unseenMaterial);
    if (IMonsterChase* m = Mostro.get()) m->ResumeDestination();
}

}  // namespace game
