// The living world's frame: 300 camera billboards, 100 directional sprite characters (each with its
// animator) and 30 navigation walkers, with the camera going round, stepped by whole engine frames and
// the cameras' pre-render notice; against hand-written loops over flat arrays doing the same facing
// arithmetic (visibility, billboard turn, sprite turn, view angle, sector, mirror) and frame choice,
// plus the same 30 agents stepped by the navigation module. Timed alternately; and the heap
// allocations per frame once running (the goal is none).
//   BM_LivingFrameVsHandLoop    ratio goal <= 1.5
//   BM_SpritesOnlyVsHandLoop    ratio_sprites_only: the same without the walkers, for reference
//   BM_LivingFrameAllocations   allocs_per_frame (goal 0)
#define BENCH_COUNT_ALLOCATIONS
#include "bench/alloc_counter.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

#include "bench/ratio.h"
#include "engine/anim/animator.h"
#include "engine/core/bounds.h"
#include "engine/engine.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_module.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_module.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/game_object.h"
#include "game/world/CameraBillboards.h"
#include "game/world/SpriteManager.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kBillboards = 300, kCharacters = 100, kWalkers = 30;
constexpr float kOrbitDegreesPerSecond = 20;

// A reproducible scatter.
struct Lcg {
    uint64_t s = 7;
    float Unit() {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        return float(uint32_t(s >> 40)) * (1.0f / 16777216.0f);
    }
    float Range(float a, float b) { return a + (b - a) * Unit(); }
};

Quat CameraPose(double time) { return math::Euler(8, float(time) * kOrbitDegreesPerSecond, 0); }

// Turns the camera about the vertical as time passes.
class Orbit : public Behaviour {
public:
    void Update() override { transform().SetRotation(CameraPose(Time::GameTimeExact())); }
};

// Walks between two points.
class Pacer : public Behaviour {
public:
    Vec3 a{0}, b{0};
    bool towardsB = true;
    void Update() override {
        auto* agent = GetComponent<NavMeshAgent>();
        if (agent->pathPending() || agent->remainingDistance() > 0.5f) return;
        towardsB = !towardsB;
        agent->SetDestination(towardsB ? b : a);
    }
};

std::vector<game::CharacterStateMapping> States(const std::shared_ptr<Texture2D>& sheet) {
    std::vector<game::CharacterStateMapping> out;
    int row = 0;
    for (auto [name, frames] : {std::pair{"Idle", 1}, std::pair{"Walk", 4}}) {
        game::CharacterStateMapping s;
        s.stateName = name;
        s.frameCount = frames;
        for (const char* d : {"N", "NE", "E", "SE", "S"}) {
            game::DirectionSpriteMapping m{game::DirectionFromName(d), {}};
            for (int f = 0; f < frames; ++f) m.frames.push_back(Sprite::Create(sheet, {float(f) * 16, float(row) * 16, 16, 16}, {0.5f, 0}, 16));
            s.directions.push_back(m);
            ++row;
        }
        out.push_back(s);
    }
    return out;
}

struct Layout {
    std::vector<Vec3> billboards, characters;
    std::vector<float> yaws;
    std::vector<std::pair<Vec3, Vec3>> walks;
    explicit Layout(int walkers = kWalkers) {
        Lcg r;
        for (int i = 0; i < kBillboards; ++i) billboards.push_back({r.Range(-40, 40), 0, r.Range(-40, 40)});
        for (int i = 0; i < kCharacters; ++i) {
            characters.push_back({r.Range(-30, 30), 0, r.Range(-30, 30)});
            yaws.push_back(r.Range(0, 360));
        }
        for (int i = 0; i < walkers; ++i) walks.push_back({{r.Range(-40, 40), 0, r.Range(-40, 40)}, {r.Range(-40, 40), 0, r.Range(-40, 40)}});
    }
};

struct LivingScene {
    Engine engine;
    Camera* camera = nullptr;
    std::vector<Ref<NavMeshAgent>> agents;
    std::shared_ptr<Texture2D> sheet = std::make_shared<Texture2D>(64, 160);

    explicit LivingScene(const Layout& l) {
        PhysicsModule::Of(engine);
        NavModule::Of(engine);
        GameObject* floor = CreateGameObject("Floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({100, 1, 100});
        NavMesh::Build();
        GameObject* cam = CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 1.7f, 0});
        camera = cam->AddComponent<Camera>();
        cam->AddComponent<Orbit>();
        auto picture = Sprite::Create(sheet, {0, 0, 16, 32}, {0.5f, 0}, 16);
        for (const Vec3& p : l.billboards) {
            GameObject* go = CreateGameObject("Billboard");
            go->SetActive(false);
            go->transform().SetPosition(p);
            go->AddComponent<SpriteRenderer>()->sprite = picture;
            go->AddComponent<game::Billboard>();
            go->SetActive(true);
        }
        const auto states = States(sheet);
        for (size_t i = 0; i < l.characters.size(); ++i) {
            GameObject* character = CreateGameObject("Character");
            character->transform().SetPosition(l.characters[i]);
            character->transform().SetEulerAngles({0, l.yaws[i], 0});
            GameObject* sprite = CreateGameObject("Sprite", &character->transform());
            sprite->SetActive(false);
            sprite->AddComponent<SpriteRenderer>();
            auto* m = sprite->AddComponent<game::SpriteManager>();
            m->reflectionMode = game::ReflectionMode::EastToWest;
            m->stateMapping = states;
            sprite->SetActive(true);
            auto* anim = character->AddComponent<Animator>();
            anim->states = {{"Idle", 1, 1, true, "", {}}, {"Walk", 4, 8, true, "", {}}};
            anim->Play(i % 2 ? "Walk" : "Idle");
            anim->target = m;
        }
        for (const auto& [a, b] : l.walks) {
            GameObject* go = CreateGameObject("Walker");
            go->SetActive(false);
            go->transform().SetPosition(a);
            auto* agent = go->AddComponent<NavMeshAgent>();
            auto* pacer = go->AddComponent<Pacer>();
            pacer->a = a;
            pacer->b = b;
            go->SetActive(true);
            agent->SetDestination(b);
            agents.push_back(agent);
        }
        for (int i = 0; i < 240; ++i) Frame();  // into the steady state: paths found, lists settled
    }
    void Frame() {
        engine.Frame(kFrame);
        // What the render module does for each camera before it draws.
        Camera::onPreRender().Invoke(*camera);
    }
};

// The baseline: the same state in flat arrays, worked through by plain loops.
struct HandLoop {
    // Billboards.
    std::vector<Vec3> bbPos;
    std::vector<Vec3> bbHalf;
    std::vector<Quat> bbRot;
    // Characters.
    std::vector<Vec3> chPos;
    std::vector<float> chYaw;
    std::vector<int> chState;
    std::vector<float> chTime;
    std::vector<Quat> spRot;
    std::vector<const Sprite*> spShown;
    std::vector<uint8_t> spFlip;
    std::vector<std::array<std::array<const Sprite*, 4>, 9>> table;  // per state: per direction: frames
    std::vector<std::shared_ptr<Sprite>> keep;
    // Walkers, stepped by the engine's navigation module.
    LivingScene* scene = nullptr;
    std::vector<Vec3> walkA, walkB;
    std::vector<uint8_t> towardsB;
    double time = 0;
    uint64_t frame = 0;

    HandLoop(const Layout& l, LivingScene& s) : scene(&s) {
        bbPos = l.billboards;
        bbHalf.assign(bbPos.size(), Vec3(0.5f, 1, 0.01f));
        bbRot.assign(bbPos.size(), Quat(1, 0, 0, 0));
        chPos = l.characters;
        chYaw = l.yaws;
        for (size_t i = 0; i < chPos.size(); ++i) {
            chState.push_back(int(i % 2));
            chTime.push_back(0);
        }
        spRot.assign(chPos.size(), Quat(1, 0, 0, 0));
        spShown.assign(chPos.size(), nullptr);
        spFlip.assign(chPos.size(), 0);
        const auto states = States(s.sheet);
        table.resize(2);
        for (int st = 0; st < 2; ++st)
            for (size_t d = 0; d < states[size_t(st)].directions.size(); ++d)
                for (size_t f = 0; f < states[size_t(st)].directions[d].frames.size(); ++f) {
                    keep.push_back(states[size_t(st)].directions[d].frames[f]);
                    table[size_t(st)][size_t(states[size_t(st)].directions[d].direction) - 1][f] = keep.back().get();
                }
        for (const auto& [a, b] : l.walks) {
            walkA.push_back(a);
            walkB.push_back(b);
            towardsB.push_back(1);
        }
    }

    void Frame() {
        time += kFrame;
        ++frame;
        const Quat camRot = CameraPose(time);
        const Vec3 camPos(0, 1.7f, 0);
        const Vec3 fwd = camRot * Vec3(0, 0, 1), up = camRot * Vec3(0, 1, 0);
        // The camera's view volume, for the visibility test.
        Camera& cam = *scene->camera;
        // Billboards: visible ones turn parallel to the image plane.
        for (size_t i = 0; i < bbPos.size(); ++i) {
            Bounds b;
            b.center = bbPos[i] + Vec3(0, bbHalf[i].y, 0);
            b.extents = bbHalf[i];
            if (!cam.IsVisible(b)) continue;
            bbRot[i] = math::LookRotation(-fwd, up);
        }
        // Directional sprites: turn to the camera, then the sprite for the view angle, state and frame.
        const auto& ranges = game::DirectionInventory::EightDirections();
        for (size_t i = 0; i < chPos.size(); ++i) {
            const Quat charRot = math::Euler(0, chYaw[i], 0);
            spRot[i] = math::LookRotation(fwd, charRot * Vec3(0, 1, 0));
            const Vec3 d = chPos[i] - camPos;
            float a = std::atan2(d.x, d.z) * kRad2Deg;
            if (a < 0) a += 360;
            float angle = math::EulerAngles(charRot).y - a;
            if (angle < 0) angle += 360;
            game::CardinalDirection dir = ranges.GetDirection(angle);
            game::CardinalDirection east;
            const bool flip = game::ReflectionMaps::EWReflectionMap(dir, east);
            if (flip) dir = east;
            spFlip[i] = flip;
            chTime[i] += kFrame;
            const int frames = chState[i] ? 4 : 1;
            const int f = int(std::floor(chTime[i] * (chState[i] ? 8.0f : 1.0f))) % frames;
            if (const Sprite* s = table[size_t(chState[i])][size_t(dir) - 1][size_t(f)]) spShown[i] = s;
        }
        benchmark::DoNotOptimize(bbRot.data());
        benchmark::DoNotOptimize(spShown.data());
        // The walkers: the same agents, moved by the navigation module, turning round at the ends.
        for (size_t i = 0; i < scene->agents.size(); ++i) {
            NavMeshAgent* agent = scene->agents[i].get();
            if (agent->pathPending() || agent->remainingDistance() > 0.5f) continue;
            towardsB[i] = !towardsB[i];
            agent->SetDestination(towardsB[i] ? walkB[i] : walkA[i]);
        }
        FrameTime ft;
        ft.deltaTime = ft.unscaledDeltaTime = kFrame;
        ft.frameCount = frame;
        NavModule::Of(scene->engine).AfterUpdate(ft);
    }
};

void BM_LivingFrameVsHandLoop(benchmark::State& st) {
    Layout layout;
    LivingScene scene(layout);
    HandLoop hand(layout, scene);
    bench::Ratio(st, [&] { hand.Frame(); }, [&] { scene.Frame(); }, 1.5, 16);
}

// The same without the walkers: what the billboards, sprites and animators cost on their own.
void BM_SpritesOnlyVsHandLoop(benchmark::State& st) {
    Layout layout(0);
    LivingScene scene(layout);
    HandLoop hand(layout, scene);
    bench::Ratio(st, [&] { hand.Frame(); }, [&] { scene.Frame(); }, 0, 16);
    // For reference only: the goal is stated for the whole scene.
    st.counters["ratio_sprites_only"] = st.counters["ratio"];
    st.counters.erase("ratio");
    st.counters.erase("goal");
}

void BM_LivingFrameAllocations(benchmark::State& st) {
    Layout layout;
    LivingScene scene(layout);
    bench::CountAllocationsPerFrame(st, [&] { scene.Frame(); });
}

}  // namespace

BENCHMARK(BM_LivingFrameVsHandLoop)->UseManualTime();
BENCHMARK(BM_SpritesOnlyVsHandLoop)->UseManualTime();
BENCHMARK(BM_LivingFrameAllocations);
BENCHMARK_MAIN();
