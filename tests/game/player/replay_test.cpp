// A recorded play-through replays to the same transforms bit for bit: the player template walks,
// looks, jumps and runs past loose crates tumbling in a small physics scene while its input and frame times
// are recorded; a fresh engine replaying the file ends with every object where the first one left it.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <unistd.h>

#include "engine/engine.h"
#include "engine/input/input_module.h"
#include "engine/input/scripted_input.h"
#include "engine/register.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_file.h"
#include "game/input/ControllerManager.h"
#include "game/register.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_paths.h"

using namespace engine;

namespace {

// Plays one scripted session in a live engine while recording it, plays the file back in a second
// engine, and compares a hash of all object transforms along with frame count and game time. Play
// does both runs, so they share setup, scene and loop and differ only in where the input and the
// end of the run come from. Duration and Script depend on the frame number alone, which keeps the
// live run free of real time and real devices.
const char* kScene = R"({"objects": [
  {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [60, 1, 60]}]},
  {"name": "Ramp", "position": [0, 0, 9], "rotation": [-15, 0, 0], "components": [{"type": "BoxCollider", "size": [6, 0.5, 8]}]},
  {"name": "Crate0", "position": [0.4, 0.5, 4], "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "mass": 0.5}]},
  {"name": "Crate1", "position": [0.1, 2.5, 4.2], "rotation": [10, 0, 25], "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "mass": 0.8}]},
  {"name": "Crate2", "position": [1.5, 0.5, 6], "rotation": [0, 30, 0], "components": [{"type": "BoxCollider"}, {"type": "Rigidbody"}]},
  {"template": "prefabs/player.json", "name": "Player", "position": [0, 1.1, 0]}
]})";

// Frame durations of an uneven frame rate.
double Duration(int frame) {
    // The seven durations add up to about 0.126 s and then repeat, so the 300 live frames supply
    // about 5.38 s.
    static const double d[] = {1.0 / 60, 1.0 / 50, 1.0 / 75, 0.021, 1.0 / 60, 0.013, 1.0 / 40};
    return d[frame % 7];
}

// Runs before the engine's frame of the same number. Keys stay down between the press and release
// frames: the jump at 90 comes while W and Shift are held. The mouse moves on frames 101 to 139,
// 19 × 7 - 20 × 5 = 33 pixels to the right in all.
void Script(ScriptedInputBackend& in, int f) {
    if (f == 20) in.PressKey(Key::W);
    if (f == 60) in.PressKey(Key::LeftShift);
    if (f == 90) in.PressKey(Key::Space);
    if (f == 93) in.ReleaseKey(Key::Space);
    if (f > 100 && f < 140) in.MoveMouse({f < 120 ? 7.0f : -5.0f, f % 5 == 0 ? 2.0f : -0.5f});
    if (f == 150) in.PressKey(Key::A);
    if (f == 190) in.ReleaseKey(Key::A);
    if (f == 220) in.ReleaseKey(Key::LeftShift);
    if (f == 250) in.ReleaseKey(Key::W);
}

// One FNV-1a step for each of the float's four bytes, lowest first. Working on the bits makes the
// comparison stricter than ==: even 0 and -0 hash differently. The result also depends on the
// order of the values.
uint64_t ReplayMix(uint64_t h, float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    for (int i = 0; i < 4; ++i) {
        h ^= (bits >> (8 * i)) & 0xFF;
        h *= 1099511628211ull;
    }
    return h;
}

struct Outcome {
    // The hash covers every object but only tells that something differs; the two positions below
    // show where.
    uint64_t hash = 14695981039346656037ull;
    Vec3 player{0}, crate{0};
    int frames = 0;
    double time = 0;
};

// One run: scripted input recorded to `record`, or the recording `replay` played back.
Outcome Play(const std::string& record, const std::string& replay, const std::string& dataDir) {
    // The engine is local, so the recording run's engine is gone before the replay run opens the
    // file.
    Outcome out;
    EngineConfig config;
    config.assetsDir = GW_TEST_ASSETS_DIR;
    config.dataDir = dataDir;
    Engine engine(config);
    project::Load(config.assetsDir + "/project.json");
    game::RegisterGameTypes();
    ModuleOptions options;
    options.scriptedInput = true;
    InstallModules(engine, options);
    auto* input = engine.Get<InputModule>();
    if (!record.empty()) {
        // EXPECT rather than ASSERT, since GoogleTest's fatal assertions can only be used in
        // functions returning void.
        EXPECT_TRUE(input->StartRecording(record));
    }
    if (!replay.empty()) {
        EXPECT_TRUE(input->StartReplay(replay));
    }
    CreateGameObject("ControllerManager")->AddComponent<game::ControllerManager>();
    game::ControllerManager::Instance()->ActivateInputs();
    SceneManager::AddSceneSource("ReplayScene", kScene);
    SceneManager::LoadScene("ReplayScene");
    for (int f = 0;; ++f) {
        double dt = Duration(f);
        if (!replay.empty()) {
            // The replay leaves the loop only when the recording has no more frames, so its frame
            // count is a result to compare and not a given. Script is not called here; the input
            // has to come from the file.
            if (!input->NextReplayFrameSeconds(dt)) break;
        } else {
            if (f == 300) break;
            Script(*input->scripted(), f);
        }
        engine.Frame(dt);
        ++out.frames;
    }
    // A std::function because the lambda calls itself for the children. Parents are hashed before
    // children and siblings in list order, so a changed object order alters the hash too.
    std::function<void(GameObject&)> visit = [&](GameObject& go) {
        const Transform& t = go.transform();
        const Vec3 p = t.position();
        const Quat q = t.rotation();
        for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) out.hash = ReplayMix(out.hash, v);
        for (Transform* c : t.children()) visit(c->gameObject());
    };
    // Goes through all loaded scenes, not just ReplayScene.
    for (int i = 0; i < SceneManager::sceneCount(); ++i)
        for (GameObject* go : SceneManager::GetSceneAt(i).rootObjects()) visit(*go);
    out.player = Find("Player")->transform().position();
    out.crate = Find("Crate1")->transform().position();
    out.time = engine.clock().gameTime;
    return out;
}

TEST(ReplayTest, ARecordedPlayThroughReplaysToTheSameTransformsBitForBit) {
    // The process id keeps test processes running at the same time out of each other's files. Each
    // run gets its own data directory, so the second cannot pick up anything saved by the first.
    const std::string base = (std::filesystem::temp_directory_path() / ("gw-replay-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(base + "/a");
    std::filesystem::create_directories(base + "/b");
    const std::string file = base + "/walk.rec";
    Outcome live = Play(file, "", base + "/a");
    // Created after the live run, so it holds only what the replay logs.
    test::LogCapture warnings(LogLevel::Warning);
    Outcome again = Play("", file, base + "/b");
    EXPECT_EQ(again.frames, live.frames);
    EXPECT_EQ(again.time, live.time);
    EXPECT_EQ(again.hash, live.hash);
    EXPECT_EQ(again.player, live.player);
    EXPECT_EQ(again.crate, live.crate);
    // Guards against an empty success: two runs in which nothing moved would also match.
    EXPECT_GT(glm::length(live.player - Vec3(0, 1.1f, 0)), 5.0f);  // the walk went somewhere
    EXPECT_GT(glm::length(live.crate - Vec3(0.1f, 2.5f, 4.2f)), 0.5f);  // a crate tumbled off the other
    for (auto& l : warnings.lines) EXPECT_EQ(l.text.find("Input replay differs"), std::string::npos) << l.text;
    // With an error code remove_all reports failure without throwing, so a leftover directory does
    // not fail the test.
    std::error_code ec;
    std::filesystem::remove_all(base, ec);
}

}  // namespace
