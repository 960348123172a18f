// First-person movement.
#include "game/player/FirstPersonDrifter.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "game/player/PlayerInput.h"

namespace game {

using engine::Vec3;
namespace pi = player_input;

namespace {

// The indicator speed an object's name states, if it is a decimal number.
bool SpeedOf(const engine::GameObject& go, float& out) {
    const std::string& n = go.name();
    auto r = std::from_chars(n.data(), n.data() + n.size(), out);
    return !n.empty() && r.ec == std::errc() && r.ptr == n.data() + n.size();
}

// Whether an object is a speed indicator: tagged, with a collider, named by its speed.
bool IsSpeedIndicator(const engine::GameObject& go) {
    float s;
    return go.CompareTag("DynamicWalkingSpeed") && go.GetComponent<engine::Collider>() && SpeedOf(go, s);
}

// Speed indicators under go that are active by their own flags and their parents' (a file being
// checked has not been activated yet).
int CountIndicators(const engine::GameObject& go) {
    if (!go.activeSelf()) return 0;
    int n = IsSpeedIndicator(go) ? 1 : 0;
    for (const engine::Transform* child : go.transform().children()) n += CountIndicators(child->gameObject());
    return n;
}

// Ground within this angle of level counts as flat (ray normals carry noise of about 1e-5).
constexpr float kFlatGroundDegrees = 0.05f;

// Angle in degrees between two directions; 0 when either is zero.
float AngleBetween(const Vec3& a, const Vec3& b) {
    float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-15f || lb < 1e-15f) return 0.0f;
    return std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)) * engine::kRad2Deg;
}

// Makes tangent a unit vector at right angles to the (unit) normal; a tangent along the normal becomes
// a fixed perpendicular.
Vec3 OrthoNormalTangent(const Vec3& normal, const Vec3& tangent) {
    Vec3 n = glm::normalize(normal);
    Vec3 t = tangent - n * glm::dot(tangent, n);
    float len = glm::length(t);
    if (len > 1e-6f) return t / len;
    if (std::fabs(n.z) > 0.70710678f) {
        float k = 1.0f / std::sqrt(n.y * n.y + n.z * n.z);
        return Vec3(0, -n.z * k, n.y * k);
    }
    float k = 1.0f / std::sqrt(n.x * n.x + n.y * n.y);
    return Vec3(-n.y * k, n.x * k, 0);
}

}  // namespace

void FirstPersonDrifter::NewSpeed(float passedFloat) {
    walkSpeed = passedFloat;
    speed = passedFloat;
}

void FirstPersonDrifter::Start() {
    controller = GetComponent<engine::CharacterController>();
    speed = walkSpeed;
    if (controller) {
        rayDistance = controller->height * 0.5f + controller->radius;
        slideLimit = controller->slopeLimit - 0.1f;
    }
    jumpTimer = antiBunnyHopFactor;
    if (DynamicWalkingSpeed) {
        for (engine::GameObject* go : engine::FindGameObjectsWithTag("DynamicWalkingSpeed"))
            if (IsSpeedIndicator(*go)) SpeedIndicatorsArray.push_back(go);
        SortIndicators();
    }
}

void FirstPersonDrifter::SortIndicators() {
    std::erase_if(SpeedIndicatorsArray, [](const engine::Ref<engine::GameObject>& r) { return !r; });
    const Vec3 p = transform().position();
    std::stable_sort(SpeedIndicatorsArray.begin(), SpeedIndicatorsArray.end(), [&](const auto& a, const auto& b) {
        return glm::length(a->transform().position() - p) < glm::length(b->transform().position() - p);
    });
}

void FirstPersonDrifter::Update() {
    auto* cc = controller.get();
    if (!cc) return;
    const float dt = engine::Time::DeltaTime();
    engine::Transform& t = transform();

    // 1. Input, no faster on the diagonal.
    engine::Vec2 input(pi::Raw(pi::kMoveHorizontal), pi::Raw(pi::kMoveVertical));
    float len = glm::length(input);
    if (len > 1.0f) input /= len;

    // 2. On the ground.
    if (grounded) {
        const Vec3 down(0, -1, 0);
        if (!engine::Physics::Raycast(t.position(), down, hit, rayDistance))
            if (!engine::Physics::Raycast(contactPoint + Vec3(0, 1, 0), down, hit)) hit = engine::RaycastHit{};
        const float groundAngle = AngleBetween(hit.normal, Vec3(0, 1, 0));
        const bool steep = groundAngle > slideLimit;
        if (enableRunning && walkSpeed != 0) speed = pi::Button(pi::kRun) ? runSpeed : walkSpeed;
        // Flat ground has no downhill: a tagged floor whose probed normal is vertical but for the ray's
        // noise would otherwise slide a different way every few frames.
        const bool flat = groundAngle < kFlatGroundDegrees;
        const bool sliding = (steep && slideWhenOverSlopeLimit) ||
                             (slideOnTaggedObjects && !flat && hit.collider && hit.collider->CompareTag("Slide"));
        if (sliding) {
            Vec3 n = hit.normal;
            moveDirection = OrthoNormalTangent(n, Vec3(n.x, -n.y, n.z)) * slideSpeed;
            playerControl = false;
        } else {
            if (pi::LastControllerVersion() == ControllerVersion::Mobile) speed = (walkSpeed + runSpeed) * 0.5f;
            moveDirection = t.TransformDirection(Vec3(input.x, -antiBumpFactor, input.y)) * speed;
            playerControl = true;
        }
        if (!engine::Input::GetButton("Jump")) {
            ++jumpTimer;
        } else if (jumpTimer >= antiBunnyHopFactor) {
            moveDirection.y = jumpSpeed;
            jumpTimer = 0;
        }
    }

    // 3. Gravity and the move.
    moveDirection.y -= gravity * dt;
    grounded = (cc->Move(moveDirection * dt) & engine::kCollisionBelow) != 0;

    // 4. Speed indicators.
    if (DynamicWalkingSpeed) BlendIndicatorSpeed();
}

void FirstPersonDrifter::BlendIndicatorSpeed() {
    SortIndicators();
    if (SpeedIndicatorsArray.size() < 2) return;
    engine::GameObject& nearest = *SpeedIndicatorsArray[0];
    engine::GameObject& second = *SpeedIndicatorsArray[1];
    auto* c1 = nearest.GetComponent<engine::Collider>();
    auto* c2 = second.GetComponent<engine::Collider>();
    if (!c1 || !c2 || !SpeedOf(nearest, NearSpeed) || !SpeedOf(second, FarSpeed)) return;
    const Vec3 p = transform().position();
    const Vec3 cp1 = c1->ClosestPoint(p);
    const Vec3 cp2 = c2->ClosestPoint(p);
    const float d1 = glm::length(p - cp1);
    const float d2 = glm::length(cp1 - cp2);
    // Touching or overlapping indicators: all of the near speed on the near one, else the far speed.
    LerpFloat = d2 > 0 ? d1 / d2 : (d1 > 0 ? 1.0f : 0.0f);
    speed = engine::math::Lerp(NearSpeed, FarSpeed, LerpFloat);
}

void FirstPersonDrifter::OnControllerColliderHit(const engine::ControllerColliderHit& h) { contactPoint = h.point; }

void FirstPersonDrifter::CheckAuthoring(const FirstPersonDrifter& drifter, engine::SceneCheckReport& report) {
    // A template's player takes the indicators of the scene it is placed in.
    if (!drifter.DynamicWalkingSpeed || report.file().rfind("prefabs/", 0) == 0) return;
    const engine::GameObject* root = &drifter.gameObject();
    while (root->transform().parent()) root = &root->transform().parent()->gameObject();
    int found = 0;
    if (const engine::Scene* scene = root->scene())
        for (const engine::GameObject* r : scene->rootObjects()) found += CountIndicators(*r);
    if (found < 2)
        report.Problem("DynamicWalkingSpeed",
                       engine::Str("needs at least two speed indicators (active objects tagged \"DynamicWalkingSpeed\" with a "
                                   "collider, named by their speed), found ", found));
}

void FirstPersonDrifter::Describe(engine::TypeBuilder<FirstPersonDrifter>& t) {
    ENGINE_FIELD(t, walkSpeed);
    ENGINE_FIELD(t, runSpeed);
    ENGINE_FIELD(t, enableRunning);
    ENGINE_FIELD(t, jumpSpeed);
    ENGINE_FIELD(t, gravity);
    ENGINE_FIELD(t, slideWhenOverSlopeLimit);
    ENGINE_FIELD(t, slideOnTaggedObjects);
    ENGINE_FIELD(t, slideSpeed);
    ENGINE_FIELD(t, antiBumpFactor);
    ENGINE_FIELD(t, antiBunnyHopFactor);
    ENGINE_FIELD(t, DynamicWalkingSpeed);
    ENGINE_METHOD(t, NewSpeed);
}

}  // namespace game
