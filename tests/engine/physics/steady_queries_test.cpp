// The character controller and the overlap queries beside bodies made of several colliders: no heap
// allocation per step once warm, with the results they always gave.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "tests/engine/physics/allocation_count.h"
#include "tests/engine/physics/physics_helpers.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

enum class Act { Walk, OverlapSphere, CheckSphere, OverlapCircle };
enum class Mover { None, Platform, Cart };

struct SteadyCase {
    const char* name;
    Act act;
    Vec3 start;          // the walker's, or the query's centre
    Vec3 velocity;       // the walker's walk (with a downward push like the player's)
    bool onwards;        // the walker walks on without turning
    Mover mover;         // a body that goes to and fro by the motion meanwhile
    Vec3 motion;         // per step
    std::string result;  // what the last step gave: the walker's flags and place, or the names found
};

// A ground, a kinematic platform of two boxes, a kinematic cart of a box and a sphere, and a walker.
class SteadyQueryTest : public test::EngineTest, public ::testing::WithParamInterface<SteadyCase> {
protected:
    SteadyQueryTest() {
        test::StaticBox("ground", {0, -0.5f, 0}, {40, 1, 40});
        platform = test::Make("platform", kPlatformHome, [](GameObject& go) {
            test::AddBox(go, {2, 0.5f, 3});
            GameObject* part = CreateGameObject("platformPart", &go.transform());
            part->transform().SetLocalPosition({2, 0, 0});
            test::AddBox(*part, {2, 0.5f, 3});
            go.AddComponent<Rigidbody>()->isKinematic = true;
        });
        cart = test::Make("cart", kCartHome, [](GameObject& go) {
            test::AddBox(go, {1.5f, 1.5f, 1.5f});
            auto* s = go.AddComponent<SphereCollider>();
            s->radius = 0.6f;
            s->center = {0, 1.2f, 0};
            go.AddComponent<Rigidbody>()->isKinematic = true;
        });
        const SteadyCase& c = GetParam();
        walker = test::Make("walker", c.act == Act::Walk ? c.start : Vec3(20, 1.1f, 20),
                            [this](GameObject& go) { cc = go.AddComponent<CharacterController>(); });
    }

    // What one step's work gave: the walker's flags and place, or what the query found.
    struct Result {
        uint32_t flags = 0;
        Vec3 position{0};
        bool any = false;
        int count = 0;
        Ref<Collider> found[4];
    };

    // One step and the case's work after it. Things go to and fro, ten steps each way, so that the
    // measured steps go where the warm-up went.
    void Once(Result& r) {
        const SteadyCase& c = GetParam();
        const float way = (steps_ / 10) % 2 ? -1.0f : 1.0f;
        const float along = float(steps_ % 10 + 1);
        ++steps_;
        if (c.mover != Mover::None) {
            GameObject* body = c.mover == Mover::Platform ? platform : cart;
            const Vec3 home = c.mover == Mover::Platform ? kPlatformHome : kCartHome;
            body->GetComponent<Rigidbody>()->MovePosition(home + c.motion * (way > 0 ? along : 10 - along));
        }
        Step(1.0 / 60);
        switch (c.act) {
            case Act::Walk:
                r.flags = cc->Move((c.onwards ? 1.0f : way) * c.velocity / 60.0f + Vec3(0, -4, 0) / 60.0f);
                r.position = walker->transform().position();
                break;
            case Act::OverlapSphere: r.count = Physics::OverlapSphereNonAlloc(c.start, 1.0f, r.found); break;
            case Act::CheckSphere: r.any = Physics::CheckSphere(c.start, 0.3f); break;
            case Act::OverlapCircle: r.count = Physics2D::OverlapCircleNonAlloc(Vec2(c.start), 0.9f, r.found); break;
        }
    }

    std::string Describe(const Result& r) const {
        char text[96];
        switch (GetParam().act) {
            case Act::Walk:
                std::snprintf(text, sizeof text, "%u %.4f %.4f %.4f", r.flags, r.position.x + 0.0f, r.position.y + 0.0f,
                              r.position.z + 0.0f);
                return text;
            case Act::CheckSphere: return r.any ? "yes" : "no";
            default: {
                std::string names;
                for (int i = 0; i < r.count; ++i) names += (i ? " " : "") + r.found[i]->name();
                return names;
            }
        }
    }

    static constexpr Vec3 kPlatformHome{-6, 0.25f, 0};
    static constexpr Vec3 kCartHome{4, 0.75f, 0};
    GameObject *platform, *cart, *walker;
    CharacterController* cc = nullptr;
    int steps_ = 0;
};

TEST_P(SteadyQueryTest, SteadyStepsAllocateNothingAndGiveTheSameResults) {
    Result r;
    for (int i = 0; i < 20; ++i) Once(r);
    const long long before = test::HeapAllocations();
    for (int i = 0; i < 25; ++i) Once(r);
    const long long allocations = test::HeapAllocations() - before;
    EXPECT_EQ(Describe(r), GetParam().result);
    if (test::CountingAllocations()) {
        EXPECT_EQ(allocations, 0);
    }
}

// The walker stands on the platform while it rises into it, or beside the cart while the cart comes
// into it, or starts inside the cart; the queries ask about the cart and the platform (the cart's
// object has two colliders, found as two).
INSTANTIATE_TEST_SUITE_P(
    Cases, SteadyQueryTest,
    ::testing::Values(
        SteadyCase{"OnTheRisingPlatform", Act::Walk, {-5, 1.6f, 0}, {0.3f, 0, 0.1f}, false, Mover::Platform, {0, 0.02f, 0},
                   "4 -4.9750 1.6808 0.0083"},
        SteadyCase{"BesideTheComingCart", Act::Walk, {2.6f, 1.1f, 0.2f}, {1.5f, 0, 0}, true, Mover::Cart, {-0.01f, 0, 0},
                   "5 2.6690 1.0810 0.2000"},
        SteadyCase{"PlacedInsideTheCart", Act::Walk, {3.6f, 1.1f, 0}, {}, false, Mover::None, {}, "4 2.7499 1.0810 0.0000"},
        SteadyCase{"SphereAroundTheCart", Act::OverlapSphere, {4.5f, 1.5f, 0.5f}, {}, false, Mover::Cart, {0.01f, 0, 0}, "cart cart"},
        SteadyCase{"CheckBesideThePlatform", Act::CheckSphere, {-3.9f, 0.25f, 0}, {}, false, Mover::None, {}, "yes"},
        SteadyCase{"CircleAroundTheCart", Act::OverlapCircle, {4.8f, 1.0f, 0}, {}, false, Mover::None, {}, "cart cart"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
