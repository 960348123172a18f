// Emitters and fades over time: SoundOverTime, the random clip loops, AudioTori's calls with whole-second
// pauses and PlaySoundThenKill on the object pool, heard through the capture.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/time.h"
#include "engine/scene/event_list.h"
#include "engine/scene/object_pool.h"
#include "game/audio/AudioTori.h"
#include "game/audio/InterfaceSounds.h"
#include "game/audio/PlayRandomClipLoop.h"
#include "game/audio/PlaySoundThenKill.h"
#include "game/audio/SoundOverTime.h"
#include "tests/game/audio/sound_fixture.h"

using namespace engine;

namespace {

// These tests put game sound components on objects, run frames and judge the result from component
// state and from the captured samples. The base class turns that capture into start and end times,
// which the bird call and interface click tests use to measure pauses and lengths. Where a test
// builds its object inactive, it does so to set clips and fields first, so that activation starts
// the component with them in place.
class EmitterTest : public test::SoundTest {
protected:
    // Times at which the capture goes from silence to sound, and back, after `from`.
    std::vector<std::pair<double, double>> Calls(double from = 0) const {
        // Samples are interleaved in pairs and only the first of each pair is read. A sound
        // already on at `from` gets `from` as its start, and one still on when the capture ends is
        // left out, so each pair returned is a finished stretch.
        std::vector<std::pair<double, double>> out;
        const std::vector<float>& s = audio->capturedSamples();
        const int rate = audio->sampleRate();
        bool on = false;
        double start = 0;
        for (size_t i = size_t(from * rate); i < s.size() / 2; ++i) {
            const bool loud = std::fabs(s[2 * i]) > 1e-4f;
            if (loud && !on) start = double(i) / rate;
            if (!loud && on) out.push_back({start, double(i) / rate});
            on = loud;
        }
        return out;
    }
};

TEST_F(EmitterTest, SoundOverTimeEasesTheVolumeStandsStillWhilePausedAndEndsItsObject) {
    AudioSource* s = Speaker("Wind", Dc(60), "Ambience");
    s->volume = 0.8f;
    s->Play();
    GameObject* go = &s->gameObject();
    go->SetActive(false);
    auto* fade = go->AddComponent<game::SoundOverTime>();
    fade->GetClipVolume = true;
    fade->EndVolume = 0;
    fade->Seconds = 2;
    fade->DeactivateAfterFade = true;
    go->SetActive(true);
    s->Play();
    EXPECT_FLOAT_EQ(fade->StartVolume, 0.8f);
    Run(1);
    // Half of the 2 s fade from 0.8 to 0 has run, so the volume is near 0.4.
    EXPECT_NEAR(s->volume, 0.4f, 0.02f);
    Time::SetTimeScale(0);
    // Three seconds is longer than the 1 s of fade still left, so a fade on unscaled time would
    // reach 0 here and fail the next check.
    Run(3);
    EXPECT_NEAR(s->volume, 0.4f, 0.02f);
    Time::SetTimeScale(1);
    Run(1 + kFrame);
    EXPECT_FLOAT_EQ(s->volume, 0);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_FALSE(fade->enabled());
    // Enabled again, it starts over.
    go->SetActive(true);
    // The end of the fade switched off both the object and the component, so activating the object
    // alone would not run it again.
    fade->SetEnabled(true);
    Step(kFrame, 1);
    // The source stood at 0 before this frame, so a value near 0.8 shows that the restart uses the
    // original starting volume and not the current one.
    EXPECT_NEAR(s->volume, 0.8f, 0.01f);
}

struct LoopCase {
    const char* name;
    // Picks the component under test, and is also the value expected of the source's loop and
    // playOnAwake flags after activation.
    bool uccello;
};
class RandomLoopTest : public EmitterTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(RandomLoopTest, KeepsTheSourceBusyWithRandomClipsBackToBack) {
    GameObject* go = CreateGameObject("Frogs");
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    s->loop = true;
    s->playOnAwake = true;
    game::PlayRandomClipLoop* loop =
        GetParam().uccello ? go->AddComponent<game::Uccello>() : go->AddComponent<game::PlayRandomClipLoop>();
    auto a = Dc(0.5, 0.25f), b = Dc(0.5, 0.5f);
    loop->clips = {a, b};
    go->SetActive(true);
    // Both flags were set to true before activation: PlayRandomClipLoop clears them, while Uccello
    // leaves them as they were.
    EXPECT_EQ(s->loop, GetParam().uccello);
    EXPECT_EQ(s->playOnAwake, GetParam().uccello);
    // Uccello's source would otherwise repeat one clip without end, and the change to another clip
    // could not be seen.
    s->loop = false;
    std::set<AudioClip*> played;
    for (int i = 0; i < 240; ++i) {
        Step(kFrame);
        played.insert(s->clip.get());
    }
    EXPECT_EQ(played, (std::set<AudioClip*>{a.get(), b.get()}));
    // Never silent for more than a frame between clips.
    const test::Heard h = heard();
    // The quieter clip has level 0.25, so at full volume a 50 ms window falls to an RMS of 0.2
    // once about 18 ms of it are silent.
    for (double t = 0.1; t + 0.05 < Now(); t += 0.05) EXPECT_GT(h.Rms(0, t, t + 0.05), 0.2) << "silent at " << t;
}

INSTANTIATE_TEST_SUITE_P(Kinds, RandomLoopTest, ::testing::Values(LoopCase{"PlayRandomClipLoop", false}, LoopCase{"Uccello", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EmitterTest, AudioToriWaitsWholeSecondsBeyondEachCallsPlayingTime) {
    GameObject* go = CreateGameObject("Birds");
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    s->playOnAwake = false;
    auto* tori = go->AddComponent<game::AudioTori>();
    tori->clips = {Dc(0.4, 0.5f), Dc(0.7, 0.5f)};
    go->SetActive(true);
    EXPECT_EQ(tori->aSource.get(), s);
    // Two minutes in frames of 1/20 s: a call starts with the frame its wait ends in.
    std::set<int> pauses;
    Step(0.05, 2400);
    const auto calls = Calls();
    ASSERT_GE(calls.size(), 15u);
    for (size_t i = 0; i + 1 < calls.size(); ++i) {
        const double pause = calls[i + 1].first - calls[i].second;
        const double whole = std::round(pause);
        // The tolerance is just above the 0.05 s frame, since a call can only start on a frame
        // boundary.
        EXPECT_NEAR(pause, whole, 0.06) << "call " << i;  // within a frame
        // A pause of 0 runs two calls together: those are not told apart here.
        EXPECT_LE(whole, 7);
        pauses.insert(int(whole));
    }
    EXPECT_GE(pauses.size(), 5u) << "the pauses vary";
    // Each call lasts its clip's length at the pitch drawn, 0.35 to 1.15.
    for (const auto& [on, off] : calls) {
        const double length = off - on;
        // A higher pitch shortens a clip: 0.4 s at 1.15 lasts about 0.35 s, the shortest call, and
        // 0.7 s at 0.35 lasts 2 s, the longest.
        EXPECT_GE(length, 0.4 / 1.15 - 0.01);
        EXPECT_LE(length, 0.7 / 0.35 + 0.01);
    }
    EXPECT_GE(s->pitch, 0.35f);
    EXPECT_LE(s->pitch, 1.15f);
}

TEST_F(EmitterTest, AudioToriStartsAfreshWhenEnabledAgain) {
    GameObject* go = CreateGameObject("Birds");
    go->SetActive(false);
    go->AddComponent<AudioSource>()->playOnAwake = false;
    auto* tori = go->AddComponent<game::AudioTori>();
    tori->clips = {Dc(0.5, 0.5f)};
    tori->maxWaitTime = 1;  // no pause: one call after the other
    go->SetActive(true);
    // Even at the highest pitch of 1.15 the 0.5 s clip lasts about 0.43 s, so the object is
    // disabled in the middle of a call.
    Run(0.2);
    go->SetActive(false);
    Run(1);
    EXPECT_LT(heard().Peak(Now() - 0.9, Now()), 1e-6) << "calls go on while disabled";
    const double t = Now();
    go->SetActive(true);
    Run(0.3);
    // The 0.3 s run is also shorter than the shortest call, so the whole window lies inside the
    // first new one.
    EXPECT_GT(heard().Rms(0, t + kFrame, Now()), 0.1);
}

TEST_F(EmitterTest, PlaySoundThenKillPlaysOnceAtANewVolumeEachReuseAndReturnsToThePool) {
    GameObject* prefab = CreateGameObject("Splash");
    prefab->SetActive(false);
    auto* s = prefab->AddComponent<AudioSource>();
    s->playOnAwake = false;
    prefab->AddComponent<game::PlaySoundThenKill>()->clips = {Dc(0.5, 1.0f)};
    std::set<float> volumes;
    for (int round = 0; round < 6; ++round) {
        const double t = Now();
        GameObject* copy = ObjectPool::Spawn(*prefab, {0, 0, 0}, Quat(1, 0, 0, 0));
        ASSERT_TRUE(copy);
        auto* played = copy->GetComponent<AudioSource>();
        // Read before any frame has run, so the volume must already be drawn when Spawn returns.
        const float volume = played->volume;
        EXPECT_GE(volume, game::PlaySoundThenKill::kMinVolume);
        EXPECT_LE(volume, game::PlaySoundThenKill::kMaxVolume);
        volumes.insert(volume);
        Run(0.25);
        // The clip is a constant 1.0, so the RMS heard equals the source's volume. The window
        // skips the first two frames.
        EXPECT_NEAR(heard().Rms(0, t + 2 * kFrame, Now()), volume, 1e-3);
        EXPECT_TRUE(ObjectPool::IsSpawned(*copy));
        // This brings the round to 0.55 s, just past the end of the 0.5 s clip, and the last 0.03
        // s checked below lie wholly after it.
        Run(0.3);
        EXPECT_FALSE(ObjectPool::IsSpawned(*copy)) << "still out after its clip";
        EXPECT_LT(heard().Peak(Now() - 0.03, Now()), 1e-6);
    }
    EXPECT_EQ(ObjectPool::SpawnedCount(*prefab), 0);
    EXPECT_LE(ObjectPool::IdleCount(*prefab), 1) << "one copy serves every round";
    // Six rounds must give at least five different volumes, which leaves room for one chance
    // repeat.
    EXPECT_GE(volumes.size(), 5u);
}

TEST_F(EmitterTest, TheInterfaceClicksPlayOverEachOtherAlsoWhilePaused) {
    GameObject* go = CreateGameObject("InterfaceSounds");
    go->SetActive(false);
    go->AddComponent<AudioSource>()->playOnAwake = false;
    auto* clicks = go->AddComponent<game::InterfaceSounds>();
    clicks->move = Dc(0.1, 0.2f);
    clicks->confirm = Dc(0.3, 0.3f);
    go->SetActive(true);
    Time::SetTimeScale(0);
    const double t = Now();
    // Calls the method by its name through the object id, while PlayMove below is called directly.
    ASSERT_TRUE(InvokeOperation(clicks->id(), "PlayConfirm", {}));
    Step(kFrame, 1);
    clicks->PlayMove();
    clicks->PlayBack();  // no clip: nothing
    Run(0.5);
    Time::SetTimeScale(1);
    const auto calls = Calls(t);
    // The 0.1 s move click starts one frame into the 0.3 s confirm click and ends before it, so
    // the two form a single stretch as long as the confirm.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NEAR(calls[0].second - calls[0].first, 0.3, 0.01);
    // The window lies within the move click, where the levels add up: 0.2 + 0.3 = 0.5. Had the
    // second click cut off the first, only 0.2 would be heard.
    EXPECT_NEAR(heard().Rms(0, t + kFrame + 0.01, t + kFrame + 0.09), 0.5, 1e-3);  // both at once
}

}  // namespace
