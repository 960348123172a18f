// Billboards: the facing rules for the camera and the player, the shared camera, the pivot swing-back,
// the walking forest; and the texture animations at given times.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/texture.h"
#include "game/world/Billboarder.h"
#include "game/world/CameraBillboards.h"
#include "game/world/DynamicBillboards.h"
#include "game/world/Flipbooks.h"
#include "game/world/ForestaBillboard.h"
#include "game/world/HSVSprite.h"
#include "game/world/PlayerBillboards.h"
#include "game/world/TimedBlend.h"
#include "tests/game/world/living_fixture.h"

using namespace engine;

namespace {

// Billboards and texture animations are built in code, the camera, player or visitor is moved,
// time is advanced with Step, and the resulting directions, parents or material values are
// compared with worked-out ones. A new position shows its effect after the next Step, since facing
// and trigger entry or exit are handled there. Drawing puts the renderer on a child and the
// billboard on the parent, so the tests read the parent's rotation. PivotTest shares one player
// and one pivot between the swing-back test and the forest test at the end.
class BillboardTest : public test::LivingTest {
protected:
    // A billboard of type T at position with its drawing (a renderer) on a child.
    template <class T>
    static GameObject* Drawing(const std::string& name, const Vec3& position) {
        return test::Build(name, [&](GameObject& go) {
            go.transform().SetPosition(position);
            GameObject* child = CreateGameObject(name + "/Picture", &go.transform());
            test::AddRenderer(*child);
            go.AddComponent<T>();
        });
    }
};

struct CameraPose {
    // Becomes the suffix of the test's name, so it must be unique and hold letters, digits or
    // underscores.
    const char* label;
    Vec3 euler;
};

class CameraFacingTest : public BillboardTest, public ::testing::WithParamInterface<CameraPose> {};

TEST_P(CameraFacingTest, BillboardLiesInTheImagePlaneAndTheVerticalOneStaysUpright) {
    Camera* cam = test::MainCamera({0, 2, -10});
    cam->transform().SetEulerAngles(GetParam().euler);
    // Eight units along the view direction keeps both drawings in front of the camera for every
    // pose; a drawing out of view would not turn.
    const Vec3 ahead = cam->transform().position() + cam->transform().forward() * 8.0f;
    GameObject* full = Drawing<game::Billboard>("Full", ahead);
    GameObject* upright = Drawing<game::VerticalBillboard>("Upright", ahead + cam->transform().right());
    Step(1.0 / 60);
    const Quat camRot = cam->transform().rotation();
    // +z towards the camera, the camera's up as its up.
    EXPECT_VEC3_NEAR(full->transform().forward(), -(camRot * Vec3(0, 0, 1)), 1e-4f);
    EXPECT_VEC3_NEAR(full->transform().up(), camRot * Vec3(0, 1, 0), 1e-4f);
    // Upright: up stays the world's, facing the camera's side of the horizon.
    EXPECT_VEC3_NEAR(upright->transform().up(), Vec3(0, 1, 0), 1e-4f);
    // Flattening needs a view that is not straight up or down, or nothing is left to normalise.
    // The steepest pose, 75 degrees, still leaves a horizontal length of cos 75, about 0.26.
    Vec3 back = -(camRot * Vec3(0, 0, 1));
    back.y = 0;
    EXPECT_VEC3_NEAR(upright->transform().forward(), glm::normalize(back), 1e-4f);
}

// Level has yaw alone, SteeplyDown adds a strong pitch, and Rolled tilts the camera's up sideways,
// which the full billboard must copy and the upright one must ignore.
INSTANTIATE_TEST_SUITE_P(Poses, CameraFacingTest,
                         ::testing::Values(CameraPose{"Level", {0, 30, 0}}, CameraPose{"SteeplyDown", {75, -120, 0}},
                                           CameraPose{"Rolled", {10, 200, 25}}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(BillboardTest, DrawingsOutOfEveryCameraDoNotTurn) {
    test::MainCamera({0, 0, -10});
    GameObject* behind = Drawing<game::Billboard>("Behind", {0, 0, -30});
    GameObject* seen = Drawing<game::Billboard>("Seen", {0, 0, 5});
    // A yaw of 33 degrees differs both from no rotation and from the 180 that facing the camera
    // would give, so a reset and a turn would both show. Seen proves that billboards did run in
    // the same step.
    behind->transform().SetEulerAngles({0, 33, 0});
    Step(1.0 / 60);
    EXPECT_LT(math::Angle(behind->transform().rotation(), math::Euler(0, 33, 0)), 1e-3f);
    EXPECT_VEC3_NEAR(seen->transform().forward(), Vec3(0, 0, -1), 1e-4f);
}

TEST_F(BillboardTest, DestroyingOneBillboardMakesTheOthersFetchTheMainCameraAgain) {
    Camera* first = test::MainCamera({0, 0, -10});
    GameObject* a = Drawing<game::Billboard>("A", {0, 0, 0});
    GameObject* b = Drawing<game::Billboard>("B", {1, 0, 0});
    Step(1.0 / 60);
    // A second main camera, looking the other way; the first loses its tag.
    Camera* second = test::MainCamera({0, 0, 10});
    second->transform().SetEulerAngles({0, 180, 0});
    // Without the tag, a new search for the main camera can find just the second. That a still
    // faces the first shows the reference is kept between frames and not looked up each time.
    first->gameObject().SetTag("Untagged");
    Step(1.0 / 60);
    EXPECT_VEC3_NEAR(a->transform().forward(), Vec3(0, 0, -1), 1e-4f) << "the shared reference still names the first";
    Destroy(b);
    // Two frames leave room for the destruction to finish and for the remaining billboard to turn
    // with the camera it fetched anew.
    Step(1.0 / 60, 2);
    EXPECT_VEC3_NEAR(a->transform().forward(), Vec3(0, 0, 1), 1e-4f);
}

TEST_F(BillboardTest, PlayerBillboardsTurnAboutTheVerticalToThePlayerOrTheirBackToIt) {
    GameObject* player = CreateGameObject("Player");
    player->SetTag("Player");
    player->transform().SetPosition({10, 5, 10});
    GameObject* facing = test::Build("Facing", [](GameObject& go) { go.AddComponent<game::PositionBillboard>(); });
    GameObject* mostro = test::Build("Mostro", [](GameObject& go) {
        // Both components would set this object's rotation. The checks below expect the
        // Billboarder to end up disabled and the back to be turned to the player.
        go.AddComponent<game::Billboarder>();
        go.AddComponent<game::MostroBillboard>();
    });
    Step(1.0 / 60);
    EXPECT_VEC3_NEAR(facing->transform().forward(), glm::normalize(Vec3(1, 0, 1)), 1e-4f);
    EXPECT_VEC3_NEAR(mostro->transform().forward(), -glm::normalize(Vec3(1, 0, 1)), 1e-4f);
    EXPECT_FALSE(mostro->GetComponent<game::Billboarder>()->enabled());
    // The player is 3 units to the side but 40 below, so counting the height would pitch the
    // drawing by about 86 degrees. Exact -x and an upright up show that it is dropped.
    player->transform().SetPosition({-3, -40, 0});
    Step(1.0 / 60);
    EXPECT_VEC3_NEAR(facing->transform().forward(), Vec3(-1, 0, 0), 1e-4f);
    EXPECT_VEC3_NEAR(facing->transform().up(), Vec3(0, 1, 0), 1e-4f);
}

TEST_F(BillboardTest, RailDrawingTakesThePlayersLocalYaw) {
    GameObject* player = CreateGameObject("Player");
    Camera* cam = test::MainCamera();
    cam->transform().SetParent(&player->transform(), false);
    player->transform().SetLocalEulerAngles({0, 70, 0});
    GameObject* rail = test::Build("Rail", [](GameObject& go) { go.AddComponent<game::RotaiaBillboard>(); });
    Step(1.0 / 60);
    // The yaw of 70 comes out as the first Euler angle, beside a fixed 90 and 90. Rotations are
    // compared by the angle between them, as different Euler triples can describe the same
    // rotation.
    EXPECT_LT(math::Angle(rail->transform().localRotation(), math::Euler(70, 90, 90)), 1e-3f);
}

// --- The pivot billboard: follow, freeze inside, swing back with distance on the way out ---

class PivotTest : public BillboardTest {
protected:
    PivotTest() {
        player = test::Build("Player", [](GameObject& go) {
            go.SetTag("Player");
            go.transform().SetPosition({0, 0, -20});
            go.AddComponent<SphereCollider>()->radius = 0.4f;
            // A kinematic body is placed by its position alone, so no force shifts the player
            // between the steps.
            go.AddComponent<Rigidbody>()->isKinematic = true;
        });
        pivot = test::Build("Pivot", [](GameObject& go) {
            auto* trigger = go.AddComponent<SphereCollider>();
            trigger->radius = 3;
            trigger->isTrigger = true;
            GameObject* drawing = CreateGameObject("Pivot/Drawing", &go.transform());
            drawing->transform().SetLocalPosition({0, 1, 0});
            // The tilt gives the drawing a local pose of its own, which the swing has to return to
            // after a visit.
            drawing->transform().SetLocalEulerAngles({0, 20, 0});
            auto* b = go.AddComponent<game::DynamicBillboardMontagnetta>();
            b->BillboardTarget = drawing;
            b->MaxDistance = 10;
        });
        // Fetched before the first step, while the drawing is still the pivot's child; it leaves
        // the pivot when the player enters.
        drawing = &pivot->transform().GetChild(0)->gameObject();
    }
    GameObject* player = nullptr;
    GameObject* pivot = nullptr;
    GameObject* drawing = nullptr;
};

TEST_F(PivotTest, DrawingFreezesWhileThePlayerIsInsideAndSwingsBackWithDistanceNeverTurningBack) {
    auto* b = pivot->GetComponent<game::DynamicBillboardMontagnetta>();
    Step(0.02, 3);
    EXPECT_VEC3_NEAR(pivot->transform().forward(), Vec3(0, 0, -1), 1e-4f) << "the pivot looks at the player";
    EXPECT_EQ(drawing->transform().parent(), &pivot->transform());

    // In: the drawing leaves the pivot and stands still however the player moves.
    player->transform().SetPosition({0, 0, -2});
    Step(0.02, 2);
    EXPECT_EQ(drawing->transform().parent(), nullptr);
    const Quat frozen = drawing->transform().rotation();
    const Quat pivotFrozen = pivot->transform().rotation();
    // About 2.06 units from the centre, so still inside the radius of 3 but on a very different
    // bearing: a pivot that kept following would turn visibly.
    player->transform().SetPosition({2, 0, 0.5f});
    Step(0.02, 3);
    EXPECT_EQ(drawing->transform().rotation(), frozen);
    EXPECT_EQ(pivot->transform().rotation(), pivotFrozen);

    // Out on the far side: back under the turning pivot, its world pose kept at that moment.
    player->transform().SetPosition({4, 0, 0});
    Step(0.02);
    EXPECT_EQ(drawing->transform().parent(), &pivot->transform());
    // The end distance is the player's distance at the exit, 4, plus MaxDistance.
    EXPECT_FLOAT_EQ(b->EndDistance, 4 + 10);
    const Quat atExit = b->TriggerRotation;
    // World rotation is the parent's times the local one, so this product equals the frozen pose
    // if the drawing did not jump when it was attached again.
    EXPECT_LT(math::Angle(pivot->transform().rotation() * atExit, frozen), 1e-3f);

    struct Walk {
        float x;       // player's distance from the pivot's centre
        float factor;  // expected swing factor: the largest distance ratio so far
    };
    // The factor is (x - 3) / 14, with 3 the trigger's radius and 14 the end distance: 0.25, then
    // 0.5. Walking back to x = 5 would give 0.14, but the largest value so far, 0.5, is held; x =
    // 16 then gives 0.93.
    for (const Walk w : {Walk{3 + 3.5f, 3.5f / 14}, Walk{3 + 7, 7.0f / 14}, Walk{3 + 2, 7.0f / 14}, Walk{3 + 13, 13.0f / 14}}) {
        player->transform().SetPosition({w.x, 0, 0});
        Step(0.02);
        EXPECT_NEAR(b->LerpFloat, w.factor, 1e-4f) << w.x;
        EXPECT_LT(math::Angle(drawing->transform().localRotation(), game::Nlerp(atExit, b->StartRotation, w.factor)), 1e-2f) << w.x;
    }
    // Past the end distance the swing stops without a last write.
    const Quat last = drawing->transform().localRotation();
    // Here the ratio would be 20 / 14, above 1. The drawing keeps the pose of the last step at 13
    // / 14, so it rests slightly short of StartRotation, as the last check of this part confirms.
    player->transform().SetPosition({3 + 20, 0, 0});
    Step(0.02, 2);
    EXPECT_EQ(drawing->transform().localRotation(), last);
    EXPECT_GT(math::Angle(last, b->StartRotation), 1e-3f);

    // A second visit: the swing starts again from factor 0, from the pose at that exit.
    player->transform().SetPosition({1, 0, 0});
    Step(0.02, 2);
    // At 3.5 the player is just clear of the trigger, as the radii 3 and 0.4 add up to 3.4. The
    // factor is 0.5 / 13.5, about 0.04, so the 0.93 of the first visit was not carried over.
    player->transform().SetPosition({-3.5f, 0, 0});
    Step(0.02);
    EXPECT_NEAR(b->LerpFloat, 0.5f / (3.5f + 10), 1e-4f);
    EXPECT_NE(b->TriggerRotation, atExit);
}

// --- Texture animations ---

using FlipbookTest = test::LivingTest;

TEST_F(FlipbookTest, GridAnimationShowsTheNextFrameFirstAndKeepsItsPlaceAcrossDisabling) {
    GameObject* go = test::Build("Flames", [](GameObject& o) {
        test::AddRenderer(o);
        o.AddComponent<game::AnimatedTextureUV>();
    });
    Material* m = go->GetComponent<MeshRenderer>()->material();
    EXPECT_EQ(m->GetTextureScale("_MainTex"), Vec2(0.5f, 0.5f));
    // At 5 frames a second, sampled halfway through each frame's 0.2 s.
    const Vec2 expected[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0.5f, 0}};
    EXPECT_EQ(m->GetTextureOffset("_MainTex"), expected[0]);
    // This single step moves the samples to the middle of a frame, away from the moments of change
    // where rounding could decide the result.
    Step(0.1);
    for (int i = 1; i < 5; ++i) {
        Step(0.1, 2);
        EXPECT_EQ(m->GetTextureOffset("_MainTex"), expected[i]) << "frame " << i;
    }
    auto* anim = go->GetComponent<game::AnimatedTextureUV>();
    anim->SetEnabled(false);
    // Three frames' worth of time passes while the component is off, and the offset must not move.
    Step(0.1, 6);
    EXPECT_EQ(m->GetTextureOffset("_MainTex"), expected[4]);
    anim->SetEnabled(true);
    EXPECT_EQ(m->GetTextureOffset("_MainTex"), Vec2(0, 0.5f)) << "resumes with the frame after the one it stopped on";
}

TEST_F(FlipbookTest, FrameOffsetsRunRowByRowFromTheBottom) {
    struct Case {
        int index, columns, rows;
        Vec2 offset;
    };
    // The column is index % columns and the row index / columns in whole numbers. Index 7 of 2 x 4
    // is column 1, row 3, hence 1/2 and 3/4.
    for (const Case c : {Case{0, 4, 1, {0, 0}}, Case{3, 4, 1, {0.75f, 0}}, Case{5, 4, 2, {0.25f, 0.5f}}, Case{7, 2, 4, {0.5f, 0.75f}}})
        EXPECT_EQ(game::FlipbookOffset(c.index, c.columns, c.rows), c.offset) << c.index << " of " << c.columns << "x" << c.rows;
}

TEST_F(FlipbookTest, WaterAnimatesOnlyWhileThePlayerIsInsideAtItsOwnRoundedRate) {
    // A fixed seed makes the fifty drawn rates the same on every run.
    Random::InitState(7);
    for (int i = 0; i < 50; ++i) {
        GameObject* w = test::Build("Water", [](GameObject& o) {
            auto* a = o.AddComponent<game::AnimazioneAcqua>();
            a->framesPerSecond = 4;
            a->randomRange = 2;
        });
        const float fps = w->GetComponent<game::AnimazioneAcqua>()->framesPerSecond;
        EXPECT_GE(fps, 4.0f);
        EXPECT_LE(fps, 6.0f);
        // Ten times the rate must be a whole number, which means the drawn rate is rounded to one
        // decimal. It lies between 4 and 4 + 2.
        EXPECT_FLOAT_EQ(fps * 10, std::round(fps * 10)) << fps;
        DestroyImmediate(w);
    }
    GameObject* water = test::Build("Pond", [](GameObject& o) {
        test::AddRenderer(o);
        o.AddComponent<BoxCollider>()->isTrigger = true;
        auto* a = o.AddComponent<game::AnimazioneAcqua>();
        // No random part, so the rate is exactly 4 and the frame counts below can be worked out.
        a->randomRange = 0;
        a->rend = o.GetComponent<MeshRenderer>();
    });
    GameObject* player = test::Build("Player", [](GameObject& o) {
        o.SetTag("Player");
        o.transform().SetPosition({0, 0, -5});
        o.AddComponent<SphereCollider>()->radius = 0.3f;
        o.AddComponent<Rigidbody>()->isKinematic = true;
    });
    auto* a = water->GetComponent<game::AnimazioneAcqua>();
    Step(0.02, 20);
    EXPECT_EQ(a->index, 0);
    player->transform().SetPosition({0, 0, 0});
    Step(0.02);  // entry: the first frame shows at once
    EXPECT_EQ(a->index, 1);
    EXPECT_EQ(water->GetComponent<MeshRenderer>()->material()->GetTextureScale("_MainTex"), Vec2(0.25f, 1));
    // After the entry, changes fall at 0.25 s and 0.5 s, taking the index from 1 to 3. The next is
    // due at 0.75 s, so the player leaves before it.
    Step(0.02, 30);  // 0.6 s at 4 a second
    EXPECT_EQ(a->index, 3);
    player->transform().SetPosition({0, 0, -5});
    Step(0.02, 50);
    EXPECT_EQ(a->index, 3);
}

TEST_F(FlipbookTest, TextureSwitchShowsEachTextureInTurn) {
    std::vector<std::shared_ptr<Texture2D>> textures;
    for (int i = 0; i < 3; ++i) textures.push_back(std::make_shared<Texture2D>(2, 2));
    GameObject* go = test::Build("Slides", [&](GameObject& o) {
        test::AddRenderer(o);
        auto* s = o.AddComponent<game::AnimatedTextureSwitch>();
        s->textures = textures;
        s->framesPerSecond = 4;
    });
    Material* m = go->GetComponent<MeshRenderer>()->material();
    // The second texture shows first and the index wraps after the third. Two steps of 0.125 s
    // make exactly one frame at 4 a second, with no rounding as both are binary fractions.
    for (int k : {1, 2, 0, 1}) {
        EXPECT_EQ(m->GetTexture("_MainTex"), textures[size_t(k)]);
        Step(0.125, 2);
    }
}

TEST_F(FlipbookTest, HueShiftGoesOverAndBackWithTheLayer14Visitor) {
    GameObject* sprite = test::Build("Sprite", [](GameObject& o) {
        test::AddRenderer(o);
        o.AddComponent<BoxCollider>()->isTrigger = true;
        o.AddComponent<game::HSVSprite>();
    });
    GameObject* visitor = test::Build("Visitor", [](GameObject& o) {
        // The layer is what marks the visitor; it carries no tag.
        o.SetLayer(game::HSVSprite::kHueLayer);
        o.transform().SetPosition({0, 0, -5});
        o.AddComponent<SphereCollider>()->radius = 0.3f;
        o.AddComponent<Rigidbody>()->isKinematic = true;
    });
    Step(0.02);
    Material* m = sprite->GetComponent<MeshRenderer>()->material();
    visitor->transform().SetPosition({0, 0, 0});
    // Halfway after 1.5 s means half of the end values 0.5 and -0.25. The tolerance of 0.01 allows
    // for a few frames' difference.
    Step(0.02, 76);  // the entry's step and 1.5 s more
    EXPECT_NEAR(m->GetVector("_HSLAAdjust").x, 0.25f, 0.01f);
    EXPECT_NEAR(m->GetVector("_HSLAAdjust").y, -0.125f, 0.01f);
    // That makes about 3.1 s inside, past the end of the change, so the values are compared
    // exactly: they must land on the target and not overshoot.
    Step(0.02, 80);
    EXPECT_EQ(m->GetVector("_HSLAAdjust"), Vec4(0.5f, -0.25f, 0, 0));
    visitor->transform().SetPosition({0, 0, -5});
    Step(0.02, 160);
    EXPECT_EQ(m->GetVector("_HSLAAdjust"), Vec4(0, 0, 0, 0));
}

}  // namespace

namespace {

TEST_F(PivotTest, ForestTurnsToThePlayerOnceASecondAndRidesAlongWhileThePlayerIsInside) {
    GameObject* container = CreateGameObject("PlayerContainer");
    container->transform().SetPosition({0, 0, -20});
    // The player keeps its world position at the container's own place, so moving the container
    // from here on moves the player and its collider with it.
    player->transform().SetParent(&container->transform(), true);
    GameObject* forest = CreateGameObject("Forest");
    forest->transform().SetPosition({0, 3, 0});
    GameObject* keeper = test::Build("Keeper", [&](GameObject& go) {
        go.transform().SetPosition({0, 0, 10});
        auto* trigger = go.AddComponent<SphereCollider>();
        trigger->radius = 4;
        trigger->isTrigger = true;
        auto* f = go.AddComponent<game::ForestaBillboard>();
        f->Foresta = forest;
        f->Player = player;
        f->PlayerContainer = container;
    });
    auto* f = keeper->GetComponent<game::ForestaBillboard>();
    // When created: the container sits at a random bearing around the keeper, which faces the player;
    // the forest hangs under the keeper and remembers its height above the player.
    EXPECT_EQ(forest->transform().parent(), &keeper->transform());
    EXPECT_EQ(container->transform().parent(), nullptr);
    // The bearing is random but the distance is kept: from z = -20 to z = 10 is 30 units. That is
    // why the checks below work from the keeper's own rotation and not from fixed positions.
    EXPECT_NEAR(glm::distance(container->transform().position(), Vec3(0, 0, 10)), 30, 1e-3f);
    EXPECT_FLOAT_EQ(f->ForestaY, 3);
    // Gives the cosine of the horizontal angle between the keeper's forward and the player: 1 is
    // straight at the player, 0 is side-on. It reads the positions afresh on every call.
    const auto facing = [&] {
        Vec3 d = player->transform().position() - keeper->transform().position();
        d.y = 0;
        return glm::dot(keeper->transform().forward(), glm::normalize(d));
    };
    EXPECT_NEAR(facing(), 1, 1e-4f);
    // Outside: it turns once a second, not every frame. The player steps to the keeper's side, whatever
    // bearing the draw gave.
    const Vec3 side = keeper->transform().rotation() * Vec3(1, 0, 0);
    container->transform().SetPosition(keeper->transform().position() + glm::normalize(Vec3(side.x, 0, side.z)) * 12.0f);
    // At 0.2 s the turn is not yet due, so the keeper is still side-on. The fifty steps after it
    // bring the total to 1.2 s, past one turn.
    Step(0.02, 10);
    EXPECT_LT(facing(), 0.99f);
    Step(0.02, 50);
    EXPECT_NEAR(facing(), 1, 1e-4f);
    // Inside: carried with the player at its height.
    container->transform().SetPosition(keeper->transform().position() + Vec3(1, 0, 0));
    Step(0.02, 2);
    EXPECT_EQ(forest->transform().parent(), &player->transform());
    // The height of 3 remembered at creation becomes the local y under the player, with no
    // sideways offset.
    EXPECT_EQ(forest->transform().localPosition(), Vec3(0, 3, 0));
    // Twenty units is well outside the trigger's radius of 4, so the forest must go back under the
    // keeper.
    container->transform().SetPosition(keeper->transform().position() + Vec3(20, 0, 0));
    Step(0.02, 2);
    EXPECT_EQ(forest->transform().parent(), &keeper->transform());
}

}  // namespace
