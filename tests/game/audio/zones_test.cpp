// Ambient zones: the enter / exit fades of volume and spatial blend, the distance sphere, the box of
// indicators and the two-source cross-fade, driven by a walker tagged "Player" on the stepped clock.
#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "game/audio/AudioFadeBox.h"
#include "game/audio/AudioFadeSphere.h"
#include "game/audio/AudioInOutFadeVolume.h"
#include "game/audio/AudioInOutSpatialBlend.h"
#include "game/audio/MusicLevel.h"
#include "game/audio/TwoAmbientSoundsManager.h"
#include "tests/game/audio/sound_fixture.h"

using namespace engine;

namespace {

constexpr Vec3 kFar{100, 0, 0};

class ZoneTest : public test::SoundTest {
protected:
    // Steps frames until the walker's entry or exit has been noticed (one physics step is enough).
    void Notice() { Step(kFrame, 2); }
};

// The enter / exit fades share their rule: eased u²(3 − 2u) over FadeSeconds, from the value reached.
struct FadeCase {
    const char* name;
    bool spatial;  // the spatial blend instead of the volume
};
class InOutFadeTest : public ZoneTest, public ::testing::WithParamInterface<FadeCase> {
protected:
    float Value(const AudioSource* s) const { return GetParam().spatial ? s->spatialBlend : s->volume; }
    // A zone with its own source, 0.2 outside and 1 inside.
    AudioSource* Zone() {
        AudioSource* s = Speaker("Bed", Dc(60), "Ambience");
        GameObject* zone = TriggerBox("Zone", {0, 0, 0}, {4, 4, 4});
        if (GetParam().spatial) {
            s->spatialBlend = 0.2f;
            auto* z = zone->AddComponent<game::AudioInOutSpatialBlend>();
            z->aSource = s;
            z->InsideSpatialBlend = 1;
            z->GetOutsideSpatialBlendFromTarget = true;
        } else {
            s->volume = 0.2f;
            auto* z = zone->AddComponent<game::AudioInOutFadeVolume>();
            z->aSource = s;
            z->InsideVolume = 1;
            z->GetOutsideVolumeFromTarget = true;
        }
        zone->SetActive(true);
        return s;
    }
};

TEST_P(InOutFadeTest, EnteringEasesToTheInsideValueAndLeavingHalfwayFadesBackFromThere) {
    AudioSource* s = Zone();
    GameObject* walker = Walker(kFar);
    Step(kFrame, 2);
    walker->transform().SetPosition({0, 0, 0});
    Notice();
    Run(2.5);
    // Half the fade: the eased blend is at its midpoint (within a frame of it).
    EXPECT_NEAR(Value(s), 0.6f, 0.03f);
    const float reached = Value(s);
    walker->transform().SetPosition(kFar);
    Step(kFrame, 1);
    EXPECT_NEAR(Value(s), reached, 0.01f) << "the fade out starts where the fade in stood";
    Run(5.1);
    EXPECT_FLOAT_EQ(Value(s), 0.2f);
    // In again for longer than the fade: exactly the inside value.
    walker->transform().SetPosition({0, 0, 0});
    Run(5.2);
    EXPECT_FLOAT_EQ(Value(s), 1.0f);
}

TEST_P(InOutFadeTest, OnlyTheDesiredTagCounts) {
    AudioSource* s = Zone();
    GameObject* walker = Walker(kFar);
    walker->SetTag("NPC");
    Step(kFrame, 2);
    walker->transform().SetPosition({0, 0, 0});
    Run(1);
    EXPECT_FLOAT_EQ(Value(s), 0.2f);
}

INSTANTIATE_TEST_SUITE_P(Values, InOutFadeTest, ::testing::Values(FadeCase{"Volume", false}, FadeCase{"SpatialBlend", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZoneTest, AVolumeZoneWithoutASourceActsOnTheMusicAndIsIdleWithoutOne) {
    GameObject* walker = Walker(kFar);
    // No music yet: the zone stays idle.
    GameObject* zone = TriggerBox("Zone", {0, 0, 0}, {4, 4, 4});
    auto* fade = zone->AddComponent<game::AudioInOutFadeVolume>();
    fade->InsideVolume = 0.1f;
    fade->FadeSeconds = 1;
    fade->GetOutsideVolumeFromTarget = true;
    zone->SetActive(true);
    EXPECT_FALSE(fade->_initialized);
    walker->transform().SetPosition({0, 0, 0});
    Notice();
    EXPECT_FALSE(fade->_initialized);
    // A music registers; the next trigger event finds it, taking its starting volume as the reference.
    GameObject* music = CreateGameObject("Music");
    music->SetActive(false);
    auto* s = music->AddComponent<AudioSource>();
    s->clip = Dc(60);
    s->volume = 0.7f;
    music->AddComponent<game::MusicLevel>();
    music->SetActive(true);
    s->volume = 0.3f;  // where it stands now does not matter: the reference is the starting volume
    walker->transform().SetPosition(kFar);
    Notice();
    ASSERT_TRUE(fade->_initialized);
    EXPECT_EQ(fade->aSource.get(), s);
    EXPECT_FLOAT_EQ(fade->OutsideVolume, 0.7f);
    Run(1.1);
    EXPECT_FLOAT_EQ(s->volume, 0.7f);
    walker->transform().SetPosition({0, 0, 0});
    Run(1.1);
    EXPECT_FLOAT_EQ(s->volume, 0.1f);
}

// The sphere of radius 20 with a blending shell of 10: full inside volume within 10, outside at 20.
struct SphereCase {
    const char* name;
    float distance;
    float factor;
};
class FadeSphereTest : public ZoneTest, public ::testing::WithParamInterface<SphereCase> {};

TEST_P(FadeSphereTest, TheVolumeFollowsTheEasedDistanceInTheShell) {
    const SphereCase& c = GetParam();
    AudioSource* s = Speaker("Bed", Dc(60), "Ambience");
    s->Play();
    GameObject* zone = TriggerSphere("Sphere", {0, 0, 0}, 20);
    auto* sphere = zone->AddComponent<game::AudioFadeSphere>();
    sphere->aSource = s;
    sphere->InsideVolume = 1;
    sphere->OutsideVolume = 0.2f;
    zone->SetActive(true);
    GameObject* walker = Walker({0, 0, 19.9f});
    Notice();
    walker->transform().SetPosition({0, 0, c.distance});
    Step(kFrame, 3);
    EXPECT_NEAR(sphere->LerpFloat, c.factor, 1e-4f);
    EXPECT_NEAR(s->volume, 1 + (0.2f - 1) * c.factor, 1e-4f);
    // Heard: the bed's constant 0.5 at that volume.
    EXPECT_NEAR(heard().Rms(0, Now() - kFrame, Now()), 0.5 * s->volume, 1e-3);
    walker->transform().SetPosition({0, 0, 50});
    Notice();
    EXPECT_FLOAT_EQ(s->volume, 0.2f);
}

INSTANTIATE_TEST_SUITE_P(Distances, FadeSphereTest,
                         ::testing::Values(SphereCase{"Centre", 0, 0}, SphereCase{"InnerEdge", 10, 0},
                                           SphereCase{"HalfShell", 15, 0.5f}, SphereCase{"ThreeQuarters", 17.5f, 0.84375f},
                                           SphereCase{"Surface", 19.99f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two indicators 1 and 0.2, each a 2-unit cube, their facing sides 8 units apart.
struct BoxCase {
    const char* name;
    float z;
    float volume;
};
class FadeBoxTest : public ZoneTest, public ::testing::WithParamInterface<BoxCase> {
protected:
    GameObject* Indicator(const char* name, float z, Transform* box) {
        GameObject* go = CreateGameObject(name, box);
        go->transform().SetLocalPosition({0, 0, z});
        auto* c = go->AddComponent<BoxCollider>();
        c->size = {2, 2, 2};
        c->isTrigger = true;
        return go;
    }
};

TEST_P(FadeBoxTest, TheVolumeBlendsFromTheNearestIndicatorTowardsTheNext) {
    const BoxCase& c = GetParam();
    GameObject* target = CreateGameObject("Target");
    auto* a = target->AddComponent<AudioSource>();
    auto* b = target->AddComponent<AudioSource>();
    GameObject* box = TriggerBox("Box", {0, 0, 0}, {10, 10, 30});
    Indicator("1", -5, &box->transform());
    Indicator("0.2", 5, &box->transform());
    auto* fade = box->AddComponent<game::AudioFadeBox>();
    fade->TargetAudio = target;
    box->SetActive(true);
    GameObject* walker = Walker({0, 0, -30});
    Step(kFrame, 2);
    walker->transform().SetPosition({0, 0, c.z});
    Step(kFrame, 3);
    EXPECT_NEAR(a->volume, c.volume, 1e-4f);
    EXPECT_NEAR(b->volume, c.volume, 1e-4f);
    // Leaving takes the nearest indicator's value.
    walker->transform().SetPosition({0, 0, c.z < 0 ? -30.0f : 30.0f});
    Notice();
    EXPECT_FLOAT_EQ(a->volume, c.z < 0 ? 1.0f : 0.2f);
}

INSTANTIATE_TEST_SUITE_P(Places, FadeBoxTest,
                         ::testing::Values(BoxCase{"OnTheFirst", -4.5f, 1}, BoxCase{"Halfway", 0.0f, 0.6f},
                                           BoxCase{"AQuarterOn", -2.0f, 0.8f}, BoxCase{"OnTheSecond", 4.5f, 0.2f},
                                           // Past the second the factor grows again, now from its collider.
                                           BoxCase{"PastTheSecond", 8.0f, 0.36f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZoneTest, AnIndicatorNotNamedByANumberCountsAsSilenceWithOneWarning) {
    test::LogCapture warnings(LogLevel::Warning);
    GameObject* target = CreateGameObject("Target");
    auto* a = target->AddComponent<AudioSource>();
    GameObject* box = TriggerBox("Box", {0, 0, 0}, {10, 10, 30});
    for (const char* name : {"loud", "1"}) {
        GameObject* go = CreateGameObject(name, &box->transform());
        go->transform().SetLocalPosition({0, 0, name[0] == 'l' ? -5.0f : 5.0f});
        go->AddComponent<BoxCollider>()->isTrigger = true;
    }
    box->AddComponent<game::AudioFadeBox>()->TargetAudio = target;
    box->SetActive(true);
    GameObject* walker = Walker({0, 0, -5});
    Run(0.5);
    EXPECT_NEAR(a->volume, 0, 1e-4f);
    walker->transform().SetPosition({0, 0, -2});
    Run(0.5);
    EXPECT_EQ(warnings.Texts().size(), 1u);
}

TEST_F(ZoneTest, TheCrossFadeDropsTheOffSourceInOneFrameAndRaisesTheOnSourceByItsSpeed) {
    AudioSource* off = Speaker("Off", Dc(60), "Ambience");
    AudioSource* on = Speaker("On", Dc(60), "Ambience");
    off->volume = 0.8f;
    on->volume = 0.6f;
    GameObject* zone = TriggerBox("Zone", {0, 0, 0}, {4, 4, 4});
    auto* m = zone->AddComponent<game::TwoAmbientSoundsManager>();
    m->sourceToTurnOff = off;
    m->sourceToTurnOn = on;
    zone->SetActive(true);
    // Outside, the on-source falls by its speed per second.
    GameObject* walker = Walker(kFar);
    Run(0.6);
    EXPECT_FLOAT_EQ(on->volume, 0);
    EXPECT_FLOAT_EQ(off->volume, 0.8f);
    // Inside: the off-source is silent one frame after the entry is noticed; the on-source needs 0.6 s.
    walker->transform().SetPosition({0, 0, 0});
    for (int i = 0; i < 3 && !m->inside; ++i) Step(kFrame, 1);
    ASSERT_TRUE(m->inside);
    EXPECT_FLOAT_EQ(off->volume, 0);
    EXPECT_NEAR(on->volume, kFrame, 1e-5);
    Run(0.3);
    EXPECT_NEAR(on->volume, 0.3f + kFrame, 1e-4);
    Run(0.3);
    EXPECT_FLOAT_EQ(on->volume, 0.6f);
    // The player's object is recognised by its name: another name does nothing.
    walker->SetName("Visitor");
    walker->transform().SetPosition(kFar);
    Run(0.2);
    EXPECT_TRUE(m->inside);
}

}  // namespace
