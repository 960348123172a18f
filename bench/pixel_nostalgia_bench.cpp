// The whole pixel-look chain at 1280 × 720 against one full-screen copy pass of the same size, both run
// as command lists on the same camera image in the same run, each followed by glFinish.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/render_module.h"
#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "game/register.h"
#include "game/rendering/PixelNostalgia.h"

using namespace engine;

namespace {

struct Setup {
    std::unique_ptr<Engine> engine;
    std::shared_ptr<RenderTexture> image;
    std::shared_ptr<CommandBuffer> chain, copy;
    bool ok = false;

    Setup() {
        EngineConfig config;
        config.assetsDir = GW_BENCH_ASSETS_DIR;
        engine = std::make_unique<Engine>(config);
        game::RegisterGameTypes();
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
        engine->AddModule(std::move(m));
        GameObject* cam = CreateGameObject("Main Camera");
        cam->AddComponent<Camera>();
        auto* effect = cam->AddComponent<game::PixelNostalgia>();
        effect->settings().rBitDepth = effect->settings().gBitDepth = effect->settings().bBitDepth = 5;
        effect->UpdateEffectSettings();
        chain = effect->renderContext.commandBuffer;
        // The camera's image: a detailed picture at full size.
        auto picture = std::make_shared<Texture2D>(1280, 720);
        for (int y = 0; y < 720; ++y)
            for (int x = 0; x < 1280; ++x)
                picture->SetPixel(x, y, Color(float(x % 97) / 96, float(y % 53) / 52, float((x ^ y) & 255) / 255, 1));
        picture->Apply();
        image = std::make_shared<RenderTexture>(1280, 720, 24);
        auto fill = std::make_shared<CommandBuffer>("fill");
        fill->Blit(picture, BuiltinTarget::CameraTarget);
        Graphics::ExecuteCommandBuffer(*fill, image);
        // The baseline: one full-screen pass that copies the image.
        auto copyMaterial = std::make_shared<Material>(Shader::Find("Hidden/BlitCopy"));
        copy = std::make_shared<CommandBuffer>("copy");
        copy->GetTemporaryRT("Copy", -1, -1);
        copy->Blit(BuiltinTarget::CameraTarget, "Copy", copyMaterial, 1);
        copy->ReleaseTemporaryRT("Copy");
        ok = chain && chain->size() > 0;
    }

    double Run(const CommandBuffer& cb) {
        auto t0 = std::chrono::steady_clock::now();
        Graphics::ExecuteCommandBuffer(cb, image);
        Graphics::Finish();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
};

void Measure(benchmark::State& state, bool elide, const char* ratioName) {
    Setup s;
    if (!s.ok) {
        state.SkipWithError("no GL device or no pixel-look chain");
        return;
    }
    Graphics::SetCopyElision(elide);
    for (int i = 0; i < 10; ++i) s.Run(*s.chain), s.Run(*s.copy);  // warm up: programs, pooled targets
    double chainTime = 0, copyTime = 0;
    for (auto _ : state) {
        const double c = s.Run(*s.chain);
        const double k = s.Run(*s.copy);
        chainTime += c;
        copyTime += k;
        state.SetIterationTime(c);
    }
    Graphics::SetCopyElision(true);
    const double n = double(state.iterations());
    state.counters["chain_ms"] = chainTime / n * 1e3;
    state.counters["copy_ms"] = copyTime / n * 1e3;
    state.counters[ratioName] = chainTime / copyTime;
}

// The goal: at most 1.5 times one copy pass.
void BM_PixelNostalgiaChainAgainstOneCopy(benchmark::State& state) { Measure(state, true, "ratio"); }
// For comparison only: the same chain with every plain copy made for real.
void BM_PixelNostalgiaChainEveryCopyMade(benchmark::State& state) { Measure(state, false, "every_copy_ratio"); }
BENCHMARK(BM_PixelNostalgiaChainAgainstOneCopy)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PixelNostalgiaChainEveryCopyMade)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
