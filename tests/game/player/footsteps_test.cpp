// Footsteps and footprints on the player template: the step rhythm and its two feet, ground types and
// their zones, footprints stamped in turn and turned to the walking direction, turning on the spot, the
// footprint colour zones, the jungle's particle carpet and the sound props; heard through the capture.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_module.h"
#include "engine/core/log.h"
#include "engine/particles/particle_system.h"
#include "engine/render/texture.h"
#include "game/audio/SoundRandom.h"
#include "game/player/FootPrintSystem.h"
#include "game/player/Footprints.h"
#include "game/player/FootprintTypeIndicator.h"
#include "game/player/FootstepSounds.h"
#include "game/player/FootstepTypeIndicator.h"
#include "game/player/FootstepsGiungla.h"
#include "game/player/MouseLook.h"
#include "game/player/PlaySoundOnPlayerMovement.h"
#include "tests/game/player/player_fixture.h"
#include "tests/support/audio_capture.h"
#include "tests/support/log_capture.h"

using namespace engine;
using game::FootstepSounds;
using game::Footprints;

namespace {

constexpr double kStepFrame = 1.0 / 60;

std::shared_ptr<AudioClip> Dc(double seconds, float level = 0.5f) {
    return AudioClip::Create("dc", std::vector<float>(size_t(seconds * 48000), level), 1, 48000);
}

// A wall across the way north, 3 units ahead of the start.
const char* kStepWall = R"({"name": "Wall", "position": [0, 1, 3], "components": [{"type": "BoxCollider", "size": [20, 4, 1]}]})";

class FootstepTest : public test::PlayerTest {
protected:
    FootstepTest() {
        game::SoundRandom::ResetSequence();
        audio = &AudioModule::Of(*engine_);
        audio->StartCapture();
    }

    // The player at the origin on the floor (and whatever else is given), settled; each ground type's
    // steps are constant-level clips told apart by their lengths (0.05, 0.08 and 0.12 s), and the two feet
    // are heard from either side (the left foot on the left).
    GameObject* Load(const std::string& objects = test::kFloor) {
        player = LoadWithPlayer(objects, "[0, 1.1, 0]");
        steps = player->GetComponent<FootstepSounds>();
        prints = player->GetComponent<Footprints>();
        steps->stepSound1 = {Dc(0.05)};
        steps->stepSound2 = {Dc(0.08)};
        steps->stepSound3 = {Dc(0.12)};
        // The body's yaw is set by the tests, not by the mouse.
        player->GetComponent<game::MouseLook>()->SetEnabled(false);
        int side = -1;
        for (AudioSource* foot : {steps->footSource1.get(), steps->footSource2.get()}) {
            foot->transform().SetLocalPosition({side * 5.0f, 0, 0});
            foot->spatialBlend = 1;
            foot->minDistance = 20;
            side = -side;
        }
        Step(kStepFrame, 10);
        return player;
    }

    struct Heard {
        double at, length;
        bool left;  // louder on the left
    };
    // Each stretch of sound after `from`: when it began, how long it lasted, and its side.
    std::vector<Heard> Sounds(double from) const {
        std::vector<Heard> out;
        const auto& s = audio->capturedSamples();
        const int rate = audio->sampleRate();
        bool on = false;
        size_t start = 0;
        for (size_t i = size_t(from * rate); i < s.size() / 2; ++i) {
            const bool loud = std::fabs(s[2 * i]) + std::fabs(s[2 * i + 1]) > 1e-3f;
            if (loud && !on) start = i;
            if (!loud && on) {
                const size_t mid = (start + i) / 2;
                out.push_back({double(start) / rate, double(i - start) / rate, std::fabs(s[2 * mid]) > std::fabs(s[2 * mid + 1])});
            }
            on = loud;
        }
        if (on) out.push_back({double(start) / rate, double(s.size() / 2 - start) / rate, false});  // still sounding
        return out;
    }
    double Now() const { return double(audio->capturedSamples().size() / 2) / audio->sampleRate(); }

    AudioModule* audio = nullptr;
    GameObject* player = nullptr;
    FootstepSounds* steps = nullptr;
    Footprints* prints = nullptr;
};

struct GroundCase {
    const char* name;
    int ground;
    double length;  // of the type's clip; 0: silent
};
class GroundTypeTest : public FootstepTest, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(GroundTypeTest, ASteadyWalkStepsEverySixtyFiveHundredthsAlternatingTheFeet) {
    const GroundCase& c = GetParam();
    Load();
    steps->groundType = c.ground;
    const double t0 = Now();
    in().PressKey(Key::W);
    Step(kStepFrame, int(4.5 / kStepFrame));
    in().ReleaseKey(Key::W);
    const std::vector<Heard> heard = Sounds(t0);
    if (c.length == 0) {
        EXPECT_TRUE(heard.empty()) << heard.size() << " sounds on ground type " << c.ground;
        return;
    }
    // Three quick steps on the first foot while the walk gets going, then 0.65 s apart, feet in turn.
    const std::vector<double> expected = {0.2, 0.4, 0.6, 1.25, 1.9, 2.55, 3.2, 3.85};
    ASSERT_GE(heard.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(heard[i].at - t0, expected[i], 2.5 * kStepFrame) << "step " << i;
        EXPECT_NEAR(heard[i].length, c.length, 0.06 * c.length) << "step " << i;
        EXPECT_EQ(heard[i].left, i < 3 || i % 2 == 0) << "step " << i;
    }
    // Each at a volume of 0.4 ± 0.1 (the clips' level is 0.5, both feet heard at full level).
    EXPECT_NEAR(steps->footSource1->volume, 0.4f, 0.1f + 1e-6f);
    EXPECT_NEAR(steps->footSource2->pitch, 1.0f, 0.05f + 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Grounds, GroundTypeTest,
                         ::testing::Values(GroundCase{"Grass", 1, 0.05}, GroundCase{"Sand", 2, 0.08},
                                           GroundCase{"Wood", 3, 0.12}, GroundCase{"NeverSet", 0, 0},
                                           GroundCase{"Unknown", 4, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A stick moves through the movement actions, not the named buttons that keys hold: still heard.
TEST_F(FootstepTest, AWalkOnAGamepadStickIsHeardToo) {
    Load();
    steps->groundType = 1;
    int pad = in().ConnectGamepad("Pad");
    Step(kStepFrame, 5);
    const double t0 = Now();
    in().SetGamepadAxis(pad, GamepadAxis::LeftY, -1.0f);
    Step(kStepFrame, int(2.0 / kStepFrame));
    in().SetGamepadAxis(pad, GamepadAxis::LeftY, 0.0f);
    EXPECT_GE(Sounds(t0).size(), 3u);
}

TEST_F(FootstepTest, WalkingIntoAWallLeavesNoFootprintsAndPlaysNoSteps) {
    Load(std::string(test::kFloor) + "," + kStepWall);
    steps->groundType = 1;
    in().PressKey(Key::W);
    Step(kStepFrame, 60);  // up against the wall
    const double t0 = Now();
    int before = 0;
    for (auto& ps : prints->FootprintsParticles) before += ps->particleCount();
    Step(kStepFrame, 150);
    int after = 0;
    for (auto& ps : prints->FootprintsParticles) after += ps->particleCount();
    EXPECT_EQ(after, before);
    EXPECT_TRUE(Sounds(t0).empty());
}

TEST_F(FootstepTest, AGroundZoneSetsTheTypeFromTheLastCharacterOfItsTag) {
    const std::string zone = R"({"name": "Sand", "tag": "Ground2", "position": [0, 1, 6], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [10, 4, 4]}, {"type": "FootstepTypeIndicator"}]})";
    Load(std::string(test::kFloor) + "," + zone);
    EXPECT_EQ(steps->groundType, 0);
    EXPECT_EQ(Find("Sand")->GetComponent<game::FootstepTypeIndicator>()->GroundType, 2);
    in().PressKey(Key::W);
    Step(kStepFrame, 90);  // through the zone and out again
    EXPECT_EQ(steps->groundType, 2);
    EXPECT_EQ(game::FootstepTypeIndicator::GroundTypeOfTag("Ground3"), 3);
    EXPECT_EQ(game::FootstepTypeIndicator::GroundTypeOfTag("Player"), 0);
}

TEST_F(FootstepTest, FootprintsFallInTurnTurnedSevenDegreesOutFromTheWalk) {
    Load();
    player->transform().SetEulerAngles({0, 30, 0});
    Step(kStepFrame, 2);
    ParticleSystem* right = prints->FootprintsParticles[0].get();
    ParticleSystem* left = prints->FootprintsParticles[1].get();
    in().PressKey(Key::W);
    std::vector<Particle> live;
    // The first, 0.2 s after the walk begins: the left foot, turned to 30 − 7 degrees.
    Step(kStepFrame, 11);
    EXPECT_EQ(left->particleCount() + right->particleCount(), 0);
    Step(kStepFrame, 2);
    ASSERT_EQ(left->particleCount(), 1);
    EXPECT_EQ(right->particleCount(), 0);
    EXPECT_NEAR(left->main.startRotation.constant, 23 * kDeg2Rad, 1e-3);
    left->GetParticles(live);
    EXPECT_NEAR(live[0].rotation, 23, 0.1);
    // Then every 0.6 s, the right foot at 30 + 7 degrees, and so on in turn.
    Step(kStepFrame, 36);
    ASSERT_EQ(right->particleCount(), 1);
    EXPECT_NEAR(right->main.startRotation.constant, 37 * kDeg2Rad, 1e-3);
    Step(kStepFrame, 36);
    EXPECT_EQ(left->particleCount(), 2);
    EXPECT_EQ(right->particleCount(), 1);
    // They stay where they fell.
    right->GetParticles(live);
    const Vec3 fell = live[0].position;
    Step(kStepFrame, 30);
    right->GetParticles(live);
    EXPECT_NEAR(glm::length(live[0].position - fell), 0, 1e-4);
}

TEST_F(FootstepTest, TurningOnTheSpotStampsAFootprintEveryFiftyFourDegrees) {
    Load();
    auto total = [&] { return prints->FootprintsParticles[0]->particleCount() + prints->FootprintsParticles[1]->particleCount(); };
    // Turning 3 degrees a frame with no movement input: 40° gives none, 54° gives one, 108° a second.
    float yaw = 0;
    auto turnTo = [&](float target) {
        while (yaw < target) {
            yaw = std::min(target, yaw + 3);
            player->transform().SetEulerAngles({0, yaw, 0});
            Step(kStepFrame);
        }
        Step(kStepFrame, 2);
    };
    turnTo(40);
    EXPECT_EQ(total(), 0);
    turnTo(54);
    EXPECT_EQ(total(), 1);
    turnTo(100);
    EXPECT_EQ(total(), 1);
    turnTo(110);
    EXPECT_EQ(total(), 2);
    // Across north: from 350° to 20° is a turn of 30°, not 330°.
    yaw = 350;
    player->transform().SetEulerAngles({0, yaw, 0});
    Step(kStepFrame, 3);
    const int n = total();
    turnTo(380);
    EXPECT_EQ(total(), n);
}

// GhostFootprints measures its own speed (the distance of each physics step × 3), turns by its local
// yaw, and stamps a turn on the spot only at 90°.
struct GhostCase {
    const char* name;
    float perStep;  // distance moved each physics step (0.02 s): × 3 against the minimum speed of 1
    bool stamps;
};
class GhostFootprintsTest : public FootstepTest, public ::testing::WithParamInterface<GhostCase> {};

TEST_P(GhostFootprintsTest, ItsOwnSpeedDecidesAndOnlyAQuarterTurnStampsOnTheSpot) {
    Load();
    GameObject* ghost = CreateGameObject("Ghost");
    ghost->SetActive(false);
    auto* prints = ghost->AddComponent<game::GhostFootprints>();
    for (const char* foot : {"Right", "Left"}) {
        auto* ps = CreateGameObject(foot, &ghost->transform())->AddComponent<ParticleSystem>();
        ps->main.playOnAwake = false;
        ps->emission.enabled = false;
        prints->FootprintsParticles.emplace_back(ps);
    }
    ghost->SetActive(true);
    auto total = [&] { return prints->FootprintsParticles[0]->particleCount() + prints->FootprintsParticles[1]->particleCount(); };
    in().PressKey(Key::W);  // movement input, though the ghost moves by itself
    for (int i = 0; i < 50; ++i) {
        ghost->transform().Translate({0, 0, GetParam().perStep});
        Step(0.02);
    }
    EXPECT_NEAR(prints->PlayerSpeed, GetParam().perStep * 3, 1e-4);
    EXPECT_EQ(total() > 0, GetParam().stamps) << total() << " footprints";
    in().ReleaseKey(Key::W);
    Step(0.02, 25);  // the movement axis settles back to 0
    const int n = total();
    ghost->transform().SetLocalEulerAngles({0, 60, 0});
    Step(0.02, 5);
    EXPECT_EQ(total(), n) << "60 degrees is not yet a quarter turn";
    ghost->transform().SetLocalEulerAngles({0, 91, 0});
    Step(0.02, 5);
    EXPECT_EQ(total(), n + 1);
}

INSTANTIATE_TEST_SUITE_P(Speeds, GhostFootprintsTest,
                         ::testing::Values(GhostCase{"Drifting", 0.5f, true}, GhostCase{"Creeping", 0.3f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FootstepTest, AFootprintZoneColoursOnlyTheFootprintsStampedInside) {
    const std::string zone = R"({"name": "Mud", "position": [0, 1, 8], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [10, 4, 6]},
        {"type": "FootprintTypeIndicator", "insideColor": [0.9, 0.1, 0.1, 1]}]})";
    Load(std::string(test::kFloor) + "," + zone);
    auto* mud = Find("Mud")->GetComponent<game::FootprintTypeIndicator>();
    const Color before = prints->FootprintsParticles[0]->main.startColor.color;
    EXPECT_EQ(mud->outsideColor, before);
    ASSERT_EQ(mud->ps.size(), 2u);  // the player's systems
    in().PressKey(Key::W);
    std::vector<Particle> live;
    bool sawInside = false;
    for (int i = 0; i < 300; ++i) {
        Step(kStepFrame);
        const float z = player->transform().position().z;
        if (z > 5.5f && z < 10.5f) sawInside |= prints->FootprintsParticles[1]->main.startColor.color == mud->insideColor;
        if (z > 16) break;
    }
    in().ReleaseKey(Key::W);
    EXPECT_TRUE(sawInside);
    EXPECT_EQ(prints->FootprintsParticles[0]->main.startColor.color, before);
    // Each footprint keeps the colour it fell with: red ones only where the zone is.
    int red = 0;
    for (auto& ps : prints->FootprintsParticles) {
        ps->GetParticles(live);
        for (const Particle& p : live) {
            const bool inZone = p.position.z > 4.5f && p.position.z < 11.5f;
            if (p.startColor == mud->insideColor) {
                ++red;
                EXPECT_TRUE(inZone) << "a red footprint at z = " << p.position.z;
            } else if (p.position.z > 5.5f && p.position.z < 10.5f) {
                ADD_FAILURE() << "a plain footprint inside the zone at z = " << p.position.z;
            }
        }
    }
    EXPECT_GE(red, 1);
}

TEST_F(FootstepTest, TheJungleCarpetLightsUpWherethePlayerPassesAndFadesBehind) {
    const std::string carpet = R"({"name": "Carpet", "components": [
        {"type": "ParticleSystem", "main": {"playOnAwake": false, "startLifetime": 100, "startSpeed": 0,
                                             "startColor": [0.2, 0.5, 0.2, 1], "maxParticles": 100, "simulationSpace": 1},
         "emission": {"enabled": false}, "shape": {"enabled": false},
         "trigger": {"enabled": true, "enter": 2, "exit": 2, "radiusScale": 1,
                     "colliders": [{"ref": "Player", "type": "CharacterController"}]}},
        {"type": "FootstepsGiungla"}]})";
    Load(std::string(test::kFloor) + "," + carpet);
    auto* ps = Find("Carpet")->GetComponent<ParticleSystem>();
    // A row of particles along the way north, at the player's height.
    for (int k = 0; k < 10; ++k) {
        EmitParams p;
        p.position = Vec3(0, 1.1f, 1.0f + 1.5f * float(k));
        p.startSize = 0.2f;
        ps->Emit(p, 1);
    }
    in().PressKey(Key::W);
    Step(kStepFrame, 60);  // about 6 units on
    in().ReleaseKey(Key::W);
    Step(kStepFrame, 20);
    const float z = player->transform().position().z;
    std::vector<Particle> live;
    ps->GetParticles(live);
    ASSERT_EQ(live.size(), 10u);
    for (const Particle& p : live) {
        const float d = std::fabs(p.position.z - z);
        if (p.position.z < z - 1.5f) {
            EXPECT_EQ(p.startColor.a, 0) << "passed at " << p.position.z;
        } else if (d < 0.4f) {
            EXPECT_EQ(p.startColor, Color::White()) << "under the player at " << p.position.z;
        } else if (p.position.z > z + 1.5f) {
            EXPECT_EQ(p.startColor, Color(0.2f, 0.5f, 0.2f, 1)) << "ahead at " << p.position.z;
        }
    }
}

TEST_F(FootstepTest, ASoundPropPlaysOnlyWhileThePlayerMovesInsideIt) {
    const std::string prop = R"({"name": "Leaves", "position": [0, 1, 2], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [6, 4, 2]},
        {"type": "AudioSource", "loop": true},
        {"type": "PlaySoundOnPlayerMovement"}]})";
    Load(std::string(test::kFloor) + "," + prop);
    steps->groundType = 0;
    auto* leaves = Find("Leaves")->GetComponent<game::PlaySoundOnPlayerMovement>();
    auto* source = Find("Leaves")->GetComponent<AudioSource>();
    EXPECT_FALSE(source->loop);
    leaves->clips = {Dc(0.2, 0.3f)};
    // Standing inside: silent.
    player->transform().SetPosition({0, 1.1f, 2});
    Step(kStepFrame, 30);
    ASSERT_TRUE(leaves->playerInside);
    EXPECT_EQ(leaves->player.get(), player);
    double t = Now();
    Step(kStepFrame, 30);
    EXPECT_TRUE(Sounds(t).empty());
    // Moving inside: a clip whenever the source is free.
    t = Now();
    in().PressKey(Key::D);
    Step(kStepFrame, 20);
    EXPECT_FALSE(Sounds(t).empty());
    in().ReleaseKey(Key::D);
    // Moving outside: nothing.
    player->transform().SetPosition({0, 1.1f, -8});
    Step(kStepFrame, 30);
    EXPECT_FALSE(leaves->playerInside);
    t = Now();
    in().PressKey(Key::A);
    Step(kStepFrame, 30);
    EXPECT_TRUE(Sounds(t).empty());
}

TEST_F(FootstepTest, ThePictureInspectorCountsColoursAndPaintsUnderThePointer) {
    test::LogCapture log;
    Texture2D picture(3, 2);
    const Color red(1, 0, 0, 1), teal(0, 0.5f, 0.5f, 1);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) picture.SetPixel(x, y, x == 2 ? teal : red);
    auto* tool = CreateGameObject("Inspector")->AddComponent<game::FootPrintSystem>();
    tool->Inspect(picture);
    EXPECT_EQ(log.Count("Totalpixels 6"), 1);
    EXPECT_EQ(log.Count("Indexedcolorsz 2"), 1);
    EXPECT_EQ(log.Count("#FF0000"), 1);
    EXPECT_EQ(log.Count("#008080"), 1);
    ASSERT_TRUE(tool->texture());
    EXPECT_EQ(tool->texture()->filterMode(), FilterMode::Point);
    tool->drawColor = Color(0, 0, 1, 1);
    tool->PaintAt({2.5f, 1.2f});
    tool->PaintAt({7, 1});  // outside: nothing
    EXPECT_EQ(tool->texture()->GetPixel32(2, 1), Color32::From(Color(0, 0, 1, 1)));
    EXPECT_EQ(picture.GetPixel32(2, 1), Color32::From(teal)) << "the picture itself is left alone";
}

}  // namespace
