// The audio mixer: the master mixer file, snapshot transitions on real time, exposed parameters, broken
// files and the scene-field forms.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/audio_module.h"
#include "engine/audio/mixer.h"
#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_file.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

using namespace engine;

namespace {

// Drives the audio mixer through its asset file, its snapshot and group handles, and scene fields
// that refer to them. The fixture loads the master mixer through the asset cache, and Step moves
// the running transitions on, so tests start a transition, step, and read the mix back. Other
// tests parse small mixers from text or feed in broken ones and compare the errors. Because a
// cached mixer keeps its state and is shared, the cache is cleared around each test.
class MixerHolder : public Behaviour {
public:
    std::shared_ptr<AudioMixer> masterMixer;
    AudioMixerSnapshot NormalSnapshot, PauseSnapshot;
    AudioMixerGroup output;
    // The scene text further down uses these field names as its JSON keys, so renaming a member
    // means changing that text too.
    static void Describe(TypeBuilder<MixerHolder>& t) {
        ENGINE_FIELD(t, masterMixer);
        ENGINE_FIELD(t, NormalSnapshot);
        ENGINE_FIELD(t, PauseSnapshot);
        ENGINE_FIELD(t, output);
    }
};

class MixerTest : public test::EngineTest {
protected:
    MixerTest() {
        assets::ClearCache();  // mixers are shared assets: start each test from the file
        engine_->AddModule(std::make_unique<AudioModule>());
        // The transition tests step by up to 0.75 seconds in one frame, so the limit on a frame's
        // time has to lie above that.
        engine_->clock().maximumDeltaTime = 1.0f;
        mixer = LoadAsset<AudioMixer>("audio/master.mixer.json");
    }
    ~MixerTest() override { assets::ClearCache(); }
    // MusicMix is not exposed and GetFloat refuses it, so it is read with ParameterValue, which
    // does not need exposure.
    float MusicMix() const { return mixer->ParameterValue("MusicMix"); }
    float Exposed(const char* name) const {
        // NaN equals nothing, so if GetFloat leaves the value unset the caller's comparison fails
        // as well.
        float v = NAN;
        EXPECT_TRUE(mixer->GetFloat(name, v)) << name;
        return v;
    }

    std::shared_ptr<AudioMixer> mixer;
    // Members are built before the constructor's body runs, so a warning from loading the master
    // mixer is captured too and would upset the tests that count lines.
    test::LogCapture log{LogLevel::Warning};
    // The warnings and errors logged since the test began.
    std::vector<std::string> logged() const { return log.Texts(); }
};

TEST_F(MixerTest, TheMasterMixerHasWhatTheGameManagerUses) {
    ASSERT_NE(mixer, nullptr);
    EXPECT_FLOAT_EQ(Exposed("MusicVolume"), 0);
    EXPECT_FLOAT_EQ(Exposed("FXVolume"), 0);
    AudioMixerSnapshot normal = mixer->FindSnapshot("Normal"), pause = mixer->FindSnapshot("Pause");
    ASSERT_TRUE(normal);
    ASSERT_TRUE(pause);
    // Snapshot names are matched with their case.
    EXPECT_FALSE(mixer->FindSnapshot("normal"));
    AudioMixerGroup music = mixer->FindGroup("Music"), fx = mixer->FindGroup("FX");
    ASSERT_TRUE(music && fx && mixer->FindGroup("Master"));
    EXPECT_EQ(mixer->groupName(mixer->groupParent(music.index())), "Master");
    EXPECT_EQ(mixer->targetSnapshot(), normal.index());
    EXPECT_FLOAT_EQ(music.gain(), 1);

    pause.TransitionTo(0);
    // The snapshot puts MusicMix at -15 dB, a gain of about 0.18, well under the 0.5 asked for
    // here.
    EXPECT_LT(music.gain(), 0.5f);   // the pause lowers the music...
    EXPECT_FLOAT_EQ(fx.gain(), 1);   // ...and leaves the effects alone
    // The pause works through MusicMix, a parameter apart from MusicVolume, so the exposed volume
    // keeps its value through a pause.
    EXPECT_FLOAT_EQ(Exposed("MusicVolume"), 0);
}

TEST_F(MixerTest, TransitionsRunOnRealTimeAndEndOnTheSnapshot) {
    AudioMixerSnapshot pause = mixer->FindSnapshot("Pause");
    const float target = -15;
    Time::SetTimeScale(0);  // paused game: the mixer still moves
    pause.TransitionTo(2);
    EXPECT_TRUE(mixer->isTransitioning());
    EXPECT_FLOAT_EQ(MusicMix(), 0);
    Step(0.5);
    // The mix moves linearly in decibels: 0.5 of 2 seconds is a quarter of the way, -3.75.
    EXPECT_FLOAT_EQ(MusicMix(), target * 0.25f);
    Step(0.5);
    EXPECT_FLOAT_EQ(MusicMix(), target * 0.5f);
    // A new transition starts from where the mix stands.
    mixer->FindSnapshot("Normal").TransitionTo(1);
    // This transition runs from -7.5 to 0 in one second, so half a second leaves -3.75, again a
    // quarter of the target.
    Step(0.5);
    EXPECT_FLOAT_EQ(MusicMix(), target * 0.25f);
    // The total is now 1.25 seconds for a one-second transition; the mix must stop at the
    // snapshot's value and not run past it.
    Step(0.75);
    EXPECT_FLOAT_EQ(MusicMix(), 0);
    EXPECT_FALSE(mixer->isTransitioning());
    // Zero seconds: at once, without waiting for a frame.
    pause.TransitionTo(0);
    EXPECT_FLOAT_EQ(MusicMix(), target);
    EXPECT_FALSE(mixer->isTransitioning());
}

TEST_F(MixerTest, ATransitionStartedDuringAFrameBeginsOnTheNext) {
    class Pauser : public Behaviour {
    public:
        AudioMixerSnapshot snapshot;
        bool done = false;
        void Update() override {
            // The flag keeps this to one call; a call in each Update would start a new transition
            // every frame.
            if (!done) snapshot.TransitionTo(1);
            done = true;
        }
    };
    auto* p = CreateGameObject("p")->AddComponent<Pauser>();
    p->snapshot = mixer->FindSnapshot("Pause");
    Step(0.5);
    // The frame in which the transition was started does not count towards it. The next half
    // second is the first that does, which gives half of -15.
    EXPECT_FLOAT_EQ(MusicMix(), 0);
    Step(0.5);
    EXPECT_FLOAT_EQ(MusicMix(), -7.5f);
}

TEST_F(MixerTest, SetFloatHoldsAnExposedParameterUntilCleared) {
    // A mixer made for this test: MusicVolume is exposed and drives the gain of Music, while
    // Cutoff has no group and a range of its own. Snapshot B sets both, so a held parameter and a
    // free one can be compared.
    const char* text = R"({
      "groups": [{"name": "Master"}, {"name": "Music", "parent": "Master"}],
      "parameters": [{"name": "MusicVolume", "group": "Music", "default": 0, "exposed": true},
                     {"name": "Cutoff", "default": 5000, "min": 10, "max": 22000}],
      "snapshots": [{"name": "A"}, {"name": "B", "values": {"MusicVolume": -40, "Cutoff": 500}}]})";
    auto m = AudioMixer::Parse(text, "test.mixer.json");
    ASSERT_NE(m, nullptr);
    int music = m->FindGroup("Music").index();
    // Turns a linear volume into decibels: 0.5 becomes about -6.02, and the group's gain must come
    // back as 0.5.
    ASSERT_TRUE(m->SetFloat("MusicVolume", 20 * std::log10(0.5f)));
    EXPECT_NEAR(m->GroupGain(music), 0.5f, 1e-5f);
    m->FindSnapshot("B").TransitionTo(0);
    float v = 0;
    ASSERT_TRUE(m->GetFloat("MusicVolume", v));
    EXPECT_NEAR(v, -6.0206f, 1e-3f);          // the snapshot does not move it
    EXPECT_FLOAT_EQ(m->ParameterValue("Cutoff"), 500);  // but moves what is not held
    // Clearing drops the held value and the parameter goes at once to what the current snapshot
    // gives it, here -40 from B.
    ASSERT_TRUE(m->ClearFloat("MusicVolume"));
    m->GetFloat("MusicVolume", v);
    EXPECT_FLOAT_EQ(v, -40);                   // back with the snapshot

    // A silent slider (volume 0) gives minus infinity: that is the bottom of the range, silence.
    EXPECT_TRUE(m->SetFloat("MusicVolume", 20 * std::log10(0.0f)));
    m->GetFloat("MusicVolume", v);
    EXPECT_FLOAT_EQ(v, kSilenceDb);
    // At the bottom of the range the gain is zero itself, where the plain decibel formula would
    // leave a small remainder, 0.0001 at -80 dB.
    EXPECT_FLOAT_EQ(m->GroupGain(music), 0);
    // A value above the range is accepted and limited to the top, 20, so the call still returns
    // true.
    EXPECT_TRUE(m->SetFloat("MusicVolume", 100));
    m->GetFloat("MusicVolume", v);
    EXPECT_FLOAT_EQ(v, 20);
}

TEST_F(MixerTest, OnlyExposedParametersTakeSetFloatAndNumbersOnly) {
    EXPECT_FALSE(mixer->SetFloat("MusicMix", -3));
    EXPECT_FALSE(mixer->SetFloat("Nothing", -3));
    // NaN is refused even for an exposed parameter, as it cannot be limited to a range the way
    // minus infinity is.
    EXPECT_FALSE(mixer->SetFloat("MusicVolume", NAN));
    float v = 1;
    EXPECT_FALSE(mixer->GetFloat("MusicMix", v));
    EXPECT_FALSE(mixer->ClearFloat("Nothing"));
    EXPECT_FLOAT_EQ(MusicMix(), 0);
    EXPECT_FLOAT_EQ(Exposed("MusicVolume"), 0);
    // Five calls are refused above but just three lines are logged, the first of them for setting
    // MusicMix.
    ASSERT_EQ(logged().size(), 3u);
    EXPECT_NE(logged()[0].find("no exposed parameter \"MusicMix\""), std::string::npos) << logged()[0];
}

// One broken mixer file; the name becomes the end of the test's name, so it has to be unique and
// made of letters, digits or underscores.
struct BrokenCase {
    const char* name;
    const char* text;
    const char* problem;  // part of the error line
};

class BrokenMixer : public MixerTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenMixer, IsRefusedWithTheFileAndTheProblemNamed) {
    const BrokenCase& c = GetParam();
    std::string error;
    EXPECT_EQ(AudioMixer::Parse(c.text, "audio/broken.mixer.json", &error), nullptr);
    EXPECT_NE(error.find("audio/broken.mixer.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    // The text handed back through the error argument and the single logged line are the same, so
    // a caller that passes the argument need not log it again.
    ASSERT_EQ(logged().size(), 1u);
    EXPECT_EQ(logged()[0], error);
}

// Valid parts shared by the cases below, joined to their neighbours as adjacent string literals.
// Keeping the rest of a file valid means the one mistake in it is what gets reported.
#define GROUPS R"("groups": [{"name": "Master"}, {"name": "Music", "parent": "Master"}])"
#define SNAPS R"("snapshots": [{"name": "Normal"}])"
// Order and range both matter in these files. ParentAfter lists FX before its parent Music and is
// refused although Music does exist. A parameter in a group that gives no limits gets -80 to 20,
// so a default of 30 or a snapshot value of -200 is an error, where SetFloat would limit it.
INSTANTIATE_TEST_SUITE_P(
    All, BrokenMixer,
    ::testing::Values(
        BrokenCase{"NotJson", R"({"groups": [)", "not valid JSON"},
        BrokenCase{"NumberOverflow", "{" GROUPS R"(, "parameters": [{"name": "V", "group": "Music", "default": 1e400}], )" SNAPS "}",
                   "number overflow"},
        BrokenCase{"NoGroups", R"({"groups": [], )" SNAPS "}", "at least one group"},
        BrokenCase{"UnknownKey", "{" GROUPS ", " SNAPS R"(, "paramaters": []})", "unknown key \"paramaters\""},
        BrokenCase{"ParentAfter", R"({"groups": [{"name": "Master"}, {"name": "FX", "parent": "Music"}, {"name": "Music", "parent": "Master"}], )" SNAPS "}",
                   "parent \"Music\", which is not a group defined before it"},
        BrokenCase{"SecondRoot", R"({"groups": [{"name": "Master"}, {"name": "Other"}], )" SNAPS "}", "group \"Other\" needs a \"parent\""},
        BrokenCase{"DuplicateParameter", "{" GROUPS R"(, "parameters": [{"name": "V", "group": "Music"}, {"name": "V"}], )" SNAPS "}",
                   "parameter \"V\" is defined twice"},
        BrokenCase{"UnknownGroup", "{" GROUPS R"(, "parameters": [{"name": "V", "group": "Voices"}], )" SNAPS "}",
                   "\"group\" must name one of the groups"},
        BrokenCase{"DefaultOutOfRange", "{" GROUPS R"(, "parameters": [{"name": "V", "group": "Music", "default": 30}], )" SNAPS "}",
                   "the default 30 must lie in its range -80..20"},
        BrokenCase{"NoSnapshots", "{" GROUPS "}", "at least one snapshot"},
        BrokenCase{"SnapshotUnknownParameter", "{" GROUPS R"(, "snapshots": [{"name": "Pause", "values": {"Volume": -10}}]})",
                   "snapshot \"Pause\" sets the unknown parameter \"Volume\""},
        BrokenCase{"SnapshotValueNotANumber",
                   "{" GROUPS R"(, "parameters": [{"name": "V", "group": "Music"}], "snapshots": [{"name": "P", "values": {"V": "loud"}}]})",
                   "the value of \"V\" must be a number"},
        BrokenCase{"SnapshotValueOutOfRange",
                   "{" GROUPS R"(, "parameters": [{"name": "V", "group": "Music"}], "snapshots": [{"name": "P", "values": {"V": -200}}]})",
                   "outside its range"},
        BrokenCase{"UnknownStart", "{" GROUPS ", " SNAPS R"(, "startSnapshot": "Pause"})", "\"startSnapshot\" must name one of the snapshots"}),
    [](const auto& info) { return std::string(info.param.name); });
#undef GROUPS
#undef SNAPS

TEST_F(MixerTest, AMissingFileIsAnErrorAndNoMixer) {
    EXPECT_EQ(LoadAsset<AudioMixer>("audio/none.mixer.json"), nullptr);
    // A missing file gives one line naming the path, and a null pointer for the caller to check.
    ASSERT_EQ(logged().size(), 1u);
    EXPECT_NE(logged()[0].find("audio/none.mixer.json"), std::string::npos) << logged()[0];
}

TEST_F(MixerTest, SceneFilesHoldMixersSnapshotsAndGroups) {
    // The type must be registered before the scene text is read, since the text names it as a
    // string.
    ENGINE_REGISTER(MixerHolder);
    // A mixer field is just the asset's path; a snapshot or group field is an object with the
    // mixer's path and a name inside that mixer.
    LoadSceneText("Mix", R"({"objects": [{"name": "Manager", "components": [{"type": "MixerHolder",
        "masterMixer": "audio/master.mixer.json",
        "NormalSnapshot": {"mixer": "audio/master.mixer.json", "snapshot": "Normal"},
        "PauseSnapshot": {"mixer": "audio/master.mixer.json", "snapshot": "Pause"},
        "output": {"mixer": "audio/master.mixer.json", "group": "Music"}}]}]})");
    GameObject* go = Find("Manager");
    ASSERT_NE(go, nullptr);
    auto* h = go->GetComponent<MixerHolder>();
    EXPECT_EQ(h->masterMixer, mixer);  // the cached asset: one mixer for everyone
    EXPECT_EQ(h->PauseSnapshot.name(), "Pause");
    EXPECT_EQ(h->PauseSnapshot.audioMixer(), mixer.get());
    EXPECT_EQ(h->output.name(), "Music");
    // The handle from the scene acts on the same mixer the fixture holds, so the change shows in
    // MusicMix.
    h->PauseSnapshot.TransitionTo(0);
    EXPECT_FLOAT_EQ(MusicMix(), -15);

    // Cloning keeps the references.
    GameObject* copy = Instantiate(*go);
    EXPECT_EQ(copy->GetComponent<MixerHolder>()->NormalSnapshot, h->NormalSnapshot);
}

struct BadFieldCase {
    const char* name;
    const char* field;  // JSON of the "PauseSnapshot" field
    const char* problem;
};

class BadMixerField : public MixerTest, public ::testing::WithParamInterface<BadFieldCase> {};

TEST_P(BadMixerField, IsRefusedNamingTheField) {
    // Check needs the registered type to know that PauseSnapshot is a snapshot field and which
    // form it takes.
    ENGINE_REGISTER(MixerHolder);
    std::string text = std::string(R"({"objects": [{"name": "M", "components": [{"type": "MixerHolder", "PauseSnapshot": )") +
                       GetParam().field + "}]}]}";
    auto problems = scene_file::Check("bad.json", text);
    // One bad field must give one problem, without further errors that follow from it.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("PauseSnapshot"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find(GetParam().problem), std::string::npos) << problems[0];
}

// The three cases fail at different stages: the mixer loads but lacks the name, the mixer itself
// does not load, and the value is a bare name that says nothing about which mixer it belongs to.
INSTANTIATE_TEST_SUITE_P(
    All, BadMixerField,
    ::testing::Values(BadFieldCase{"UnknownSnapshot", R"({"mixer": "audio/master.mixer.json", "snapshot": "Loud"})", "has no snapshot \"Loud\""},
                      BadFieldCase{"MissingMixer", R"({"mixer": "audio/none.mixer.json", "snapshot": "Pause"})", "cannot be loaded"},
                      BadFieldCase{"PlainText", R"("Pause")", "expected {\"mixer\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
