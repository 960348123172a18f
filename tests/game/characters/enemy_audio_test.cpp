// The enemy's sound: the loop from a random point, or only while the player is inside its sphere; the
// death sound's fall in pitch and spatial blend, and the loop's return.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "game/characters/EnemyAudio.h"
#include "tests/game/characters/enemy_fixture.h"

using namespace game;

namespace {

// With playOnAwake off, the source stays silent until EnemyAudio starts it. Volume 0.6 and spatial
// blend 1 differ from the death sound's 1 and 0.5, so a restored value can be told from a leftover
// one.
std::string Skull(bool sphere) {
    return std::string(R"({"name": "Skull", "position": [10, 1, 0], "components": [)") +
           (sphere ? R"({"type": "SphereCollider", "isTrigger": true, "radius": 3},)" : "") +
           R"({"type": "AudioSource", "playOnAwake": false, "loop": true, "volume": 0.6, "spatialBlend": 1},
              {"type": "EnemyAudio", "TeschioLoop": ["audio/enemy/EnemyLoop1.wav", "audio/enemy/EnemyLoop2.wav"],
               "Danno": ["audio/enemy/EnemyHit1.ogg"]}]})";
}

class EnemyAudioTest : public test::EnemyTest {
protected:
    engine::AudioSource* Source() { return engine::Find("Skull")->GetComponent<engine::AudioSource>(); }
    EnemyAudio* Audio() { return engine::Find("Skull")->GetComponent<EnemyAudio>(); }
    // Accepts either loop clip, so no test depends on which one was picked.
    bool PlaysALoop() {
        for (auto& c : Audio()->TeschioLoop)
            if (Source()->clip == c) return true;
        return false;
    }
};

TEST_F(EnemyAudioTest, WithoutASphereTheLoopPlaysAtOnceFromARandomPoint) {
    LoadLevel(Skull(false), test::PlayerObject(-20, 0));
    engine::AudioSource* s = Source();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(PlaysALoop());
    EXPECT_GE(s->pitch, 0.9f);
    EXPECT_LE(s->pitch, 1.1f);
    EXPECT_GT(s->time(), 0.0f);  // not from the start
    EXPECT_LT(s->time(), s->clip->length());
}

TEST_F(EnemyAudioTest, WithASphereTheLoopIsHeardOnlyWhileThePlayerIsInside) {
    LoadLevel(Skull(true), test::PlayerObject(-20, 0));
    engine::AudioSource* s = Source();
    EXPECT_FALSE(s->isPlaying());
    // At x = 8 the player is 2 units from the skull's centre, inside the radius of 3; at x = -20
    // it is 30 away.
    Place("Player", 8, 1, 0);
    EXPECT_TRUE(s->isPlaying());
    Step(1.0 / 60.0, 30);
    Place("Player", -20, 1, 0);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    const float heldAt = s->time();
    Place("Player", 8, 1, 0);
    EXPECT_TRUE(s->isPlaying());
    // Place's own frame plays 0.025 s, at most 0.0275 s of clip at pitch 1.1, so the tolerance has
    // to allow for it.
    EXPECT_NEAR(s->time(), heldAt, 0.05f);  // on from where it was held
}

TEST_F(EnemyAudioTest, TheDeathSoundFallsAndAfterAQuietSpellTheLoopIsBack) {
    LoadLevel(Skull(false), test::PlayerObject(-20, 0));
    engine::AudioSource* s = Source();
    Audio()->Death(3.5f);
    EXPECT_EQ(s->clip, Audio()->Danno[0]);
    EXPECT_FALSE(s->loop);
    EXPECT_EQ(s->volume, 1.0f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->pitch, 1.0f);
    EXPECT_EQ(s->spatialBlend, 0.5f);
    // 35 steps of 0.05 s make 1.75 s, half of the 3.5 s: pitch is halfway from 1 to 0.4, blend
    // halfway from 0.5 to 0.
    Step(0.05, 35);
    EXPECT_NEAR(s->pitch, 0.7f, 0.02f);
    EXPECT_NEAR(s->spatialBlend, 0.25f, 0.01f);
    // Now 3.55 s have passed, just beyond the fall, so both values rest at their ends.
    Step(0.05, 36);
    EXPECT_FLOAT_EQ(s->pitch, 0.4f);
    EXPECT_FLOAT_EQ(s->spatialBlend, 0.0f);
    Step(0.05, 50);  // the quiet spell: nothing restored yet
    EXPECT_EQ(s->volume, 1.0f);
    // This moves the clock from 6.05 s to 6.65 s after the death; the loop must return in between.
    Step(0.05, 12);
    EXPECT_EQ(s->volume, 0.6f);
    EXPECT_EQ(s->spatialBlend, 1.0f);
    EXPECT_TRUE(s->loop);
    EXPECT_TRUE(PlaysALoop());
    EXPECT_TRUE(s->isPlaying());
    EXPECT_GE(s->pitch, 0.9f);
    EXPECT_LE(s->pitch, 1.1f);
}

}  // namespace
