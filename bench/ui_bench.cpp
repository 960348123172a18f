// An interface frame of a gallery screen against drawing the same quads and glyphs as one pre-built
// mesh, at 1920 × 1080, with the heap allocations per frame once open.
//
// The screen: a background, a title and a count (rich text), a scroll view masking 51 thumbnail buttons
// (the gallery's images, each with its caption), a cursor on one of them, a scroll bar, an event system
// whose pointer hovers a thumbnail. Subject frames run the whole engine frame with the screen active;
// baseline frames run it with the screen inactive and then draw the quads the subject drew, kept in a
// buffer of their own with the same textures, clips and batches. They alternate (bench/ratio.h), each
// switching the screen on or off first (the subject pays for the heavier of the two) and ending with
// glFinish.
//   BM_GalleryFrame             ratio (goal 2); ratio_cpu: the same on the game thread's processor time
//   BM_GalleryFrameAllocations  allocs_per_frame with the gallery open (goal 0)
#define BENCH_COUNT_ALLOCATIONS
#include "bench/alloc_counter.h"
#include "bench/ratio.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/input/input_module.h"
#include "engine/input/scripted_input.h"
#include "engine/register.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/render_module.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/standalone_input_module.h"
#include "engine/src/render/ui_draw.h"

using namespace engine;

namespace {

// The main thread's processor time: what the frame costs the game's thread (the software rasteriser
// works in threads of its own while glFinish waits).
double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

constexpr int kColumns = 6;
constexpr float kCellW = 240, kCellH = 230;

ui::RectTransform* Rect(GameObject* go, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 pos, Vec2 size) {
    auto* rt = go->AddComponent<ui::RectTransform>();
    rt->anchorMin = anchorMin, rt->anchorMax = anchorMax, rt->pivot = pivot;
    rt->anchoredPosition = pos, rt->sizeDelta = size;
    return rt;
}

GameObject* Child(GameObject* parent, const char* name) { return CreateGameObject(name, &parent->transform()); }

struct Gallery {
    std::unique_ptr<Engine> engine;
    RenderModule* render = nullptr;
    GameObject* screen = nullptr;
    std::shared_ptr<ui_draw::Kept> kept;
    bool ok = false;

    Gallery() {
        EngineConfig config;
        config.assetsDir = GW_BENCH_ASSETS_DIR;
        engine = std::make_unique<Engine>(config);
        RegisterEngineTypes();
        auto* input = engine->AddModule(std::make_unique<InputModule>());
        RenderModuleOptions o;
        o.surface = RenderModuleOptions::Surface::Offscreen;
        o.width = 1920;
        o.height = 1080;
        std::string error;
        auto m = RenderModule::Create(o, &error);
        if (!m) {
            fprintf(stderr, "no GL device: %s\n", error.c_str());
            return;
        }
        render = engine->AddModule(std::move(m));
        auto* cam = CreateGameObject("Main Camera")->AddComponent<Camera>();
        cam->clearFlags = CameraClearFlags::SolidColor;
        GameObject* es = CreateGameObject("EventSystem");
        es->AddComponent<ui::EventSystem>();
        es->AddComponent<ui::StandaloneInputModule>();
        input->scripted()->SetMousePosition(Vec2(560, 700));  // over a thumbnail

        std::ifstream in(std::string(GW_BENCH_ASSETS_DIR) + "/art/gallery.json");
        const nlohmann::json art = nlohmann::json::parse(in, nullptr, false);
        if (art.is_discarded()) {
            fprintf(stderr, "art/gallery.json cannot be read\n");
            return;
        }

        screen = CreateGameObject("Gallery");
        screen->AddComponent<ui::RectTransform>();
        screen->AddComponent<ui::Canvas>();
        auto* scaler = screen->AddComponent<ui::CanvasScaler>();
        scaler->uiScaleMode = ui::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = Vec2(1920, 1080);
        GameObject* bg = Child(screen, "Background");
        Rect(bg, Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0));
        bg->AddComponent<ui::Image>()->color = Color(0.1f, 0.1f, 0.12f, 1);
        GameObject* title = Child(screen, "Title");
        Rect(title, Vec2(0, 1), Vec2(1, 1), Vec2(0.5f, 1), Vec2(0, -20), Vec2(-80, 80));
        auto* t = title->AddComponent<ui::Text>();
        t->text = "<b>Gallery</b>";
        t->fontSize = 56;
        t->alignment = ui::TextAnchor::UpperCenter;
        GameObject* count = Child(screen, "Count");
        Rect(count, Vec2(0, 0), Vec2(1, 0), Vec2(0.5f, 0), Vec2(0, 20), Vec2(-80, 60));
        auto* c = count->AddComponent<ui::Text>();
        c->text = "Total collected: <color=#FFD040>12</color> / 51";
        c->fontSize = 32;
        c->alignment = ui::TextAnchor::MiddleCenter;

        GameObject* view = Child(screen, "Scroll View");
        Rect(view, Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(0, 0), Vec2(kCellW * kColumns + 20, 800));
        view->AddComponent<ui::Image>()->color = Color(1, 1, 1, 0.05f);
        view->AddComponent<ui::RectMask2D>();
        auto* scroll = view->AddComponent<ui::ScrollRect>();
        scroll->horizontal = false;
        const int items = int(art["items"].size());
        const int rows = (items + kColumns - 1) / kColumns;
        GameObject* content = Child(view, "Content");
        auto* contentRt = Rect(content, Vec2(0, 1), Vec2(1, 1), Vec2(0.5f, 1), Vec2(0), Vec2(0, kCellH * float(rows)));
        scroll->content = contentRt;
        int i = 0;
        GameObject* cursorOn = nullptr;
        for (auto& [name, item] : art["items"].items()) {
            const int col = i % kColumns, row = i / kColumns;
            GameObject* thumb = Child(content, name.c_str());
            Rect(thumb, Vec2(0, 1), Vec2(0, 1), Vec2(0, 1), Vec2(10 + kCellW * float(col), -kCellH * float(row)), Vec2(kCellW - 20, kCellH - 10));
            auto* image = thumb->AddComponent<ui::Image>();
            image->sprite = "art/" + item["file"].get<std::string>();
            image->preserveAspect = true;
            thumb->AddComponent<ui::Button>()->targetGraphic = image;
            GameObject* caption = Child(thumb, "Caption");
            Rect(caption, Vec2(0, 0), Vec2(1, 0), Vec2(0.5f, 1), Vec2(0, 0), Vec2(0, 36));
            auto* text = caption->AddComponent<ui::Text>();
            text->text = name;
            text->fontSize = 22;
            text->alignment = ui::TextAnchor::UpperCenter;
            if (i == 7) cursorOn = thumb;
            ++i;
        }
        GameObject* cursor = Child(cursorOn, "Cursor");
        Rect(cursor, Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(16, 16));
        cursor->AddComponent<ui::Image>()->sprite = "art/ui/gallery_cursor.png";
        GameObject* track = Child(screen, "Scrollbar");
        Rect(track, Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(kCellW * kColumns * 0.5f + 40, 0), Vec2(16, 800));
        track->AddComponent<ui::Image>()->color = Color(1, 1, 1, 0.2f);
        GameObject* handle = Child(track, "Handle");
        auto* handleRt = Rect(handle, Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0));
        handle->AddComponent<ui::Image>();
        auto* bar = track->AddComponent<ui::Scrollbar>();
        bar->direction = ui::ScrollbarDirection::BottomToTop;
        bar->handleRect = handleRt;
        scroll->verticalScrollbar = bar;
        scroll->SetEnabled(false);
        scroll->SetEnabled(true);
        scroll->SetVerticalNormalizedPosition(0.6f);
        ok = true;
    }

    double cpu = 0;  // the main thread's time in the last frame
    // One frame with the screen shown (the subject) or hidden and its kept quads drawn (the baseline).
    void Frame(bool withScreen) {
        if (screen->activeSelf() != withScreen) screen->SetActive(withScreen);
        const double c0 = ThreadSeconds();
        engine->Frame(1.0 / 60.0);
        if (!withScreen && kept) ui_draw::DrawKept(*kept, *render->screenTarget());
        Graphics::Finish();
        cpu = ThreadSeconds() - c0;
    }
};

void BM_GalleryFrame(benchmark::State& state) {
    Gallery g;
    if (!g.ok) {
        state.SkipWithError("no GL device or gallery data");
        return;
    }
    for (int i = 0; i < 10; ++i) g.Frame(true);  // warm up: pictures loaded, texts laid out
    g.kept = ui_draw::KeepLastDrawing();
    const double quads = double(ui_draw::LastQuadCount()), batches = double(ui_draw::LastBatchCount());
    for (int i = 0; i < 5; ++i) g.Frame(false), g.Frame(true);
    double subjectCpu = 0, baselineCpu = 0;
    long long frames = 0;
    bench::Ratio(
        state,
        [&] {
            g.Frame(false);
            baselineCpu += g.cpu;
        },
        [&] {
            g.Frame(true);
            subjectCpu += g.cpu;
            ++frames;
        },
        2.0);
    const double n = double(std::max<long long>(frames, 1));
    state.counters["interface_cpu_ms"] = subjectCpu / n * 1e3;
    state.counters["prebuilt_cpu_ms"] = baselineCpu / n * 1e3;
    state.counters["ratio_cpu"] = subjectCpu / baselineCpu;  // for reference: the game thread's share
    state.counters["quads"] = quads;
    state.counters["batches"] = batches;
}
BENCHMARK(BM_GalleryFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The gallery open, frame after frame: what the heap is asked for.
void BM_GalleryFrameAllocations(benchmark::State& state) {
    Gallery g;
    if (!g.ok) {
        state.SkipWithError("no GL device or gallery data");
        return;
    }
    for (int i = 0; i < 10; ++i) g.Frame(true);
    bench::CountAllocationsPerFrame(state, [&] { g.Frame(true); });
}
BENCHMARK(BM_GalleryFrameAllocations)->Unit(benchmark::kMillisecond)->MinTime(0.5);

}  // namespace

BENCHMARK_MAIN();
