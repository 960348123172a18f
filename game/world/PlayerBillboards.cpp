// The player billboards.
#include "game/world/PlayerBillboards.h"

#include <cmath>

#include "engine/render/camera.h"
#include "game/world/Billboarder.h"

namespace game {

// Turns objects towards the player or a camera by rewriting their rotation. Start settles the
// target, Update applies the turn, and a missing target leaves the rotation as it was. The two
// billboards that follow the tagged player share this heading: x goes first into atan2, so a
// target straight along +z gives 0 and one along +x gives 90.
float YawTowards(const engine::Vec3& from, const engine::Vec3& to) {
    const engine::Vec3 d = to - from;
    if (d.x == 0 && d.z == 0) return 0;
    return std::atan2(d.x, d.z) * engine::kRad2Deg;
}

void PositionBillboard::Start() { player_ = engine::FindWithTag("Player"); }

void PositionBillboard::Update() {
    engine::GameObject* p = player_.get();
    if (!p) return;
    const float yaw = YawTowards(transform().position(), p->transform().position());
    transform().SetEulerAngles({0, yaw, 0});
}

void MostroBillboard::Start() {
    player_ = engine::FindWithTag("Player");
    if (auto* b = GetComponent<Billboarder>()) b->SetEnabled(false);
}

void MostroBillboard::Update() {
    engine::GameObject* p = player_.get();
    if (!p) return;
    const float yaw = YawTowards(transform().position(), p->transform().position());
    // The half turn points +z away from the player: a player along +x gives 90, and 270 is
    // written.
    transform().SetEulerAngles({0, yaw + 180, 0});
}

void LookAtCamera::Describe(engine::TypeBuilder<LookAtCamera>& b) {
    ENGINE_FIELD(b, lookAtCamera);
    ENGINE_FIELD(b, lookOnlyOnAwake);
}

void LookAtCamera::Start() {
    if (!lookAtCamera)
        if (engine::Camera* cam = engine::Camera::main()) lookAtCamera = &cam->gameObject();
    // The single look has to happen here, because Update returns at once when lookOnlyOnAwake is
    // set.
    if (lookOnlyOnAwake)
        if (engine::GameObject* c = lookAtCamera.get()) transform().LookAt(c->transform().position());
}

void LookAtCamera::Update() {
    if (lookOnlyOnAwake) return;
    if (engine::GameObject* c = lookAtCamera.get()) transform().LookAt(c->transform().position());
}

void RotaiaBillboard::Start() {
    // Without a main camera, or with one that has no parent, player_ stays empty and Update does
    // nothing.
    if (engine::Camera* cam = engine::Camera::main())
        if (engine::Transform* parent = cam->transform().parent()) player_ = &parent->gameObject();
}

void RotaiaBillboard::Update() {
    engine::GameObject* p = player_.get();
    if (!p) return;
    transform().SetLocalEulerAngles({p->transform().localEulerAngles().y, 90, 90});
}

}  // namespace game
