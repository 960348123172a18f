// 5,000 sprites and 10,000 particles against the same quads drawn as one pre-built mesh, at 1280 × 720.
// Both scenes live side by side on two layers; the camera's culling mask picks one per frame, so the
// timings come from the same run under the same conditions. Each frame ends with glFinish.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_renderer.h"
#include "engine/render/render_module.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"

using namespace engine;

namespace {

constexpr int kSprites = 5000, kParticles = 10000;
// Layer numbers serve as bit positions in the culling mask: layer 8 is 1u << 8 = 256 and layer 9
// is 1u << 9 = 512. They must differ, or one mask would draw both halves of the comparison in the
// same frame.
constexpr int kSpriteLayer = 8, kMeshLayer = 9;

// The constructor builds both halves. Check ok before calling Frame: without a device the
// constructor returns early and camera is still null.
struct Scene {
    std::unique_ptr<Engine> engine;
    RenderModule* render = nullptr;
    Camera* camera = nullptr;
    bool ok = false;

    Scene() {
        EngineConfig config;
        config.assetsDir = GW_BENCH_ASSETS_DIR;
        engine = std::make_unique<Engine>(config);
        RenderModuleOptions o;
        o.surface = RenderModuleOptions::Surface::Offscreen;
        o.width = 1280;
        o.height = 720;
        std::string error;
        auto m = RenderModule::Create(o, &error);
        if (!m) {
            fprintf(stderr, "no GL device: %s\n", error.c_str());
            return;
        }
        render = engine->AddModule(std::move(m));
        GameObject* cam = CreateGameObject("Main Camera");
        camera = cam->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;

        // A soft round picture shared by every sprite and particle.
        auto tex = std::make_shared<Texture2D>(16, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // Distance from the centre at 7.5, in units of 8 pixels, so alpha fades outwards.
                // Pixel (7, 7) gives d of about 0.09 and alpha 0.91; corner (0, 0) gives about
                // 1.33, which the clamp turns into alpha 0.
                float d = glm::length(Vec2(float(x) - 7.5f, float(y) - 7.5f)) / 8.0f;
                tex->SetPixel(x, y, Color(1, 0.8f, 0.6f, math::Clamp01(1.0f - d)));
            }
        tex->Apply();
        auto sprite = Sprite::Create(tex, Vec4(0), Vec2(0.5f), 100);
        // The fixed seed repeats the same layout on every run, so results can be compared between
        // runs.
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> u(-1, 1);

        auto mesh = std::make_shared<Mesh>();
        // Corners lie at plus or minus 0.5, so size is the full edge length and adding 0.5 gives
        // texture coordinates from 0 to 1. With size 0.16, the first corner sits 0.08 left of and
        // below c, with uv (0, 0).
        auto addQuad = [&](const Vec3& c, const Vec3& right, const Vec3& up, float size, const Color& col) {
            // Taken before the corners are pushed, so it is the index of this quad's first vertex.
            // The second quad starts at 4 and adds triangles 4, 5, 6 and 4, 6, 7.
            const uint32_t b = uint32_t(mesh->vertices.size());
            const Vec2 corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
            for (const Vec2& k : corners) {
                mesh->vertices.push_back(c + (right * k.x + up * k.y) * size);
                mesh->uv.push_back(k + Vec2(0.5f));
                mesh->colors.push_back(col);
                mesh->normals.push_back(Vec3(0, 0, -1));
            }
            mesh->indices.insert(mesh->indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        };
        for (int i = 0; i < kSprites; ++i) {
            Vec3 p(u(rng) * 8, u(rng) * 4.5f, 12 + u(rng) * 6);
            GameObject* go = CreateGameObject("Sprite");
            go->SetLayer(kSpriteLayer);
            go->transform().SetPosition(p);
            auto* sr = go->AddComponent<SpriteRenderer>();
            sr->sprite = sprite;
            // The size matches the sprite's: 16 pixels at 100 per unit is 0.16. Change the texture
            // size or that 100 and this must follow, or the two sides fill different areas.
            addQuad(p, Vec3(1, 0, 0), Vec3(0, 1, 0), 0.16f, Color::White());
        }
        GameObject* ps = CreateGameObject("Particles");
        // Particles share the sprites' layer, so one mask draws both, just as the single mesh
        // holds both sets of quads.
        ps->SetLayer(kSpriteLayer);
        auto* buffer = ps->AddComponent<ParticleBuffer>();
        auto* pr = ps->AddComponent<ParticleRenderer>();
        auto pm = std::make_shared<Material>(Shader::Find("Mobile/Particles/Alpha Blended"));
        pm->SetMainTexture(tex);
        pr->SetSharedMaterial(pm);
        for (int i = 0; i < kParticles; ++i) {
            ParticleInstance p{Vec3(u(rng) * 8, u(rng) * 4.5f, 12 + u(rng) * 6), 0.1f, 0, Color(0.6f, 0.8f, 1, 0.8f)};
            buffer->particles.push_back(p);
            addQuad(p.position, Vec3(1, 0, 0), Vec3(0, 1, 0), p.size, p.color);  // the camera looks along +z
        }
        mesh->Apply();
        GameObject* whole = CreateGameObject("Prebuilt");
        whole->SetLayer(kMeshLayer);
        whole->AddComponent<MeshFilter>()->mesh = mesh;
        auto mm = std::make_shared<Material>(Shader::Find("Sprites/Default"));
        mm->SetMainTexture(tex);
        whole->AddComponent<MeshRenderer>()->SetSharedMaterial(mm);
        ok = true;
    }

    double Frame(unsigned mask) {
        camera->cullingMask = mask;
        auto t0 = std::chrono::steady_clock::now();
        engine->Frame(1.0 / 60.0);
        // Waits for the GPU, so the time covers the drawing itself and not just the submission of
        // commands.
        Graphics::Finish();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
};

void BM_SpritesAndParticlesAgainstOneMesh(benchmark::State& state) {
    Scene scene;
    if (!scene.ok) {
        state.SkipWithError("no GL device");
        return;
    }
    for (int i = 0; i < 5; ++i) scene.Frame(1u << kSpriteLayer), scene.Frame(1u << kMeshLayer);  // warm up
    double spriteTime = 0, meshTime = 0;
    int drawCalls = 0, meshDrawCalls = 0;
    for (auto _ : state) {
        const double s = scene.Frame(1u << kSpriteLayer);
        // Read before the mesh frame adds its own draws; only the last iteration's value is kept.
        drawCalls = Graphics::stats().drawCalls;
        const double m = scene.Frame(1u << kMeshLayer);
        meshDrawCalls = Graphics::stats().drawCalls;
        spriteTime += s;
        meshTime += m;
        // Only the sprite frame counts as the iteration's time, which UseManualTime below makes
        // the benchmark use. The mesh frame shows up in the counters alone.
        state.SetIterationTime(s);
    }
    const double n = double(state.iterations());
    state.counters["sprites_ms"] = spriteTime / n * 1e3;
    state.counters["mesh_ms"] = meshTime / n * 1e3;
    state.counters["ratio"] = spriteTime / meshTime;  // budget: 2
    state.counters["draw_calls"] = drawCalls;
    state.counters["mesh_draw_calls"] = meshDrawCalls;
}
BENCHMARK(BM_SpritesAndParticlesAgainstOneMesh)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
