// The mixed output, heard through the capture with the stepped clock: mixer groups and snapshots,
// positional sound, pitch, voice slots, the limiter, pause and time, and runs without a device.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_module.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/audio/voice_mixer.h"
#include "engine/core/assets.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "tests/support/audio_capture.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

using namespace engine;

namespace {

// One step mixes 800 sample frames at 48000 Hz.
constexpr double kOutputFrame = 1.0 / 60;

// A constant level: interpolation and resampling leave it unchanged, so levels read exactly.
std::shared_ptr<AudioClip> Dc(double seconds, float level = 0.5f, int rate = 48000, int channels = 1) {
    // The length is counted in frames and then multiplied by the channels, so the buffer holds
    // interleaved samples at one level.
    return AudioClip::Create("dc", std::vector<float>(size_t(seconds * rate) * size_t(channels), level), channels,
                             rate);
}

// A mono sine that starts at phase 0, so its first sample is 0.
std::shared_ptr<AudioClip> Sine(double seconds, double hz, float amplitude, int rate = 48000) {
    std::vector<float> s(size_t(seconds * rate));
    for (size_t i = 0; i < s.size(); ++i) s[i] = amplitude * float(std::sin(2 * M_PI * hz * double(i) / rate));
    return AudioClip::Create("sine", std::move(s), 1, rate);
}

// Gives each test an engine with a recording audio module, and helpers that place sources and a
// listener, step the clock and look at the mix. The capture starts once, in the constructor, so
// times taken from Now can be used as windows on Heard.
class AudioOutputTest : public test::EngineTest {
protected:
    AudioOutputTest() {
        assets::ClearCache();  // mixers are shared assets: each test starts from the file
        audio = engine_->AddModule(std::make_unique<AudioModule>());
        // Leaves room for the steps of 0.25 s that the unscaled clock test takes.
        engine_->clock().maximumDeltaTime = 1.0f;
        audio->StartCapture();
    }
    ~AudioOutputTest() override { assets::ClearCache(); }

    // Makes a source without starting it, so a test can set pitch, blend or group before it calls
    // Play.
    AudioSource* Source(const std::shared_ptr<AudioClip>& clip, Vec3 at = {0, 0, 0}) {
        GameObject* go = CreateGameObject("Speaker");
        go->transform().SetPosition(at);
        auto* s = go->AddComponent<AudioSource>();
        s->clip = clip;
        return s;
    }
    // The yaw is in degrees about the vertical axis; 180 turns the listener round.
    GameObject* Listener(Vec3 at = {0, 0, 0}, float yaw = 0) {
        GameObject* go = CreateGameObject("Camera");
        go->SetTag("MainCamera");
        go->transform().SetPosition(at);
        go->transform().SetEulerAngles({0, yaw, 0});
        go->AddComponent<AudioListener>();
        return go;
    }
    test::Heard Heard() const { return {audio->capturedSamples(), audio->sampleRate()}; }
    // Seconds mixed so far, taken from the length of the capture and not from the engine clock.
    double Now() const { return Heard().seconds(); }
    // Steps whole frames until at least `seconds` more have been mixed.
    void Run(double seconds) { Step(kOutputFrame, int(std::ceil(seconds / kOutputFrame - 1e-9))); }

    AudioModule* audio = nullptr;
};

// ---- groups and snapshots

class SnapshotTransitionTest : public AudioOutputTest, public ::testing::WithParamInterface<double> {};

// Moves a playing source's group to the Pause snapshot over a given time and checks the level
// before, half-way, just before the end and after it.
TEST_P(SnapshotTransitionTest, TheMusicReachesThePauseLevelWhenTheTransitionEnds) {
    const double seconds = GetParam();
    auto mixer = LoadAsset<AudioMixer>("audio/master.mixer.json");
    // Longer than the longest run, and looping, so a change in level can only come from the mixer.
    AudioSource* music = Source(Dc(20));
    music->loop = true;
    music->outputAudioMixerGroup = mixer->FindGroup("Music");
    music->Play();
    Run(0.2);
    // The level before the transition is the reference that the decibel figures below are measured
    // from.
    EXPECT_NEAR(Heard().Rms(0, Now() - 0.1, Now()), 0.5, 1e-4);

    const double t0 = Now();
    mixer->FindSnapshot("Pause").TransitionTo(float(seconds));
    Run(seconds + 0.3);
    // 15 dB down is a factor of about 0.178, so 0.5 falls to about 0.089.
    const double pauseLevel = 0.5 * std::pow(10.0, -15.0 / 20);
    const test::Heard h = Heard();
    // The window opens one frame after the end, which gives the transition of 0 s a single frame
    // to take effect.
    EXPECT_NEAR(h.Rms(0, t0 + seconds + kOutputFrame, t0 + seconds + 0.2), pauseLevel, 1e-3);
    if (seconds > 0) {
        // Half-way the level is half-way in decibels; just before the end it is not there yet.
        EXPECT_NEAR(20 * std::log10(h.Rms(0, t0 + seconds / 2 - kOutputFrame, t0 + seconds / 2 + kOutputFrame) / 0.5), -7.5, 0.6);
        // Over 2 s, 120 frames, about 2.5 frames are left in this window. That is 15 * 2.5 / 120,
        // or 0.31 dB, a factor of 1.037 above the final level and so more than the 1.02 asked for.
        EXPECT_GT(h.Rms(0, t0 + seconds - 3 * kOutputFrame, t0 + seconds - 2 * kOutputFrame), pauseLevel * 1.02);
    }
}

// A duration of 0 tests the immediate switch, and it skips the half-way checks.
INSTANTIATE_TEST_SUITE_P(Durations, SnapshotTransitionTest, ::testing::Values(0.0, 0.5, 2.0));

struct GroupCase {
    const char* name;
    const char* group;      // the source's group
    const char* parameter;  // the exposed volume set
    float dB;
    double gain;  // heard
};

class ExposedVolumeTest : public AudioOutputTest, public ::testing::WithParamInterface<GroupCase> {};

// Sets one exposed volume and listens to a source in one group, which may or may not be governed
// by it.
TEST_P(ExposedVolumeTest, TheVolumeOptionsScaleTheirGroups) {
    const GroupCase& c = GetParam();
    auto mixer = LoadAsset<AudioMixer>("audio/master.mixer.json");
    AudioSource* s = Source(Dc(5));
    s->outputAudioMixerGroup = mixer->FindGroup(c.group);
    ASSERT_TRUE(s->outputAudioMixerGroup) << c.group;
    s->Play();
    // Set after Play, so the new volume has to reach a voice that is already playing. A false
    // result would mean that the mixer did not accept the parameter.
    ASSERT_TRUE(mixer->SetFloat(c.parameter, c.dB));
    Run(0.3);
    // Listens on the right side, where a mono clip without position is as loud as on the left.
    EXPECT_NEAR(Heard().Rms(1, Now() - 0.1, Now()), 0.5 * c.gain, 1e-4);
}

// -6.0206 dB is a gain of 0.5, so 0.5 is heard as 0.25. Minus infinity must give exact silence and
// not an invalid number. The other rows show that Ambience follows FXVolume while Music and FX do
// not affect each other.
INSTANTIATE_TEST_SUITE_P(Groups, ExposedVolumeTest,
                         ::testing::Values(GroupCase{"MusicHalved", "Music", "MusicVolume", -6.0206f, 0.5},
                                           GroupCase{"MusicSilentSlider", "Music", "MusicVolume", -INFINITY, 0.0},
                                           GroupCase{"EffectsUntouchedByMusic", "FX", "MusicVolume", -20, 1.0},
                                           GroupCase{"AmbienceFollowsEffects", "Ambience", "FXVolume", -6.0206f, 0.5},
                                           GroupCase{"MusicUntouchedByEffects", "Music", "FXVolume", -20, 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- position

struct SpatialCase {
    const char* name;
    // 0 plays the clip flat, 1 places it fully in space, and values between mix the two gains.
    float blend;
    Vec3 source;
    double left, right;  // gains heard on each side
    AudioRolloffMode mode = AudioRolloffMode::Logarithmic;
    float minDistance = 1, maxDistance = 500;
    Vec3 listener{0, 0, 0};
    float listenerYaw = 0;
};

class SpatialTest : public AudioOutputTest, public ::testing::WithParamInterface<SpatialCase> {};

// Puts a constant level at a position and compares both sides with the expected gains once the mix
// has settled.
TEST_P(SpatialTest, LevelsOnEachSide) {
    const SpatialCase& c = GetParam();
    Listener(c.listener, c.listenerYaw);
    AudioSource* s = Source(Dc(5), c.source);
    s->spatialBlend = c.blend;
    s->rolloffMode = c.mode;
    s->minDistance = c.minDistance;
    s->maxDistance = c.maxDistance;
    s->Play();
    Run(0.2);
    const test::Heard h = Heard();
    // Only the last 0.1 s is measured, which leaves the first 0.1 s out of the result.
    EXPECT_NEAR(h.Rms(0, Now() - 0.1, Now()), 0.5 * c.left, 1e-4);
    EXPECT_NEAR(h.Rms(1, Now() - 0.1, Now()), 0.5 * c.right, 1e-4);
}

// Panning keeps the power: straight ahead both sides have gain 1, and 1 + 1 equals the square of
// √2, the gain of one side when the sound is fully to that side.
const double kRoot2 = std::sqrt(2.0);
// Logarithmic gain is minDistance over distance: 1/4 at 4, and held at 1/500 from 500 on. Linear
// gain falls from 1 at minDistance to 0 at maxDistance: (11 - 6) / (11 - 1) = 0.5. Half blend at
// distance 4 gives 0.5 * 1 + 0.5 * 0.25 = 0.625.
INSTANTIATE_TEST_SUITE_P(
    Positions, SpatialTest,
    ::testing::Values(SpatialCase{"StereoIgnoresDistance", 0, {30, 0, 50}, 1, 1},
                      SpatialCase{"AheadWithinMinDistance", 1, {0, 0, 1}, 1, 1},
                      SpatialCase{"AheadFourTimesFurther", 1, {0, 0, 4}, 0.25, 0.25},
                      SpatialCase{"BeyondMaxDistanceHolds", 1, {0, 0, 2000}, 1.0 / 500, 1.0 / 500},
                      SpatialCase{"HardRight", 1, {3, 0, 0}, 0, kRoot2 / 3},
                      SpatialCase{"HardLeft", 1, {-2, 0, 0}, kRoot2 / 2, 0},
                      SpatialCase{"HalfBlend", 0.5f, {0, 0, 4}, 0.625, 0.625},
                      SpatialCase{"LinearHalfway", 1, {0, 0, 6}, 0.5, 0.5, AudioRolloffMode::Linear, 1, 11},
                      SpatialCase{"LinearSilentPastMax", 1, {0, 0, 12}, 0, 0, AudioRolloffMode::Linear, 1, 11},
                      // Turned round, the listener hears a source at lower x on its right.
                      SpatialCase{"RelativeToTheListener",
                                  1,
                                  {7, 0, 0},
                                  0,
                                  kRoot2 / 3,
                                  AudioRolloffMode::Logarithmic,
                                  1,
                                  500,
                                  {10, 0, 0},
                                  180}),
    [](const auto& info) { return std::string(info.param.name); });

// Carries a source past the listener from left to right in 30 steps and looks for clicks in the
// captured samples.
TEST_F(AudioOutputTest, AMovingSourceGlidesWithoutJumps) {
    Listener();
    AudioSource* s = Source(Dc(5), {-5, 0, 1});
    s->spatialBlend = 1;
    s->Play();
    Run(0.1);
    const double t0 = Now();
    for (int i = 0; i < 30; ++i) {
        // A third of a unit per frame, from x = -5 to about 4.67, which is far enough for the
        // gains to change clearly at each step.
        s->transform().SetPosition({-5 + float(i) / 3, 0, 1});
        Step(kOutputFrame);
    }
    // Gains ramp across each block: neighbouring samples differ by a sliver, never by a step.
    const std::vector<float>& s2 = audio->capturedSamples();
    double worst = 0;
    // The samples are interleaved, so i - 2 is the previous sample on the same side. Starting 2
    // past t0 keeps the first comparison inside the moving part.
    for (size_t i = size_t(t0 * 48000) * 2 + 2; i < s2.size(); ++i)
        worst = std::max(worst, double(std::fabs(s2[i] - s2[i - 2])));
    // The limit leaves room for a ramp but not for a jump: a change of 0.5 spread over the 800
    // sample frames of a step is about 0.0006 for each.
    EXPECT_LT(worst, 1e-3);
    EXPECT_GT(Heard().Rms(1, Now() - kOutputFrame, Now()), Heard().Rms(0, Now() - kOutputFrame, Now()));  // now on the right
}

// ---- pitch, time and voices

struct PitchCase {
    const char* name;
    float pitch;
    int clipRate;
    // One second divided by the pitch; the clip's own sample rate must not alter it.
    double heardSeconds;
};

class PitchTest : public AudioOutputTest, public ::testing::WithParamInterface<PitchCase> {};

// Measures how long a one-second clip sounds at a pitch, from its first to its last audible
// sample.
TEST_P(PitchTest, AOneSecondClipLastsOneSecondOverThePitch) {
    const PitchCase& c = GetParam();
    AudioSource* s = Source(Dc(1.0, 0.5f, c.clipRate));
    s->pitch = c.pitch;
    // Some silence first, so the start of the sound can be told from the start of the capture.
    Run(0.1);
    const double t0 = Now();
    s->Play();
    Run(c.heardSeconds / 2);
    EXPECT_TRUE(s->isPlaying());
    // The time is a place in the clip, so it moves pitch times as fast as the output: 0.5 s at
    // pitch 2 after 0.25 s.
    EXPECT_NEAR(s->time(), (Now() - t0) * c.pitch, 1e-3);
    Run(c.heardSeconds / 2 + 0.2);
    EXPECT_FALSE(s->isPlaying());
    const test::Heard h = Heard();
    EXPECT_NEAR(h.FirstSound() - t0, 0, 1e-4);
    // The margin of 0.2 ms is about ten sample frames at 48000 Hz, so the end has to fall almost
    // exactly where the clip ends.
    EXPECT_NEAR(h.LastSound() - t0, c.heardSeconds, 2e-4);
}

INSTANTIATE_TEST_SUITE_P(Rates, PitchTest,
                         ::testing::Values(PitchCase{"Unchanged", 1, 48000, 1.0}, PitchCase{"OctaveUp", 2, 48000, 0.5},
                                           PitchCase{"OctaveDown", 0.5f, 48000, 2.0},
                                           PitchCase{"LowRateClip", 1, 22050, 1.0},
                                           PitchCase{"OctaveUpFromCd", 2, 44100, 0.5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioOutputTest, AVoiceThatEndsFreesItsSlot) {
    auto shortClip = Dc(0.2);
    AudioSource* once = Source(shortClip);
    AudioSource* looping = Source(shortClip);
    looping->loop = true;
    once->Play();
    once->PlayOneShot(shortClip, 0.5f);
    looping->Play();
    // A one-shot takes a voice of its own beside the source's main voice, so two sources use
    // three.
    EXPECT_EQ(audio->activeVoiceCount(), 3);
    Run(0.4);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(looping->isPlaying());
    EXPECT_EQ(audio->activeVoiceCount(), 1);
    // The voice started with the capture, so Now is its age. After 0.4 s it has made two whole
    // rounds of 0.2 s.
    EXPECT_NEAR(looping->time(), std::fmod(Now(), 0.2), 1e-3);  // it went round
    looping->Stop();
    // Stop frees the voice at once, with no step in between.
    EXPECT_EQ(audio->activeVoiceCount(), 0);
    EXPECT_FALSE(looping->isPlaying());
    Run(0.1);
    EXPECT_EQ(Heard().Peak(Now() - 0.1), 0);
}

// Covers both ways for a source to go away, with a main voice on one and a one-shot on the other.
TEST_F(AudioOutputTest, AGoneOrDisabledSourceFallsSilent) {
    AudioSource* a = Source(Dc(5));
    AudioSource* b = Source(Dc(5));
    a->Play();
    b->PlayOneShot(b->clip);
    Run(0.1);
    EXPECT_EQ(audio->activeVoiceCount(), 2);
    Destroy(&a->gameObject());
    b->gameObject().SetActive(false);
    Run(0.2);
    EXPECT_EQ(audio->activeVoiceCount(), 0);
    // Listens to the second half of the 0.2 s run, after the voices have had time to go.
    EXPECT_EQ(Heard().Peak(Now() - 0.1), 0);
    b->Play();  // an inactive source does not play
    EXPECT_FALSE(b->isPlaying());
    EXPECT_EQ(audio->activeVoiceCount(), 0);
}

// Starts five voices more than there are slots. The extra ones are dropped, and the log gets one
// warning and not five.
TEST_F(AudioOutputTest, AFullTableDropsTheRestWithOneWarning) {
    test::LogCapture log;
    AudioSource* s = Source(Dc(0.1, 0.001f));
    // No step is taken inside the loop, so none of the voices can end and free a slot early.
    for (int i = 0; i < kMaxVoices + 5; ++i) s->PlayOneShot(s->clip);
    EXPECT_EQ(audio->activeVoiceCount(), kMaxVoices);
    EXPECT_EQ(log.CountAt(LogLevel::Warning), 1);
    Run(0.2);
    EXPECT_EQ(audio->activeVoiceCount(), 0);
    // Once the voices have ended, the slots can be used again.
    s->Play();
    EXPECT_TRUE(s->isPlaying());
}

// Follows one source through pause, resume, a jump and its natural end.
TEST_F(AudioOutputTest, PauseHoldsThePlaceAndSetTimeJumps) {
    AudioSource* s = Source(Dc(1.0));
    const double t0 = Now();
    s->Play();
    Run(0.3);
    s->Pause();
    const float held = s->time();
    Run(0.5);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), held);
    // Looks at the last 0.45 s of the 0.5 s pause, leaving a moment after Pause out.
    EXPECT_EQ(Heard().Peak(Now() - 0.45), 0);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    Run(0.2);
    s->SetTime(0.9f);  // 0.1 s of the clip left
    const double jumped = Now();
    Run(0.4);
    const test::Heard h = Heard();
    EXPECT_NEAR(h.FirstSound() - t0, 0, 1e-4);
    // From 0.9 s the clip of 1 s has 0.1 s left, so the sound must end that long after the jump
    // even though about 0.5 s had been played before it.
    EXPECT_NEAR(h.LastSound() - jumped, 0.1, 2e-3);
    EXPECT_FALSE(s->isPlaying());
    // A source that has run out goes back to the start, unlike a paused one, which holds its
    // place.
    EXPECT_FLOAT_EQ(s->time(), 0);
}

// Sums 64 full-scale sines, far more than the output can hold, and checks that the limiter bounds
// the peak without muting the mix.
TEST_F(AudioOutputTest, SixtyFourLoudVoicesNeverClip) {
    Listener();
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 64; ++i) {
        // The pitches run from 110 to 551 Hz, so the waves do not line up and the sum keeps
        // changing. The sources are spread from x = -4 to 3.
        AudioSource* s = Source(Sine(1.0, 110.0 + 7 * i, 1.0f), {float(i % 8) - 4, 0, 1});
        // Half the voices are placed in space and half are flat, so both kinds reach the limiter
        // together.
        s->spatialBlend = i % 2 ? 1.0f : 0.0f;
        s->Play();
        sources.push_back(s);
    }
    Run(0.5);
    test::Heard h = Heard();
    EXPECT_TRUE(h.AllFinite());
    EXPECT_LE(h.Peak(), 0.9701);
    EXPECT_GT(h.Rms(0, 0.1, 0.5), 0.2);  // limited, not silenced
    for (AudioSource* s : sources) s->Stop();
    // The limiter lets go again: a quiet sound afterwards comes through at its own level.
    Source(Dc(2.0, 0.25f))->Play();
    Run(1.0);
    // Measured over the last 0.2 s of a 1 s run, which gives the limiter 0.8 s to return to full
    // gain.
    EXPECT_NEAR(Heard().Rms(0, Now() - 0.2, Now()), 0.25, 1e-3);
}

TEST_F(AudioOutputTest, TheMixFollowsTheUnscaledClockAndKeepsPlayingWhilePaused) {
    AudioSource* s = Source(Dc(5));
    s->Play();
    // With the time scale at 0 game time stands still, yet the 60 steps must still mix one second.
    Time::SetTimeScale(0);
    Step(kOutputFrame, 60);
    Time::SetTimeScale(1);
    Step(0.25, 2);
    // 60 steps of 800 sample frames, then two steps of 0.25 s with 12000 each.
    EXPECT_EQ(Heard().frames(), 48000 + 24000);
    EXPECT_NEAR(Heard().Rms(0, 0, Heard().seconds()), 0.5, 1e-4);
    // The source has moved on 1.5 s, the second with the time scale at 0 included.
    EXPECT_NEAR(s->time(), 1.5, 1e-4);
}

// ---- no sound device

struct DriverCase {
    const char* name;
    const char* driver;
    // How many warnings are expected from starting the module; playing afterwards must add none.
    int warnings;
};

// Built on the plain engine fixture, because the module has to be created inside the test, after
// the driver variable is set.
class NoDeviceTest : public test::EngineTest, public ::testing::WithParamInterface<DriverCase> {};

TEST_P(NoDeviceTest, TheRunIsMixedAnywayWithAtMostOneWarning) {
    const DriverCase& c = GetParam();
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may change the storage that getenv pointed to.
    const std::string saved = before ? before : "";
    // Has to be set before the module is added, since that is when the driver is chosen.
    setenv("SDL_AUDIODRIVER", c.driver, 1);
    test::LogCapture log;
    AudioModule* audio = engine_->AddModule(std::make_unique<AudioModule>(AudioModule::Options{true, 48000}));
    // Put back right after the module has started, so the rest of the process sees the variable as
    // it was, or unset if it was not set.
    if (before)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    // Even the dummy driver, which starts without trouble, is expected to count as no device.
    EXPECT_FALSE(audio->hasDevice());
    EXPECT_EQ(log.CountAt(LogLevel::Warning), c.warnings);
    if (c.warnings) {
        EXPECT_NE(log.lines.back().text.find("No sound device"), std::string::npos);
    }

    audio->StartCapture();
    auto* s = CreateGameObject("Speaker")->AddComponent<AudioSource>();
    s->clip = Dc(1);
    s->Play();
    Step(kOutputFrame, 12);
    const test::Heard h(audio->capturedSamples(), audio->sampleRate());
    // Twelve steps of 800 sample frames are 9600, exactly 0.2 s, so the stepped clock drives the
    // mix when no device does.
    EXPECT_NEAR(h.seconds(), 0.2, 1e-9);
    EXPECT_NEAR(h.Rms(0, 0, 0.2), 0.5, 1e-4);
    EXPECT_EQ(log.CountAt(LogLevel::Warning), c.warnings);
}

// The dummy driver must be accepted without a word, while a driver name that does not exist gives
// one warning.
INSTANTIATE_TEST_SUITE_P(Drivers, NoDeviceTest,
                         ::testing::Values(DriverCase{"Dummy", "dummy", 0}, DriverCase{"Missing", "no-such-driver", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
