// DistanceSphere: the common pattern of the components that blend one property by the player's distance
// from the centre of their sphere trigger.
//
// While the player is outside nothing happens. When the player's collider enters, the far value is
// captured and the routine UpdateChanges starts; each of its steps turns the distance d into a factor
// (d − Difference) / InitialDistance, clamped to 0..1 and eased by x²(3 − 2x), and, only when the factor
// changed, writes lerp(near, far, factor). Leaving stops the routine (scene-wide members write the
// captured value back). Each member chooses its variant in its constructor.
#pragma once

#include <string>

#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_check.h"

namespace game {

class DistanceSphere : public engine::Behaviour {
public:
    float LerpDistance = 15;  // depth of the blending shell, inwards from Radius
    float Radius = 0;         // the sphere collider's radius, read when it starts
    float Difference = 0;     // Radius − LerpDistance: within it the near value holds
    std::string PlayerTag = "Player";
    engine::Ref<engine::GameObject> Player;  // set on entry
    float UpdateDistance = 0;
    float InitialDistance = 0;
    float LerpFloat = 0;      // 0 the near value, 1 the far value
    float LastFrameLerp = 0;

    static void Describe(engine::TypeBuilder<DistanceSphere>& t);
    // A positive blending shell and a sphere collider to take the radius from.
    static void CheckAuthoring(const DistanceSphere& sphere, engine::SceneCheckReport& report);

protected:
    // How InitialDistance is set: A, LerpDistance at each entry (the factor starts at 1); B, the entry
    // distance less Offset() at each entry; AtStart, LerpDistance once when the component starts.
    enum class Rule { A, B, AtStart };
    struct Variant {
        Rule rule = Rule::A;
        bool storeZero = false;      // a raw factor below 0 is stored as 0 and nothing is written
        bool perFrame = true;        // a step every frame (else every 0.1 s of game time)
        bool scaleByObject = false;  // Radius and LerpDistance times the object's local x scale
        bool logEntry = false;       // "ok" on every entry of the player
        bool usesRadius = true;      // Radius comes from a sphere collider on the object
    };
    DistanceSphere(float lerpDistance, Variant variant) : LerpDistance(lerpDistance), variant_(variant) {}

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // The member's parts. OnStart runs after Radius and Difference are set; Capture at each entry of the
    // player before InitialDistance is set (false ends the entry, a reference being missing); Write
    // applies the eased factor; OnExit runs after the routine is stopped.
    virtual bool IsPlayer(const engine::GameObject& other) const { return other.CompareTag(PlayerTag); }
    virtual void OnStart() {}
    virtual bool Capture() { return true; }
    // Rule B's InitialDistance for the player's entry distance.
    virtual float EntryInitialDistance(float distance) const { return distance - Offset(); }
    virtual float Offset() const { return Difference; }  // what a step takes from the distance
    virtual void Write(float factor) = 0;
    virtual void OnExit() {}
    // One step of UpdateChanges (members with their own step rule replace it).
    virtual void StepChanges();
    // The rules on the shell; members without LerpDistance replace it.
    virtual void CheckShell(engine::SceneCheckReport& report) const;

    float DistanceToPlayer() const;
    // Logs that a reference the member needs is missing.
    void Missing(std::string_view what) const;
    // The target's transform, or null with a logged error.
    engine::Transform* TargetTransform(const engine::Ref<engine::GameObject>& target) const;
    engine::Routine UpdateChanges();
    static float Ease(float x) { return x * x * (3 - 2 * x); }

    Variant variant_;
};

// The normalised linear blend of two rotations, the shorter way round.
engine::Quat NlerpRotation(const engine::Quat& a, const engine::Quat& b, float t);

}  // namespace game
