// The moving item's grid walk.
#include "game/characters/MovingItemNPC.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "game/characters/GameMode.h"
#include "game/characters/Waypoint.h"

namespace game {

// Walks straight ahead each frame and changes heading only on trigger contact: a junction offers a
// choice of headings, while an edge volume reverses the walk. CurrentRotation holds the heading
// the choices are based on, so it is read from the transform here, before any turn.
void MovingItemNPC::Start() { CurrentRotation = heading::Normalize(transform().eulerAngles().y); }

void MovingItemNPC::Update() { transform().Translate(transform().forward() * (speed * engine::Time::DeltaTime())); }

void MovingItemNPC::TurnTo(float h) { transform().SetEulerAngles(engine::Vec3(0, h, 0)); }

void MovingItemNPC::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& o = other.gameObject();
    if (o.CompareTag("Waypoint")) {
        if (auto* junction = o.GetComponent<Waypoint>()) AtJunction(*junction);
    } else if (o.CompareTag("WaypointArea")) {
        engine::Log("ritorno dentro labirinto");
        // Heading 90 becomes 270, and 0 becomes 180.
        InverseRotation = heading::Inverse(CurrentRotation);
        LastRotation = CurrentRotation;
        CurrentRotation = InverseRotation;
        TurnTo(CurrentRotation);
    }
}

void MovingItemNPC::AtJunction(Waypoint& junction) {
    const std::vector<float>& headings = junction.Rotations;
    if (headings.empty()) return;
    LastRotation = CurrentRotation;
    // A single heading is taken even if it leads back, which lets the item out of a dead end.
    if (headings.size() == 1) {
        CurrentRotation = heading::Normalize(headings[0]);
        TurnTo(CurrentRotation);
        return;
    }
    InverseRotation = heading::Inverse(CurrentRotation);
    int others = 0;
    for (float h : headings) others += !heading::Same(h, InverseRotation);
    if (others > 0) {
        // The draw is among the headings that do not lead back. Walking at 90, back is 270; from
        // 0, 180 and 270 two remain, and pick 1 skips 0 and takes 180.
        int pick = engine::Random::Range(0, others);
        for (float h : headings)
            if (!heading::Same(h, InverseRotation) && pick-- == 0) {
                CurrentRotation = heading::Normalize(h);
                break;
            }
    }
    // Only a real turn moves the item onto the junction's centre, which keeps it in line with the
    // new corridor; going straight on needs no jump.
    if (!heading::Same(CurrentRotation, LastRotation)) {
        const engine::Transform& j = junction.transform();
        // Under a shared parent the local positions are directly comparable; otherwise world
        // positions are needed.
        if (j.parent() == transform().parent()) transform().SetLocalPosition(j.localPosition());
        else transform().SetPosition(j.position());
    }
    TurnTo(CurrentRotation);
}

}  // namespace game
