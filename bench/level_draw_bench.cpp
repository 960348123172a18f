// A drawn level-0 frame of the real game at 1280 × 720 offscreen (update, drawing, the pixel look, the
// interface, and a finish), against a bare loop that only clears the same screen target's colour and
// depth and finishes; alternating in the same run, in wall and in CPU time (the software rasterizer's
// threads count). Goal: the level frame within twice the bare loop in both, and no heap allocation per
// drawn frame once the level runs.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#define BENCH_COUNT_ALLOCATIONS
#include "bench/alloc_counter.h"
#include "bench/game_boot.h"
#include "bench/ratio.h"
#include "engine/render/graphics.h"
#include "engine/render/texture.h"

namespace {

void BareClear(engine::RenderTexture& screen) {
    glBindFramebuffer(GL_FRAMEBUFFER, screen.NativeFramebuffer());
    glViewport(0, 0, screen.width(), screen.height());
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.75f, 0.8f, 0.9f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFinish();
}

void BM_LevelFrameVsBareClear(benchmark::State& state) {
    bench::GameBoot game;
    if (!game.EnterLevel(0, 9)) {
        state.SkipWithError("the game did not reach level 0 offscreen");
        return;
    }
    engine::RenderTexture& screen = *game.render().screenTarget();
    auto levelFrame = [&] {
        game.Frame();
        engine::Graphics::Finish();
    };
    for (int i = 0; i < 30; ++i) levelFrame(), BareClear(screen);  // warm: programs, pooled targets, buffers
    // Allocations of drawn frames in steady state.
    constexpr int kCounted = 120;
    const long long before = bench::g_allocations.load();
    for (int i = 0; i < kCounted; ++i) levelFrame();
    const double allocs = double(bench::g_allocations.load() - before) / kCounted;
    bench::Ratio(state, [&] { BareClear(screen); }, levelFrame, 2.0, 8, 2.0);
    state.counters["allocs_per_frame"] = allocs;
    state.counters["draw_calls"] = engine::Graphics::stats().drawCalls;
    state.counters["sprite_batches"] = engine::Graphics::stats().batches;
    state.counters["passes"] = engine::Graphics::stats().blits;
    state.counters["triangles"] = double(engine::Graphics::stats().triangles);
    state.counters["target_switches"] = engine::Graphics::stats().renderTargetSwitches;
    state.counters["allocs_per_frame_goal"] = 0;
}
BENCHMARK(BM_LevelFrameVsBareClear)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
