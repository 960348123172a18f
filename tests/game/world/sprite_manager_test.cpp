// Directional sprites: the sector tables at their boundaries for every direction count, mirroring,
// the frame shown for a camera, the errors, layered sprites, the sprite billboarder and sprite sets.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "game/world/Billboarder.h"
#include "game/world/PreRenderList.h"
#include "engine/scene/scene_file.h"
#include "game/world/SpriteManager.h"
#include "tests/game/world/living_fixture.h"
#include "tests/support/log_capture.h"

using namespace engine;
using game::CardinalDirection;
using game::DirectionMode;
using game::ReflectionMode;
using D = game::CardinalDirection;

namespace {

// --- The sector tables ---

struct SectorCase {
    // The mode is stored beside the angle because the same angle falls in different sectors in
    // different modes: 11.25 is still north in eight-way, whose north ends at 22.5, but NbE in
    // thirty-two-way, whose north ends at 5.625.
    DirectionMode mode;
    float angle;
    CardinalDirection expected;
    // GoogleTest finds this friend by argument-dependent lookup and prints a failing case with it;
    // without it the parameter would be dumped as raw bytes.
    friend void PrintTo(const SectorCase& c, std::ostream* os) {
        *os << "mode " << int(c.mode) << " angle " << c.angle << " -> " << game::DirectionName(c.expected);
    }
};

// Instantiated twice below, with computed edges and with hand-written angles, so a mistake in the
// edge arithmetic cannot hide behind the table it was derived from.
class SectorTest : public ::testing::TestWithParam<SectorCase> {};

TEST_P(SectorTest, AngleFallsInTheSectorWhoseUpperBoundItDoesNotPass) {
    // Starts as true so that the check below proves DirectionFor writes false itself when nothing
    // is mirrored; a call that left the argument untouched would fail.
    bool mirrored = true;
    EXPECT_EQ(game::SpriteManager::DirectionFor(GetParam().angle, GetParam().mode, ReflectionMode::None, mirrored), GetParam().expected);
    EXPECT_FALSE(mirrored);
}

// Every sector's two edges for each mode of four or more: the upper edge belongs to the sector, just
// past it to the next one clockwise.
std::vector<SectorCase> EdgeCases() {
    // The expected values lean on the order of each mode set: clockwise from north, so that entry
    // k is centred on k * step. Two-way is left out because its sectors are not centred on their
    // directions: east covers the whole half up to 180 and west the rest.
    std::vector<SectorCase> out;
    for (DirectionMode m : {DirectionMode::FourWay, DirectionMode::EightWay, DirectionMode::SixteenWay, DirectionMode::ThirtyTwoWay}) {
        const auto& set = game::DirectionModeCardinalSets::ModeSets(m);
        // The step is 90, 45, 22.5 or 11.25 degrees. These and their halves are exact in a float,
        // so the upper edges below are exact too and can be tested as belonging to the sector.
        const float step = 360.0f / float(set.size());
        for (size_t k = 0; k < set.size(); ++k) {
            // For eight-way and k = 1 this is 45 + 22.5 = 67.5, the last angle that still shows
            // NE.
            const float upper = float(k) * step + step / 2;
            out.push_back({m, upper, set[k]});
            // The modulo closes the circle: after the last eight-way sector, NW, which ends at
            // 337.5, the angle 337.501 has to give entry 0, north. The 0.001 is far above float
            // spacing near 360, so the sum does move off the edge.
            out.push_back({m, upper + 0.001f, set[(k + 1) % set.size()]});
        }
        out.push_back({m, 0.0f, D::N});    // in no range: north by default
        out.push_back({m, 360.0f, D::N});  // the top of north's first range
    }
    return out;
}

// EdgeCases() is called while the tests are being registered, so the mode sets have to be usable
// before any fixture exists.
INSTANTIATE_TEST_SUITE_P(Edges, SectorTest, ::testing::ValuesIn(EdgeCases()));
// Spelled-out directions check the mode sets themselves, which the computed cases take for
// granted. In sixteen-way SSW is centred on 202.5 and reaches to 213.75, so 213.76 is SW; in
// thirty-two-way the last sector ends at 354.375, so 354.38 is north again. Two-way at exactly 0
// gives north, although that mode has only east and west sectors.
INSTANTIATE_TEST_SUITE_P(Named, SectorTest,
                         ::testing::Values(SectorCase{DirectionMode::TwoWay, 0.001f, D::E}, SectorCase{DirectionMode::TwoWay, 180, D::E},
                                           SectorCase{DirectionMode::TwoWay, 180.001f, D::W}, SectorCase{DirectionMode::TwoWay, 360, D::W},
                                           SectorCase{DirectionMode::TwoWay, 0, D::N},
                                           SectorCase{DirectionMode::EightWay, 0.01f, D::N}, SectorCase{DirectionMode::EightWay, 90, D::E},
                                           SectorCase{DirectionMode::EightWay, 337.5f, D::NW}, SectorCase{DirectionMode::EightWay, 337.51f, D::N},
                                           SectorCase{DirectionMode::SixteenWay, 213.75f, D::SSW}, SectorCase{DirectionMode::SixteenWay, 213.76f, D::SW},
                                           SectorCase{DirectionMode::SixteenWay, 236.25f, D::SW}, SectorCase{DirectionMode::SixteenWay, 236.26f, D::WSW},
                                           SectorCase{DirectionMode::ThirtyTwoWay, 11.25f, D::NbE}, SectorCase{DirectionMode::ThirtyTwoWay, 354.38f, D::N}));

// North straddles 0, and a range runs from a smaller to a larger angle, so north is split: above
// 337.5 to 360, and up to 22.5. That makes nine ranges for eight directions.
TEST(SectorTables, NorthComesFirstAsTwoRangesAndAnUnknownModeHasNone) {
    const auto& eight = game::DirectionInventory::EightDirections().Ranges;
    ASSERT_EQ(eight.size(), 9u);
    EXPECT_EQ(eight[0].Direction, D::N);
    EXPECT_FLOAT_EQ(eight[0].MinAngle, 337.5f);
    EXPECT_FLOAT_EQ(eight[0].MaxAngle, 360);
    EXPECT_EQ(eight[1].Direction, D::N);
    EXPECT_FLOAT_EQ(eight[1].MaxAngle, 22.5f);
    // The cast makes a mode that has no table. The lookup has to return an empty one, and asking
    // that for 45 degrees falls through to north, where eight-way would have answered NE.
    EXPECT_TRUE(game::DirectionInventory::GetStateOptions(DirectionMode(9)).Ranges.empty());
    EXPECT_EQ(game::DirectionInventory::GetStateOptions(DirectionMode(9)).GetDirection(45), D::N);
}

// The direction is the one whose sprite is drawn, not the one the angle falls in: 270 is west, but
// with EastToWest the expected value is E with the mirrored flag set.
struct MirrorCase {
    ReflectionMode reflection;
    DirectionMode mode;
    float angle;
    CardinalDirection shown;
    bool mirrored;
};

class MirrorTest : public ::testing::TestWithParam<MirrorCase> {};

TEST_P(MirrorTest, WesternDirectionsBorrowTheEasternSpritesMirroredAndNorthAndSouthNever) {
    const MirrorCase& c = GetParam();
    // Starts as the opposite of the expected flag, so both outcomes have to be written by the
    // call: a true case fails if the flag is merely left alone, and so does a false one.
    bool mirrored = !c.mirrored;
    EXPECT_EQ(game::SpriteManager::DirectionFor(c.angle, c.mode, c.reflection, mirrored), c.shown);
    EXPECT_EQ(mirrored, c.mirrored);
}

// Mirroring reflects the angle about the north-south axis, a to 360 - a. So 315 (NW) borrows NE at
// 45, and in thirty-two-way 281.25 borrows EbN at 78.75. North and south are their own reflections
// and stay unflipped, and directions already on the drawn side are shown as they are.
INSTANTIATE_TEST_SUITE_P(Maps, MirrorTest,
                         ::testing::Values(MirrorCase{ReflectionMode::EastToWest, DirectionMode::EightWay, 270, D::E, true},
                                           MirrorCase{ReflectionMode::EastToWest, DirectionMode::EightWay, 315, D::NE, true},
                                           MirrorCase{ReflectionMode::EastToWest, DirectionMode::EightWay, 90, D::E, false},
                                           MirrorCase{ReflectionMode::EastToWest, DirectionMode::EightWay, 1, D::N, false},
                                           MirrorCase{ReflectionMode::EastToWest, DirectionMode::EightWay, 180, D::S, false},
                                           MirrorCase{ReflectionMode::EastToWest, DirectionMode::ThirtyTwoWay, 281.25f, D::EbN, true},
                                           MirrorCase{ReflectionMode::WestToEast, DirectionMode::EightWay, 135, D::SW, true},
                                           MirrorCase{ReflectionMode::WestToEast, DirectionMode::EightWay, 270, D::W, false},
                                           MirrorCase{ReflectionMode::WestToEast, DirectionMode::TwoWay, 90, D::W, true},
                                           MirrorCase{ReflectionMode::None, DirectionMode::EightWay, 270, D::W, false}));

// --- A character with a directional sprite, seen by a camera ---

class SpriteCharacterTest : public test::LivingTest {
protected:
    // The sprite object is switched off while its components are added and the states filled in,
    // and switched on only when the set-up is complete. The character stays at the origin, ten
    // units in front of the camera, and the sprite is its child because the manager takes the
    // facing from its parent.
    SpriteCharacterTest() {
        camera = test::MainCamera({0, 1, -10});
        character = CreateGameObject("Walker");
        spriteObject = CreateGameObject("Sprite", &character->transform());
        spriteObject->SetActive(false);
        renderer = spriteObject->AddComponent<SpriteRenderer>();
        manager = spriteObject->AddComponent<game::SpriteManager>();
        manager->stateMapping = {State("Idle", 1), State("Walk", 3)};
        spriteObject->SetActive(true);
        Step(1.0 / 60);  // first frame: the manager finds its renderer
    }
    // A state with a distinct sprite per direction and frame.
    game::CharacterStateMapping State(const std::string& name, int frames) {
        game::CharacterStateMapping s;
        s.stateName = name;
        s.frameCount = frames;
        // Fills all eight directions in clockwise order from north. Tests below rely on these
        // positions when they index directions: 0 is N, 2 is E and 3 is SE.
        for (CardinalDirection d : game::DirectionModeCardinalSets::ModeSets(DirectionMode::EightWay)) {
            game::DirectionSpriteMapping m{d, {}};
            for (int f = 0; f < frames; ++f) {
                auto sprite = Sprite::Create(texture);
                // The path serves as the sprite's identity. All sprites share one texture, so a
                // name such as "Walk/E/2" is what tells state, direction and frame apart in the
                // expectations.
                sprite->SetPath(name + "/" + game::DirectionName(d) + "/" + std::to_string(f));
                m.frames.push_back(sprite);
            }
            s.directions.push_back(m);
        }
        return s;
    }
    // Gives "none" for an empty renderer, so a failed comparison prints a readable word instead of
    // dereferencing null.
    std::string Shown() const { return renderer->sprite ? renderer->sprite->path() : "none"; }
    // Raises the pre-render event for the one camera without running a frame. The manager chooses
    // its sprite and turns in answer to this event, so tests can change a field or a rotation and
    // see the result at once, with no time passing.
    void Render() { Camera::onPreRender().Invoke(*camera); }

    // Default member initialisers run before the constructor body, so the texture already exists
    // when the constructor calls State().
    std::shared_ptr<Texture2D> texture = std::make_shared<Texture2D>(4, 4);
    Camera* camera = nullptr;
    GameObject* character = nullptr;
    GameObject* spriteObject = nullptr;
    SpriteRenderer* renderer = nullptr;
    game::SpriteManager* manager = nullptr;
};

TEST_F(SpriteCharacterTest, ShowsTheSpriteForTheSideTheCameraSeesAndTurnsToTheCamera) {
    struct Case {
        float yaw;  // the camera looks along +z at the character, so the angle is its yaw
        const char* sprite;
    };
    // The yaws sit inside the sectors, not on their edges: 200 is below south's end at 202.5, and
    // 250 is above west's start at 247.5. The negative yaw checks wrapping: -40 has to be treated
    // as 320, which is NW.
    for (const Case c : {Case{0.5f, "Idle/N/0"}, Case{90, "Idle/E/0"}, Case{180, "Idle/S/0"}, Case{200, "Idle/S/0"},
                         Case{250, "Idle/W/0"}, Case{-40, "Idle/NW/0"}}) {
        character->transform().SetEulerAngles({0, c.yaw, 0});
        Render();
        EXPECT_EQ(Shown(), c.sprite) << c.yaw;
        // The sprite is a child of the turned character, so it must cancel the parent's yaw to
        // keep the camera's forward direction.
        EXPECT_VEC3_NEAR(spriteObject->transform().forward(), camera->transform().forward(), 1e-4f);
    }
    // The same facing seen from the character's right-hand side: the camera moved round by 90°.
    character->transform().SetEulerAngles({0, 0, 0});
    // The camera now looks along +x, a heading of 90. The character's yaw of 0 less that heading
    // is -90, or 270 after wrapping, which is west: the angle is relative to the camera, not to
    // the world.
    camera->transform().SetPosition({-10, 1, 0});
    camera->transform().SetEulerAngles({0, 90, 0});
    Render();
    EXPECT_EQ(Shown(), "Idle/W/0");
    EXPECT_VEC3_NEAR(spriteObject->transform().forward(), Vec3(1, 0, 0), 1e-4f);
}

TEST_F(SpriteCharacterTest, StateAndFrameComeFromTheAnimationAndMirroringFlipsTheSprite) {
    // Rounding instead of truncating would ask for state 2 and frame 3, neither of which exists.
    // Truncation gives state 1, Walk, and frame 2, its last.
    manager->currentStateIndex = 1.7f;  // truncated
    manager->currentFrame = 2.9f;
    character->transform().SetEulerAngles({0, 90, 0});
    Render();
    EXPECT_EQ(Shown(), "Walk/E/2");
    EXPECT_FALSE(renderer->flipX);
    // Turning to 270 would give W without mirroring. The same path as before with flipX set shows
    // that the eastern sprite is reused.
    manager->reflectionMode = ReflectionMode::EastToWest;
    character->transform().SetEulerAngles({0, 270, 0});
    Render();
    EXPECT_EQ(Shown(), "Walk/E/2");
    EXPECT_TRUE(renderer->flipX);
    // South follows a mirrored view on purpose: flipX has to be cleared again when the new
    // direction is not mirrored, or the sprite would stay flipped.
    character->transform().SetEulerAngles({0, 180, 0});
    Render();
    EXPECT_EQ(Shown(), "Walk/S/2");
    EXPECT_FALSE(renderer->flipX);
}

TEST_F(SpriteCharacterTest, AFrameBeyondTheStateWritesTheErrorOncePerRenderAndKeepsTheLastSprite) {
    manager->currentStateIndex = 1;
    manager->currentFrame = 1;
    Render();
    ASSERT_EQ(Shown(), "Walk/N/1");
    // Capturing begins after the good render, which leaves "Walk/N/1" as the sprite that the
    // failing renders must keep.
    test::LogCapture errors(LogLevel::Error);
    // Walk has frames 0 to 2, so 3 is the first index past the end. The message gives both the
    // frame count, 3, and the highest usable index, 2.
    manager->currentFrame = 3;
    Render();
    Render();
    const std::string text =
        "Playing State 'Walk' on 'Walker : Sprite : SpriteManager' has '3' frames defined, but the animation is on frame index 3. "
        "Please make sure its 'Walk' animation doesn't set CurrentFrame beyond 2, or add more frames to the 'Walk' state.";
    // The error is not remembered between renders: two renders give two messages. On a mismatch
    // the first captured line is printed, guarded for the case that nothing was captured.
    EXPECT_EQ(errors.Count(text), 2) << (errors.lines.empty() ? "" : errors.lines[0].text);
    EXPECT_EQ(Shown(), "Walk/N/1");
}

TEST_F(SpriteCharacterTest, AnEmptyFrameLeavesTheSpriteUnlessALayerFollowsARootManager) {
    // The slot exists but holds no sprite, which differs from an index past the end. Rendering
    // east first puts a known sprite on the renderer, so keeping it can be told apart from showing
    // nothing.
    manager->stateMapping[0].directions[0].frames[0] = nullptr;  // Idle, N
    character->transform().SetEulerAngles({0, 90, 0});
    Render();
    ASSERT_EQ(Shown(), "Idle/E/0");
    character->transform().SetEulerAngles({0, 1, 0});
    Render();
    EXPECT_EQ(Shown(), "Idle/E/0");

    // A layer (a hat) on its own object follows the body's character, state and frame.
    GameObject* hat = test::Build("Hat", [&](GameObject& go) {
        go.AddComponent<SpriteRenderer>();
        auto* m = go.AddComponent<game::SpriteManager>();
        m->stateMapping = {State("Idle", 1), State("Walk", 3)};
        m->stateMapping[1].directions[2].frames[1] = nullptr;  // Walk, E, frame 1
        // With a root manager set, the hat needs neither a parent of its own nor its own state and
        // frame: it was built without a parent, and the changes below are made on the body's
        // manager alone.
        m->rootManager = manager;
    });
    auto* hatRenderer = hat->GetComponent<SpriteRenderer>();
    // The hat was built after the fixture's first frame, so it needs one of its own to find its
    // renderer before the first render.
    Step(1.0 / 60);
    manager->currentStateIndex = 1;
    manager->currentFrame = 0;
    character->transform().SetEulerAngles({0, 90, 0});
    Render();
    ASSERT_TRUE(hatRenderer->sprite);
    EXPECT_EQ(hatRenderer->sprite->path(), "Walk/E/0");
    // The body has a sprite for Walk, E, frame 1 and the hat does not. Keeping the old hat sprite
    // would leave it in the pose of frame 0, so a layer clears its renderer where a manager
    // without a root keeps the last sprite.
    manager->currentFrame = 1;
    Render();
    EXPECT_EQ(hatRenderer->sprite, nullptr) << "an empty frame of a layer shows nothing";
}

TEST_F(SpriteCharacterTest, WithoutAParentItSaysSoUnlessItIsAClone) {
    test::LogCapture errors(LogLevel::Error);
    spriteObject->transform().SetParent(nullptr);
    Render();
    EXPECT_EQ(errors.Count("Sprite requires a parent object for a sprite manager to work"), 1);
    // The "(Clone)" ending on the name is what silences the message, so the count stays at the one
    // error from the render before.
    spriteObject->SetName("Sprite(Clone)");
    Render();
    EXPECT_EQ(errors.CountAt(LogLevel::Error), 1);
    // Inactive or disabled: nothing at all.
    spriteObject->SetName("Sprite");
    manager->SetEnabled(false);
    Render();
    EXPECT_EQ(errors.CountAt(LogLevel::Error), 1);
}

TEST_F(SpriteCharacterTest, TheSceneCheckNamesAStateWhoseFramesOrDirectionsDoNotMatch) {
    // CheckStates returns the first problem as text and an empty string when there is none, so
    // each step below has to undo or outrank the previous fault to reach the next message.
    EXPECT_EQ(manager->CheckStates(), "");
    manager->reflectionMode = ReflectionMode::EastToWest;
    EXPECT_EQ(manager->CheckStates(), "") << "the mirrored directions may be there too";
    // Mirrored directions may be left out.
    for (auto& s : manager->stateMapping)
        std::erase_if(s.directions, [](const game::DirectionSpriteMapping& d) { return d.direction == D::W || d.direction == D::NW || d.direction == D::SW; });
    EXPECT_EQ(manager->CheckStates(), "");
    // Without mirroring the three erased directions are needed again. SW is named because it comes
    // first in clockwise order among SW, W and NW.
    manager->reflectionMode = ReflectionMode::None;
    EXPECT_EQ(manager->CheckStates(), "state 'Idle' has 5 directions but 8-way sprites need SW too");
    manager->reflectionMode = ReflectionMode::EastToWest;
    // Index 3 is still SE, since the erased directions all came after it.
    manager->stateMapping[1].directions[3].frames.pop_back();
    EXPECT_EQ(manager->CheckStates(), "state 'Walk' has 2 frames for direction SE but a frame count of 3");
    // An empty frame counts towards the frame count, so pushing null repairs the state; the check
    // compares numbers and lets a missing picture through.
    manager->stateMapping[1].directions[3].frames.push_back(nullptr);
    manager->directionMode = DirectionMode::FourWay;
    EXPECT_EQ(manager->CheckStates(), "state 'Idle' lists direction NE, which 4-way sprites do not have");
}

TEST_F(SpriteCharacterTest, ASpriteSetReadFromASheetDescriptionCutsOneRowPerStateAndDirection) {
    auto sheet = std::make_shared<Texture2D>(64, 96);
    // Stored under its path before the description is read, so that the texture reference resolves
    // to this object and no image file is needed.
    assets::Store(typeid(Texture2D), "sheet.png", sheet);
    std::string error;
    // Four cells of 16 fit across the 64 pixels, and the 96 pixels of height hold six rows: five
    // for Idle's directions and one for Walk's. Walk lists only N although the mode is eight-way;
    // reading accepts that, as completeness is the business of CheckStates.
    auto set = game::SpriteManagerState::FromJson(R"({"texture": "sheet.png", "cell": [16, 16], "pivot": [0.5, 0], "pixelsPerUnit": 16,
        "directionMode": 2, "reflectionMode": 1, "billboard": false,
        "states": [{"name": "Idle", "frameCount": 1, "directions": ["N", "NE", "E", "SE", "S"]},
                   {"name": "Walk", "frameCount": 4, "directions": ["N"]}]})", error);
    ASSERT_TRUE(set) << error;
    EXPECT_FALSE(set->billboard);
    EXPECT_EQ(set->reflectionMode, ReflectionMode::EastToWest);
    ASSERT_EQ(set->stateMapping.size(), 2u);
    EXPECT_EQ(set->stateMapping[0].directions[4].direction, D::S);
    // Rows are counted through all states in order: Idle's fifth direction is row 4, so y = 4 * 16
    // = 64. Walk's only direction is row 5, y = 80, and its frame 3 starts at x = 3 * 16 = 48.
    EXPECT_EQ(set->stateMapping[0].directions[4].frames[0]->rect, Vec4(0, 64, 16, 16));
    EXPECT_EQ(set->stateMapping[1].directions[0].frames[3]->rect, Vec4(48, 80, 16, 16));
    EXPECT_EQ(set->stateMapping[1].directions[0].frames[3]->pivot, Vec2(0.5f, 0));
    // Clearing the copy's directions must leave the original's five in place, so that one user of
    // a set cannot change it for another.
    auto copy = set->Clone();
    copy->stateMapping[0].directions.clear();
    EXPECT_EQ(set->stateMapping[0].directions.size(), 5u);
    // One fault each: an unknown direction name; five frames of 16 pixels, 80 in all, on a sheet
    // 64 wide; a direction mode outside the known ones; and JSON that is an array rather than an
    // object.
    for (const char* bad : {R"({"texture": "sheet.png", "cell": [16, 16], "states": [{"name": "Idle", "directions": ["Up"]}]})",
                            R"({"texture": "sheet.png", "cell": [16, 16], "states": [{"name": "Run", "frameCount": 5, "directions": ["N"]}]})",
                            R"({"texture": "sheet.png", "cell": [16, 16], "directionMode": 7, "states": []})", R"([1, 2])"})
        EXPECT_FALSE(game::SpriteManagerState::FromJson(bad, error)) << bad;
}

// --- The sprite billboarder ---

struct FacingCase {
    bool billboardV, pointAtCamera;
    Vec3 target;  // for a sprite at (0, 1, 0) and a camera at (3, 5, -4) looking along its forward
};

class BillboarderTest : public test::LivingTest, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(BillboarderTest, LooksAlongTheCameraOrAwayFromItsPositionWithOrWithoutTilt) {
    const FacingCase& c = GetParam();
    const Vec3 sprite(0, 1, 0), cam(3, 5, -4);
    // This is the line from the camera to the sprite, (0, 1, 0) - (3, 5, -4), scaled to length 1;
    // its unscaled length is the square root of 41.
    const Vec3 forward = glm::normalize(Vec3(-3, -4, 4));
    EXPECT_VEC3_NEAR(game::Billboarder::LookTarget(sprite, cam, forward, c.billboardV, c.pointAtCamera), c.target, 1e-5f);
}

// Without pointAtCamera the target is the sprite plus the camera's forward; with it, the sprite
// plus the vector away from the camera: (0, 1, 0) + (-3, -4, 4) = (-3, -3, 4). Without billboardV
// the target keeps the sprite's own height, 1. The forward is not rescaled after its y is dropped,
// hence the division by the square root of 41.
INSTANTIATE_TEST_SUITE_P(Rules, BillboarderTest,
                         ::testing::Values(FacingCase{true, false, Vec3(0, 1, 0) + glm::normalize(Vec3(-3, -4, 4))},
                                           FacingCase{false, false, Vec3(-3, 0, 4) / std::sqrt(41.0f) + Vec3(0, 1, 0)},
                                           FacingCase{true, true, Vec3(-3, -3, 4)}, FacingCase{false, true, Vec3(-3, 1, 4)}));

TEST_F(SpriteCharacterTest, BillboarderTurnsTheSpriteWithTheCharactersUpForEachCamera) {
    // The manager also turns the sprite on pre-render, so it is switched off to leave the
    // billboarder as the one thing setting the rotation.
    manager->SetEnabled(false);
    auto* b = spriteObject->AddComponent<game::Billboarder>();
    b->billboardV = false;
    character->transform().SetEulerAngles({0, 0, 20});  // a leaning character
    camera->transform().SetEulerAngles({30, 10, 0});
    Render();
    // Along the camera's heading without its tilt, the sprite's sides square to the character's up.
    const Vec3 heading = camera->transform().forward() * Vec3(1, 0, 1);
    EXPECT_VEC3_NEAR(spriteObject->transform().forward(), glm::normalize(heading), 1e-4f);
    EXPECT_NEAR(glm::dot(spriteObject->transform().right(), character->transform().up()), 0.0f, 1e-4f);
    // With the character rolled by 20 degrees the sprite's right side rises by about a third of a
    // unit. Had the world's up been used, this product would be 0.
    EXPECT_GT(std::fabs(glm::dot(spriteObject->transform().right(), Vec3(0, 1, 0))), 0.05f) << "not the world's up";
    // Compared with the size before, not with a fixed number, because the list is shared by all
    // billboarders.
    const size_t before = game::PreRenderList<game::Billboarder>::size();
    b->SetEnabled(false);
    EXPECT_EQ(game::PreRenderList<game::Billboarder>::size(), before - 1);
}

}  // namespace

namespace {

// The generator's sprite sets load as the game reads them and hold what their modes need.
class CommittedSpriteSetTest : public test::LivingTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CommittedSpriteSetTest, LoadsAndPassesTheSceneCheck) {
    // Reads the real description from the asset folder, so this test also fails when the committed
    // data changes in a way the reader or the mode does not accept.
    auto set = LoadAsset<game::SpriteManagerState>(std::string("art/characters/") + GetParam() + "_sheet.json");
    ASSERT_TRUE(set);
    GameObject* character = CreateGameObject("Character");
    GameObject* sprite = test::Build("Sprite", [&](GameObject& go) {
        go.AddComponent<SpriteRenderer>();
        // The template is assigned inside the builder, before the manager starts up; the
        // expectations below read the mode and states that it took over from the set.
        go.AddComponent<game::SpriteManager>()->stateTemplate = set;
    }, &character->transform());
    auto* m = sprite->GetComponent<game::SpriteManager>();
    EXPECT_EQ(m->reflectionMode, ReflectionMode::EastToWest);
    EXPECT_GE(m->stateMapping.size(), 2u);
    EXPECT_EQ(m->CheckStates(), "");
    for (const auto& s : m->stateMapping)
        for (const auto& d : s.directions)
            for (const auto& f : d.frames) {
                // Asserted, not expected, because the next lines dereference both the frame and
                // its texture. In the rect, z and w are width and height, so the sums are its
                // right and bottom edges.
                ASSERT_TRUE(f && f->texture);
                EXPECT_LE(f->rect.x + f->rect.z, float(f->texture->width()));
                EXPECT_LE(f->rect.y + f->rect.w, float(f->texture->height()));
            }
}

INSTANTIATE_TEST_SUITE_P(Characters, CommittedSpriteSetTest, ::testing::Values("walker", "camel", "hound", "wagon"));

}  // namespace

namespace {

using SpriteCheckTest = test::LivingTest;

TEST_F(SpriteCheckTest, TheSceneCheckerRefusesStatesWhoseFramesDoNotMatchTheirDirectionsWithTheObjectPath) {
    const std::string tree = R"("art/level0/tree_1.json")";
    // Each object is one rule. "Fine" passes on the manager's defaults and "Sheet" on a complete
    // sheet. "Herd" changes only the mode to four-way, which its default states do not suit.
    // "Short" is two-way, with two frames for one direction and a single one for W.
    auto problems = scene_file::Check("sprites.json", R"({"objects": [
        {"name": "Fine", "children": [{"name": "Sprite", "components": [{"type": "SpriteManager"}]}]},
        {"name": "Sheet", "children": [{"name": "Sprite", "components": [
            {"type": "SpriteManager", "stateTemplate": "art/characters/hound_sheet.json"}]}]},
        {"name": "Herd", "children": [{"name": "Camel", "children": [{"name": "Sprite", "components": [
            {"type": "SpriteManager", "directionMode": 1}]}]}]},
        {"name": "Short", "children": [{"name": "Sprite", "components": [{"type": "SpriteManager", "directionMode": 0,
            "stateMapping": [{"stateName": "Walk", "frameCount": 2, "directions": [
                {"direction": 5, "frames": [)" + tree + "," + tree + R"(]},
                {"direction": 13, "frames": [)" + tree + R"(]}]}]}]}]}]})");
    // Comparing the whole list also proves that "Fine" and "Sheet" add nothing, and that problems
    // come in the order of the objects, each with its full path.
    EXPECT_EQ(problems, (std::vector<std::string>{
                            R"(sprites.json: object "Herd/Camel/Sprite", field "SpriteManager.stateMapping": state 'Idle' lists direction NE, which 4-way sprites do not have)",
                            R"(sprites.json: object "Short/Sprite", field "SpriteManager.stateMapping": state 'Walk' has 1 frames for direction W but a frame count of 2)",
                        }));
}

}  // namespace

namespace {

using SpriteSheetCheckTest = test::LivingTest;

// A sheet description whose states leave out directions the mode needs: refused where it is used.
TEST_F(SpriteSheetCheckTest, TheSceneCheckerRefusesASheetWhoseStatesMissDirectionsWithTheObjectPath) {
    auto texture = std::make_shared<Texture2D>(64, 128);
    assets::Store(typeid(Texture2D), "short.png", texture);
    std::string error;
    // Eight rows of 16 fill the 128 pixels: five for Idle and three for Walk. With eastern sprites
    // mirrored, eight-way needs N, NE, E, SE and S, so Idle is complete and Walk lacks SE and S.
    auto set = game::SpriteManagerState::FromJson(R"({"texture": "short.png", "cell": [16, 16], "directionMode": 2, "reflectionMode": 1,
        "states": [{"name": "Idle", "directions": ["N", "NE", "E", "SE", "S"]},
                   {"name": "Walk", "frameCount": 4, "directions": ["N", "NE", "E"]}]})", error);
    ASSERT_TRUE(set) << error;
    // The set loads without an error, and storing it under a path lets the scene text refer to it
    // as if it were a file.
    assets::Store(typeid(game::SpriteManagerState), "art/short_sheet.json", set);
    auto problems = scene_file::Check("herd.json", R"({"objects": [{"name": "Herd", "children": [{"name": "Camel", "children": [
        {"name": "Sprite", "components": [{"type": "SpriteManager", "stateTemplate": "art/short_sheet.json"}]}]}]}]})");
    // SE is reported as the first missing direction. The field named is stateTemplate, since the
    // states came from the sheet and not from the scene's own stateMapping.
    EXPECT_EQ(problems, (std::vector<std::string>{
                            R"(herd.json: object "Herd/Camel/Sprite", field "SpriteManager.stateTemplate": state 'Walk' has 3 directions but 8-way sprites need SE too)"}));
}

}  // namespace
