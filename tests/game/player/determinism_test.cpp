// The same recorded input over the same level gives the same final transforms, bit for bit.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <unistd.h>


#include "engine/engine.h"
#include "engine/input/input_module.h"
#include "engine/input/scripted_input.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/register.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_file.h"
#include "game/input/ControllerManager.h"
#include "game/register.h"
#include "tests/support/test_paths.h"

using namespace engine;

namespace {

// One input change, applied before the given frame runs. Press and Release use key; Mouse uses
// delta, and its key is ignored.
struct Event {
    int frame;
    enum Kind { Press, Release, Mouse } kind;
    Key key = Key::W;
    Vec2 delta{0, 0};
};

// A walk over the walking course: forward up the steps, turning, a jump, running, strafing.
std::vector<Event> Script() {
    // The list need not be sorted by frame, as Replay scans all of it each frame; events of the
    // same frame apply in list order.
    std::vector<Event> s{
        {10, Event::Press, Key::W},     {100, Event::Press, Key::Space}, {104, Event::Release, Key::Space},
        {150, Event::Press, Key::LeftShift}, {220, Event::Press, Key::D}, {260, Event::Release, Key::D},
        {300, Event::Release, Key::LeftShift}, {340, Event::Release, Key::W}, {345, Event::Press, Key::S},
        {400, Event::Release, Key::S},
    };
    // Sixty frames of mouse movement: 30 × 6 - 30 × 4 = 60 net in x. In y, the nine frames
    // divisible by 7 give 27 and the other 51 give -51, so -24 net.
    for (int f = 70; f < 130; ++f) s.push_back({f, Event::Mouse, Key::W, {f < 100 ? 6.0f : -4.0f, f % 7 == 0 ? 3.0f : -1.0f}});
    return s;
}

// Mixes the float's bits, not its value, so even 0 and -0 give different hashes. The
// multiplication after each byte makes the order of the values count too.
uint64_t Mix(uint64_t h, float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    for (int i = 0; i < 4; ++i) {
        h ^= (bits >> (8 * i)) & 0xFF;
        h *= 1099511628211ull;
    }
    return h;
}

struct Result {
    uint64_t hash = 14695981039346656037ull;
    Vec3 player{0};
    float farthest = 0;  // the player's greatest distance from the start during the replay
};

// Runs the whole level in an engine of its own, so that the second replay can take over nothing
// from the first through the engine object or its data directory.
Result Replay(int frames) {
    std::string dataDir = (std::filesystem::temp_directory_path() /
                           ("gw-determinism-" + std::to_string(::getpid()) + "-" + std::to_string(rand()))).string();
    std::filesystem::create_directories(dataDir);
    Result r;
    {
        EngineConfig config;
        config.assetsDir = GW_TEST_ASSETS_DIR;
        config.dataDir = dataDir;
        Engine engine(config);
        project::Load(config.assetsDir + "/project.json");
        game::RegisterGameTypes();
        ModuleOptions options;
        // Input comes only from the script, so a real mouse or keyboard cannot disturb the run.
        options.scriptedInput = true;
        InstallModules(engine, options);
        SceneManager::SetBuildList(scene_file::ReadBuildList());
        CreateGameObject("ControllerManager")->AddComponent<game::ControllerManager>();
        game::ControllerManager::Instance()->ActivateInputs();
        SceneManager::LoadScene("WalkingCourse");
        engine.Frame(0);
        // Loose crates on the ramps and a walker, so that bodies and navigation take part too.
        for (int i = 0; i < 6; ++i) {
            GameObject* crate = CreateGameObject("Crate" + std::to_string(i));
            crate->SetActive(false);
            // Each crate's placement and mass depend on i alone, with no random numbers. Crate 5
            // starts at (-11, 9, 13), turned by (85, 155, 0), with mass 6.
            crate->transform().SetPosition({-12.0f + float(i % 2), 4.0f + float(i), 8.0f + float(i)});
            crate->transform().SetEulerAngles({float(i * 17), float(i * 31), 0});
            crate->AddComponent<BoxCollider>()->size = Vec3(0.6f);
            crate->AddComponent<Rigidbody>()->mass = 1.0f + float(i);
            crate->SetActive(true);
        }
        GameObject* walker = CreateGameObject("Walker");
        walker->transform().SetPosition({-15, 0.5f, -15});
        auto* agent = walker->AddComponent<NavMeshAgent>();
        agent->SetDestination({15, 0.5f, 15});

        ScriptedInputBackend& in = *engine.Get<InputModule>()->scripted();
        std::vector<Event> script = Script();
        for (int f = 0; f < frames; ++f) {
            for (const Event& e : script) {
                if (e.frame != f) continue;
                if (e.kind == Event::Press) in.PressKey(e.key);
                else if (e.kind == Event::Release) in.ReleaseKey(e.key);
                else in.MoveMouse(e.delta);
            }
            // A fixed step instead of the clock: 480 frames make 8 seconds, and the last event at
            // frame 400 leaves 80 frames without new input.
            engine.Frame(1.0 / 60);
            // Looked up anew each frame, so no pointer is kept across frames in which the object
            // might go away.
            if (GameObject* p = FindWithTag("Player"))
                r.farthest = std::max(r.farthest, glm::length(p->transform().position() - Vec3(0, 1.6f, 0)));
        }
        // Every object's placement, in scene order.
        std::function<void(GameObject&)> visit = [&](GameObject& go) {
            const Transform& t = go.transform();
            Vec3 p = t.position();
            Quat q = t.rotation();
            // World position and rotation, seven floats per object, parent before children. A
            // change in the order of objects therefore changes the hash as well.
            for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) r.hash = Mix(r.hash, v);
            for (Transform* c : t.children()) visit(c->gameObject());
        };
        for (int i = 0; i < SceneManager::sceneCount(); ++i)
            for (GameObject* go : SceneManager::GetSceneAt(i).rootObjects()) visit(*go);
        // Read while the engine still exists; it is destroyed at the end of this block.
        if (GameObject* p = FindWithTag("Player")) r.player = p->transform().position();
    }
    std::error_code ec;
    // Runs after the engine is gone, so its data directory is no longer in use. The error code
    // overload reports a failure without throwing, so a leftover directory does not fail the test.
    std::filesystem::remove_all(dataDir, ec);
    return r;
}

TEST(DeterminismTest, SameInputOverTheSameLevelGivesTheSameTransformsBitForBit) {
    Result a = Replay(480);
    Result b = Replay(480);
    EXPECT_EQ(a.hash, b.hash);
    // Guards against an empty pass: two runs in which the player never moved would also have equal
    // hashes.
    EXPECT_GT(a.farthest, 3.0f);  // the walk went somewhere (a fall off the world puts the player back)
    EXPECT_EQ(a.player, b.player) << glm::length(a.player);
}

}  // namespace
