// Mixing cost: 64 playing voices (resampled from their clips' rates at pitches around 1, half of them
// positional with gains worked out per block) into a 1,024-frame stereo block, against a hand-written
// loop summing 64 already-resampled stereo buffers of the same length (goal: at most 2 x). And the heap
// allocations made while mixing, counted on the audio thread itself (goal: none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include "bench/ratio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/voice_mixer.h"

// Counting replacements of the global allocation functions, per thread. GCC takes the malloc/free pair
// inside them for a mismatch once they are inlined into callers; they are a matched pair.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
thread_local long t_allocations = 0;
}

void* operator new(std::size_t n) {
    ++t_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kVoices = 64;
constexpr int kRate = 48000;

// Eight clips of two seconds at the rates game files come in; the last one stereo, as beds of music
// and ambience are (it plays on four voices, none of them positional).
std::vector<std::shared_ptr<engine::AudioClip>> Clips() {
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    const int rates[] = {44100, 22050, 32000, 44100, 48000, 22050, 44100, 24000};
    for (int c = 0; c < 8; ++c) {
        const int channels = c == 7 ? 2 : 1;
        std::vector<float> s(size_t(2 * rates[c] * channels));
        uint32_t x = 12345u + uint32_t(c);
        for (float& v : s) {
            x = x * 1664525u + 1013904223u;
            v = float(int32_t(x) >> 8) / 8388608.0f * 0.5f;
        }
        clips.push_back(engine::AudioClip::Create("noise", std::move(s), channels, rates[c]));
    }
    return clips;
}

size_t ClipOf(int voice) { return voice % 16 == 7 ? 7 : size_t(voice % 7); }

// The whole per-block job of the two threads: positional gains and the table hand-over on the main
// thread, the mix on the audio thread.
struct Scene {
    engine::VoiceMixer mixer{kRate};
    std::vector<std::shared_ptr<engine::AudioClip>> clips = Clips();
    engine::ListenerPose listener;
    double t = 0;

    Scene() {
        for (int v = 0; v < kVoices; ++v) {
            const auto& clip = clips[ClipOf(v)];
            engine::VoiceParams& p = mixer.voice(v);
            p.active = true;
            p.serial = uint32_t(v + 1);
            p.samples = clip->data();
            p.frames = clip->frames();
            p.channels = clip->channels();
            p.startFrame = double(v * 997 % clip->frames());
            p.step = float(double(clip->frequency()) / kRate) * (0.85f + 0.3f * float(v % 11) / 10.0f);
            p.loop = true;
            p.gainLeft = p.gainRight = 0.1f;
        }
    }

    void Block(float* out) {
        t += double(engine::kMixBlock) / kRate;
        for (int v = 0; v < kVoices; v += 2) {
            const float a = float(t) * 0.7f + float(v);
            const engine::Vec3 at{12 * std::cos(a), 0, 12 * std::sin(a)};
            const engine::StereoGain g =
                engine::SpatialGain(listener, at, 1, 1, 50, engine::AudioRolloffMode::Logarithmic);
            engine::VoiceParams& p = mixer.voice(v);
            p.gainLeft = 0.1f * g.left;
            p.gainRight = 0.1f * g.right;
        }
        mixer.Publish();
        mixer.Render(out, engine::kMixBlock);
    }
};

void BM_MixVoicesVsSum(benchmark::State& st) {
    Scene scene;
    std::vector<float> out(2 * engine::kMixBlock);
    // The baseline's input: each voice's block already resampled and panned.
    std::vector<std::vector<float>> resampled(kVoices, std::vector<float>(2 * engine::kMixBlock));
    for (int v = 0; v < kVoices; ++v)
        for (int i = 0; i < 2 * engine::kMixBlock; ++i)
            resampled[size_t(v)][size_t(i)] = scene.clips[ClipOf(v)]->data()[i] * 0.1f;
    std::vector<float> sum(2 * engine::kMixBlock);

    scene.Block(out.data());
    long allocations = 0;
    bench::Ratio(
        st,
        [&] {
            std::memset(sum.data(), 0, sum.size() * sizeof(float));
            for (int v = 0; v < kVoices; ++v) {
                const float* b = resampled[size_t(v)].data();
                for (int i = 0; i < 2 * engine::kMixBlock; ++i) sum[size_t(i)] += b[i];
            }
            benchmark::DoNotOptimize(sum.data());
        },
        [&] {
            const long before = t_allocations;
            scene.Block(out.data());
            allocations += t_allocations - before;
            benchmark::DoNotOptimize(out.data());
        },
        2.0, 8);
    st.counters["allocations"] = double(allocations);
    if (allocations != 0) st.SkipWithError("mixing allocated on the heap");
}

// The threads as they run in the game: a thread of its own pulls blocks while this one publishes new
// tables; allocations are counted on the mixing thread alone.
void BM_AudioThreadAllocations(benchmark::State& st) {
    Scene scene;
    std::atomic<bool> stop{false};
    std::atomic<long> mixed{0}, allocations{0};
    std::thread audio([&] {
        std::vector<float> out(2 * engine::kMixBlock);
        const long before = t_allocations;
        while (!stop.load(std::memory_order_relaxed)) {
            scene.mixer.Render(out.data(), engine::kMixBlock);
            mixed.fetch_add(1, std::memory_order_relaxed);
        }
        allocations = t_allocations - before;
    });
    for (auto _ : st) {
        for (int v = 0; v < kVoices; v += 2) scene.mixer.voice(v).gainLeft = 0.1f * float(st.iterations() % 7) / 7;
        scene.mixer.Publish();
        const long seen = mixed.load(std::memory_order_relaxed);
        while (mixed.load(std::memory_order_relaxed) <= seen) std::this_thread::yield();
    }
    stop = true;
    audio.join();
    st.counters["audio_thread_allocations"] = double(allocations.load());
    st.counters["blocks_mixed"] = double(mixed.load());
    if (allocations.load() != 0) st.SkipWithError("the audio thread allocated on the heap");
}

}  // namespace

BENCHMARK(BM_MixVoicesVsSum)->UseManualTime()->MinTime(1.0);
BENCHMARK(BM_AudioThreadAllocations)->Iterations(500);
BENCHMARK_MAIN();
