// The distance spheres' common pattern, member by member: rule A or B for the blend's depth, clamping
// below the inner radius or keeping the last value, the write skipped while the factor holds, the step
// period and the write-back on exit.
#include <gtest/gtest.h>

#include <functional>

#include <glm/gtc/quaternion.hpp>

#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "game/world/HSBColor.h"
#include "game/world/IScatteringEffect.h"
#include "game/world/MaterialLerpSphere.h"
#include "game/world/MaterialLerpSphereVero.h"
#include "tests/game/world/world_fixture.h"

using namespace engine;

namespace {

class TestScattering : public Behaviour, public game::IScatteringEffect {
public:
    float value = 0.2f;
    float intensity() const override { return value; }
    void SetIntensity(float v) override { value = v; }
    static void Describe(TypeBuilder<TestScattering>& t) { ENGINE_FIELD(t, value); }
};

Vec4 V(const Color& c) { return {c.r, c.g, c.b, c.a}; }
Color C(const Vec4& v) { return {v.x, v.y, v.z, v.w}; }
Vec4 HsbBlend(Color nearC, Color farC, float f) { return V(game::HSBColor::Lerp(game::HSBColor(nearC), game::HSBColor(farC), f).ToColor()); }
float Lin(float nearV, float farV, float f) { return nearV + (farV - nearV) * f; }
Transform& TargetT() { return Find("Target")->transform(); }
MeshRenderer* Prop() { return Find("Prop")->GetComponent<MeshRenderer>(); }
ParticleSystem* Foresta() { return Find("Foresta")->GetComponent<ParticleSystem>(); }

// Every case: a sphere of radius 10 at the origin whose blend is 5 deep (near value within 5 of the
// centre); the player walks in along x.
struct DistanceSphereCase {
    const char* name;
    std::string component;  // the member's JSON entry
    bool ruleB;             // the depth from the entry point (else from the radius)
    bool keepsLast;         // a raw factor below 0 writes nothing (else the near value)
    bool perFrame;          // stepped every frame (else every 0.1 s)
    bool writesBack;        // the value captured at entry is restored on exit
    std::function<Vec4()> probe;
    std::function<void(Vec4)> poke;
    std::function<Vec4(float)> expect;  // the value at eased factor f (0 near, 1 far)
    std::function<void()> setup = {};
    friend void PrintTo(const DistanceSphereCase& c, std::ostream* os) { *os << c.name; }
};

const std::vector<DistanceSphereCase>& SphereCases() {
    static const std::vector<DistanceSphereCase> cases = {
        {"BackgroundColorSphere", R"({"type": "BackgroundColorSphere", "LerpDistance": 5, "TargetColor": [1, 0, 0, 1]})", false, false, false, true,
         [] { return V(Camera::main()->backgroundColor); }, [](Vec4 v) { Camera::main()->backgroundColor = C(v); },
         [](float f) { return HsbBlend(Color(1, 0, 0), Color(0, 0, 1), f); }},
        {"FogColorSphere", R"({"type": "FogColorSphere", "LerpDistance": 5, "TargetColor": [1, 0, 0, 1]})", false, false, false, true,
         [] { return V(RenderSettings::Current().fogColor); }, [](Vec4 v) { RenderSettings::Current().fogColor = C(v); },
         [](float f) { return HsbBlend(Color(1, 0, 0), Color(0.5f, 0.5f, 0.5f), f); }},
        {"FogDensitySphere", R"({"type": "FogDensitySphere", "LerpDistance": 5, "TargetDensity": 0.5})", false, false, false, true,
         [] { return Vec4(RenderSettings::Current().fogDensity, 0, 0, 0); }, [](Vec4 v) { RenderSettings::Current().fogDensity = v.x; },
         [](float f) { return Vec4(Lin(0.5f, 0.01f, f), 0, 0, 0); }},
        {"ScatteringLerpSphere", R"({"type": "ScatteringLerpSphere", "LerpDistance": 5, "TargetValue": 1})", true, true, false, true,
         [] { return Vec4(Find("Camera FX")->GetComponent<TestScattering>()->value, 0, 0, 0); },
         [](Vec4 v) { Find("Camera FX")->GetComponent<TestScattering>()->value = v.x; },
         [](float f) { return Vec4(Lin(1, 0.2f, f), 0, 0, 0); }},
        {"MaterialLerpSphere", R"({"type": "MaterialLerpSphere", "LerpDistance": 5, "NewBackground": [0, 0, 1, 1], "TargetRenderer": [{"ref": "Prop"}]})",
         false, false, true, false, [] { return V(Prop()->material()->GetColor("_Color")); },
         [](Vec4 v) { Prop()->material()->SetColor("_Color", C(v)); },
         [](float f) { return HsbBlend(Color(0, 0, 1), Color(0.85f, 0.3f, 0.25f), f); }},
        {"MaterialLerpSphereVero", R"({"type": "MaterialLerpSphereVero", "LerpDistance": 5, "TargetRenderer": {"ref": "Prop"}})", false, false, false,
         false, [] { return V(Prop()->material()->GetColor("_Color")); }, [](Vec4 v) { Prop()->material()->SetColor("_Color", C(v)); },
         [](float f) { return Vec4(Lin(0, 1, f), Lin(1, 0, f), 0, 1); },
         [] {
             auto* s = Find("Sphere")->GetComponent<game::MaterialLerpSphereVero>();
             s->InsideMaterial = std::make_shared<Material>(Shader::Find("Standard"));
             s->InsideMaterial->SetColor("_Color", Color(0, 1, 0));
             s->OutsideMaterial = std::make_shared<Material>(Shader::Find("Standard"));
             s->OutsideMaterial->SetColor("_Color", Color(1, 0, 0));
             Prop()->material()->SetColor("_Color", Color(1, 0, 0));  // authored as seen from outside
         }},
        {"PositionLerpSphere", R"({"type": "PositionLerpSphere", "LerpDistance": 5, "Target": {"ref": "Target"}, "TargetPosition": [10, 0, 0], "UpdateX": true})",
         true, false, true, false, [] { return Vec4(TargetT().localPosition(), 0); },
         [](Vec4 v) { TargetT().SetLocalPosition(Vec3(v)); }, [](float f) { return Vec4(Lin(10, 0, f), 0, 0, 0); }},
        {"RotationLerpSphere", R"({"type": "RotationLerpSphere", "LerpDistance": 5, "Target": {"ref": "Target"}, "TargetRotation": [0, 90, 0], "UpdateY": true})",
         true, false, true, false, [] { return Vec4(TargetT().localRotation() * Vec3(0, 0, 1), 0); },
         [](Vec4 v) { TargetT().SetLocalRotation(math::LookRotation(Vec3(v))); },
         [](float f) {
             Quat q = glm::normalize(glm::lerp(math::Euler(0, 90, 0), Quat(1, 0, 0, 0), f));
             return Vec4(q * Vec3(0, 0, 1), 0);
         }},
        {"ScaleLerpSphere", R"({"type": "ScaleLerpSphere", "LerpDistance": 5, "Target": {"ref": "Target"}, "TargetScale": 3})", true, true, true, false,
         [] { return Vec4(TargetT().localScale(), 0); }, [](Vec4 v) { TargetT().SetLocalScale(Vec3(v)); },
         [](float f) { return Vec4(Vec3(Lin(3, 1, f)), 0); }},
        {"ParticleLerpSphere", R"({"type": "ParticleLerpSphere", "LerpDistance": 5, "Foresta": {"ref": "Foresta"}, "ForestaTemp": {"ref": "ForestaTemp"}})",
         false, false, true, false, [] { return Vec4(Foresta()->emission.rateOverTime.constant, 0, 0, 0); },
         [](Vec4 v) { Foresta()->emission.rateOverTime = MinMaxCurve(v.x); }, [](float f) { return Vec4(Lin(2, 25, f), 0, 0, 0); }},
        {"FalsePerspective", R"({"type": "FalsePerspective", "MinDistance": 5, "Target": {"ref": "Target"}})", true, false, true, false,
         [] { return Vec4(TargetT().localScale(), 0); }, [](Vec4 v) { TargetT().SetLocalScale(Vec3(v)); },
         [](float f) { return Vec4(Vec3(Lin(1, 0.5f, f)), 0); }},
    };
    return cases;
}

class DistanceSphereTest : public test::WorldTest, public ::testing::WithParamInterface<DistanceSphereCase> {
protected:
    DistanceSphereTest() { ENGINE_REGISTER(TestScattering); }
    void SetUp() override {
        const DistanceSphereCase& c = GetParam();
        LoadWorld(R"({"name": "Camera FX", "components": [{"type": "TestScattering"}]},
                     {"name": "Target"},
                     {"name": "Prop", "components": [{"type": "MeshRenderer", "materials": ["materials/Pillar.json"]}]},
                     {"name": "Foresta", "position": [0, 50, 0], "components": [{"type": "ParticleSystem", "emission": {"rateOverTime": 25}}]},
                     {"name": "ForestaTemp", "position": [0, 50, 0], "components": [{"type": "ParticleSystem", "emission": {"rateOverTime": 5}}]},)" +
                  Sphere("Sphere", 10, c.component));
        if (c.setup) c.setup();
        Step(kFrame);
    }
    // The eased factor at distance x from the centre, as the member computes it after entering at 10.2.
    float Factor(float x) const {
        float raw = (x - 5) / (GetParam().ruleB ? 5.2f : 5.0f);
        raw = math::Clamp01(raw);
        return raw * raw * (3 - 2 * raw);
    }
    // Moves the player along x and waits long enough for both step periods.
    void WalkTo(float x) { MovePlayer({x, 0, 0}, 5); }
    static void ExpectNear(Vec4 a, Vec4 b, const char* where) {
        EXPECT_LE(glm::length(a - b), 2e-4f) << where << ": " << a.x << " " << a.y << " " << a.z << " " << a.w << " vs " << b.x << " " << b.y
                                             << " " << b.z << " " << b.w;
    }
};

TEST_P(DistanceSphereTest, FollowsThePlayerInToTheCentreAndOut) {
    const DistanceSphereCase& c = GetParam();
    const Vec4 before = c.probe();
    ExpectNear(before, c.expect(1), "the far value is the property before entry");
    WalkTo(10.2f);  // just inside the trigger, beyond the rim of the blend: factor 1
    ExpectNear(c.probe(), before, "entering at the rim");
    for (float x : {8.0f, 6.5f, 5.2f}) {
        WalkTo(x);
        ExpectNear(c.probe(), c.expect(Factor(x)), ("at " + std::to_string(x)).c_str());
    }
    const Vec4 lastWritten = c.probe();
    for (float x : {4.0f, 0.0f}) {
        WalkTo(x);  // within Difference of the centre: the near value, or the last write for some
        ExpectNear(c.probe(), c.keepsLast ? lastWritten : c.expect(0), ("inside, at " + std::to_string(x)).c_str());
    }
    const Vec4 inside = c.probe();
    MovePlayer({30, 0, 0});  // out from the centre in one step
    ExpectNear(c.probe(), c.writesBack ? before : inside, "after leaving");
    Step(kFrame, 10);
    ExpectNear(c.probe(), c.writesBack ? before : inside, "a while after leaving");
}

TEST_P(DistanceSphereTest, WritesNothingWhileTheFactorHolds) {
    const DistanceSphereCase& c = GetParam();
    WalkTo(10.2f);
    WalkTo(6.5f);
    const Vec4 sentinel(0.3f, 0.6f, 0.1f, 1.0f);
    c.poke(sentinel);  // anything written after this would replace it
    const Vec4 poked = c.probe();
    Step(kFrame, 12);
    ExpectNear(c.probe(), poked, "standing still");
    WalkTo(6.0f);
    ExpectNear(c.probe(), c.expect(Factor(6.0f)), "moving again");
}

TEST_P(DistanceSphereTest, StepsEveryFrameOrEveryTenthOfASecond) {
    const DistanceSphereCase& c = GetParam();
    const Vec4 before = c.probe();
    MovePlayer({10.2f, 0, 0});  // the entry and the first step
    MovePlayer({6.5f, 0, 0});   // one frame later
    ExpectNear(c.probe(), c.perFrame ? c.expect(Factor(6.5f)) : before, "one frame after the entry");
    Step(kFrame, 4);
    ExpectNear(c.probe(), c.expect(Factor(6.5f)), "0.125 s after the entry");
}

INSTANTIATE_TEST_SUITE_P(Members, DistanceSphereTest, ::testing::ValuesIn(SphereCases()), [](const auto& info) { return std::string(info.param.name); });

}  // namespace
