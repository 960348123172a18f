// The world's response in a stress scene made from level 0: its own population with 20 enemies on the
// grid, and 500 distance spheres, 100 of them tracking the walking player (a quarter each over local
// positions, scales, material colours in HSB and the fog density ten times a second), against the same
// scene with the spheres' colliders and targets but a hand-written loop doing the same distance and
// blend arithmetic in place of the components; timed alternately in one engine, with the heap
// allocations per frame once running.
//   BM_SpheresVsHandLoop       ratio: the spheres' whole logic frame over the hand loop's (goal <= 1.5);
//                              the frame times of both and of the same scene doing neither, for reference
//   BM_SphereFrameAllocations  allocs_per_frame (goal 0)
#define BENCH_COUNT_ALLOCATIONS
#include "bench/alloc_counter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/core/math.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/register.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_file.h"
#include "game/characters/EnemyNPC.h"
#include "game/register.h"
#include "game/world/HSBColor.h"
#include "game/world/MaterialLerpSphere.h"
#include "game/world/MaterialLerpSphereVero.h"
#include "game/world/FogDensitySphere.h"
#include "game/world/PositionLerpSphere.h"
#include "game/world/ScaleLerpSphere.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kSpheres = 500;
constexpr int kTracking = 100;
constexpr float kRing = 20;        // the tracking spheres stand on a ring around the player's circle
constexpr float kRadius = 40, kDepth = 30;
constexpr int kEnemies = 20;       // on level 0's corridor grid, its own three among them

enum Kind { kPosition, kScale, kMaterial, kFog };

// Walks the player round a small circle about where it started, so every tracking sphere's factor
// changes every frame.
class Walker : public Behaviour {
public:
    float angle = 0;
    Vec3 centre{0};
    void Update() override {
        angle += 0.5f * Time::DeltaTime();
        transform().SetPosition(centre + Vec3(3 * std::cos(angle), 0, 3 * std::sin(angle)));
    }
};

// The baseline: the members' step written out by hand over the same objects.
class HandLoop : public Behaviour {
public:
    struct Item {
        Kind kind;
        Transform* sphere;
        Transform* target;
        Material* material;
        float difference, initial = -1, last = 0;
    };
    std::vector<Item> items;
    Transform* player = nullptr;
    game::HSBColor nearColor, farColor;
    float fogFar = 0.01f, fogClock = 0;

    void Update() override {
        const Vec3 p = player->position();
        fogClock += Time::DeltaTime();
        const bool fogStep = fogClock >= 0.1f;
        if (fogStep) fogClock = 0;
        for (Item& it : items) {
            if (it.kind == kFog && !fogStep) continue;
            const float d = glm::distance(it.sphere->position(), p);
            if (it.initial < 0) it.initial = it.kind == kPosition || it.kind == kScale ? d - it.difference : kDepth;
            float f = (d - it.difference) / it.initial;
            if (f > 1) f = 1;
            else if (f < 0) {
                if (it.kind == kScale) continue;
                f = 0;
            }
            f = f * f * (3 - 2 * f);
            if (f == it.last) continue;
            it.last = f;
            switch (it.kind) {
                case kPosition: it.target->SetLocalPosition({math::Lerp(1.0f, 0.0f, f), 0, 0}); break;
                case kScale: it.target->SetLocalScale(Vec3(math::Lerp(2.0f, 1.0f, f))); break;
                case kMaterial: it.material->SetColor("_Color", game::HSBColor::Lerp(nearColor, farColor, f).ToColor()); break;
                case kFog: RenderSettings::Current().fogDensity = math::Lerp(0.1f, fogFar, f); break;
            }
        }
    }
};

class StressScene {
public:
    StressScene() : engine_(MakeConfig()) {
        project::Load(std::string(GW_BENCH_ASSETS_DIR) + "/project.json");
        game::RegisterGameTypes();
        ModuleOptions options;
        options.headless = true;
        InstallModules(engine_, options);
        material_ = std::make_shared<Material>(Shader::Find("Standard"));
        material_->SetColor("_Color", Color(0.8f, 0.3f, 0.2f));

        // Level 0 as authored, its player walked by the benchmark instead of the controls.
        SceneManager::SetBuildList(scene_file::ReadBuildList());
        SceneManager::LoadScene("Level0");
        Frames(1);
        GameObject* player = FindWithTag("Player");
        centre_ = player->transform().position();
        for (auto& c : player->components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) b->SetEnabled(false);
        player->AddComponent<Walker>()->centre = centre_;
        AddEnemies();

        spheres_ = MakeRoot("Spheres");
        hand_ = MakeRoot("Hand");
        AddSpheres(*spheres_, true);
        loop_ = AddSpheres(*hand_, false);
        loop_->player = &player->transform();
        loop_->nearColor = game::HSBColor(Color(0.1f, 0.2f, 0.9f));
        loop_->farColor = game::HSBColor(material_->color());
    }

    enum class Setup { Spheres, Hand, Neither };
    // Switches to one configuration and lets it settle (entries, first steps).
    void Use(Setup c) {
        spheres_->SetActive(c == Setup::Spheres);
        hand_->SetActive(c != Setup::Spheres);
        loop_->SetEnabled(c == Setup::Hand);
        for (auto& it : loop_->items) it.initial = -1, it.last = 0;
        Frames(3);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Frame(kFrame);
    }

private:
    static EngineConfig MakeConfig() {
        EngineConfig c;
        c.assetsDir = GW_BENCH_ASSETS_DIR;
        c.dataDir = (std::filesystem::temp_directory_path() / "gw-bench-world").string();
        return c;
    }
    // Copies of the level's enemies on the grid's lanes, each walking along its lane as the one copied
    // does, up to kEnemies in all.
    static void AddEnemies() {
        GameObject* across = Find("EnemyGrid/Enemy1");  // walks along x
        GameObject* along = Find("EnemyGrid/Enemy2");   // walks along z
        const Vec2 acrossAt[] = {{18, 74}, {26, 74}, {38, 74}, {42, 74}, {18, 90}, {22, 90}, {26, 90}, {34, 90}, {42, 90}, {18, 106}, {26, 106}, {38, 106}};
        const Vec2 alongAt[] = {{14, 78}, {14, 94}, {30, 82}, {46, 98}, {46, 102}};
        Transform* grid = across->transform().parent();
        auto copy = [&](GameObject& original, Vec2 at) {
            const Vec3 p(at.x, original.transform().position().y, at.y);
            Instantiate(original, p, original.transform().rotation(), grid);
        };
        int count = 3;
        for (Vec2 at : acrossAt)
            if (count < kEnemies) copy(*across, at), ++count;
        for (Vec2 at : alongAt)
            if (count < kEnemies) copy(*along, at), ++count;
    }
    static GameObject* MakeRoot(const char* name) {
        GameObject* root = CreateGameObject(name);
        root->SetActive(false);
        return root;
    }
    // The spheres with their colliders and targets; with members, the components, else the hand loop.
    HandLoop* AddSpheres(GameObject& root, bool members) {
        HandLoop* loop = members ? nullptr : root.AddComponent<HandLoop>();
        for (int i = 0; i < kSpheres; ++i) {
            const bool tracking = i < kTracking;
            const Kind kind = Kind(i % 4);
            GameObject* go = CreateGameObject("Sphere", &root.transform());
            const float a = 2 * kPi * float(i) / float(kTracking);
            go->transform().SetPosition(centre_ + (tracking ? Vec3(kRing * std::cos(a), 0, kRing * std::sin(a)) : Vec3(3000 + 30 * i, 0, 0)));
            auto* collider = go->AddComponent<SphereCollider>();
            collider->isTrigger = true;
            collider->radius = tracking ? kRadius : 5;
            GameObject* target = CreateGameObject("Target", &go->transform());
            Material* mat = nullptr;
            if (kind == kMaterial) {
                auto* r = target->AddComponent<MeshRenderer>();
                r->SetSharedMaterial(material_);
                mat = r->material();
            }
            if (!members) {
                if (tracking) loop->items.push_back({kind, &go->transform(), &target->transform(), mat, kRadius - kDepth});
                continue;
            }
            switch (kind) {
                case kPosition: {
                    auto* s = go->AddComponent<game::PositionLerpSphere>();
                    s->LerpDistance = kDepth, s->Target = target, s->TargetPosition = Vec3(1, 0, 0), s->UpdateX = true;
                    break;
                }
                case kScale: {
                    auto* s = go->AddComponent<game::ScaleLerpSphere>();
                    s->LerpDistance = kDepth, s->Target = target, s->TargetScale = 2;
                    break;
                }
                case kMaterial: {
                    auto* s = go->AddComponent<game::MaterialLerpSphere>();
                    s->LerpDistance = kDepth, s->TargetRenderer = {target->GetComponent<MeshRenderer>()}, s->NewBackground = Color(0.1f, 0.2f, 0.9f);
                    break;
                }
                case kFog: {
                    auto* s = go->AddComponent<game::FogDensitySphere>();
                    s->LerpDistance = kDepth, s->TargetDensity = 0.1f;
                    break;
                }
            }
        }
        return loop;
    }

    Engine engine_;
    Vec3 centre_{0};
    std::shared_ptr<Material> material_;
    GameObject* spheres_ = nullptr;
    GameObject* hand_ = nullptr;
    HandLoop* loop_ = nullptr;
};

// Times batches of frames of each configuration in turn.
void BM_SpheresVsHandLoop(benchmark::State& st) {
    using Clock = std::chrono::steady_clock;
    StressScene scene;
    constexpr int kBatch = 64;
    double total[3] = {0, 0, 0};
    const StressScene::Setup order[3] = {StressScene::Setup::Hand, StressScene::Setup::Spheres, StressScene::Setup::Neither};
    for (auto _ : st) {
        double spheres = 0;
        for (int k = 0; k < 3; ++k) {
            scene.Use(order[k]);
            auto t0 = Clock::now();
            scene.Frames(kBatch);
            const double s = std::chrono::duration<double>(Clock::now() - t0).count();
            total[k] += s;
            if (k == 1) spheres = s;
        }
        st.SetIterationTime(spheres);
    }
    st.counters["ratio"] = total[1] / total[0];
    st.counters["goal"] = 1.5;
    st.counters["frame_us"] = total[1] / double(st.iterations() * kBatch) * 1e6;
    st.counters["hand_frame_us"] = total[0] / double(st.iterations() * kBatch) * 1e6;
    st.counters["enemies"] = double(FindObjectsOfType<game::EnemyNPC>().size());
    st.counters["empty_frame_us"] = total[2] / double(st.iterations() * kBatch) * 1e6;
}

void BM_SphereFrameAllocations(benchmark::State& st) {
    StressScene scene;
    scene.Use(StressScene::Setup::Spheres);
    scene.Frames(1800);  // half a minute: the spheres stepping, the enemies round their grid, the particles full
    bench::CountAllocationsPerFrame(st, [&] { scene.Frames(1); });
}

}  // namespace

BENCHMARK(BM_SpheresVsHandLoop)->UseManualTime();
BENCHMARK(BM_SphereFrameAllocations)->Iterations(1200);
BENCHMARK_MAIN();
