// The home scene's gallery, open as a player sees it, against drawing the same quads and glyphs as one
// pre-built mesh, at 1920 × 1080, with the heap allocations per frame once open.
//
// The scene is the shipped home scene, reached through the boot and logo scenes with a dozen images
// unlocked; the Gallery tab is opened, a thumbnail selected (the cursor on it, its picture in the
// viewer), and the scene runs until its particle systems have filled up. Subject frames run the whole engine frame with the menu
// shown; baseline frames run it with the menu and the title hidden and then draw the interface quads
// the subject drew, kept in a buffer of their own with the same textures, clips and batches. They
// alternate (bench/ratio.h), each ending with glFinish.
//   BM_HomeGalleryFrame             ratio (goal 2)
//   BM_HomeGalleryFrameAllocations  allocs_per_frame with the gallery open (goal 0)
#define BENCH_COUNT_ALLOCATIONS
#include "bench/alloc_counter.h"
#include "bench/ratio.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/register.h"
#include "engine/render/graphics.h"
#include "engine/render/render_module.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_file.h"
#include "engine/ui/event_system.h"
#include "engine/ui/scroll_rect.h"
#include "engine/src/render/ui_draw.h"
#include "game/persistence/DataInterface.h"
#include "game/register.h"
#include "game/ui/GalleryController.h"
#include "game/ui/VFXMenu.h"

using namespace engine;

namespace {

struct HomeGallery {
    std::unique_ptr<Engine> engine;
    RenderModule* render = nullptr;
    GameObject* menu = nullptr;
    GameObject* title = nullptr;
    std::shared_ptr<ui_draw::Kept> kept;
    std::string dataDir;
    bool ok = false;

    HomeGallery() {
        logging::SetMinLevel(LogLevel::Warning);
        dataDir = (std::filesystem::temp_directory_path() / ("gw-bench-home-" + std::to_string(::getpid()))).string();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        EngineConfig config;
        config.assetsDir = GW_BENCH_ASSETS_DIR;
        config.dataDir = dataDir;
        engine = std::make_unique<Engine>(config);
        project::Load(std::string(GW_BENCH_ASSETS_DIR) + "/project.json");
        game::RegisterGameTypes();
        ModuleOptions o;
        o.headless = true;
        o.offscreenRender = true;
        o.scriptedInput = true;
        o.width = 1920;
        o.height = 1080;
        InstallModules(*engine, o);
        render = RenderModule::Current();
        if (!render) {
            fprintf(stderr, "no GL device\n");
            return;
        }
        SceneManager::SetBuildList(scene_file::ReadBuildList());
        SceneManager::LoadScene(0);
        for (int i = 0; i < 60 * 30 && SceneManager::GetActiveScene().name() != "Home"; ++i) engine->Frame(1.0 / 60);
        game::SaveData* data = game::DataInterface::Data();
        if (!data) return;
        data->ItemSbloccati = std::vector<std::string>{"livello 1 (1)", "livello 1 (2)", "livello 1 (5)", "nebbia (1)", "nebbia (4)",
                                                       "bianco e nero (2)", "deserto (3)", "deserto (7)", "cartoncino (1)",
                                                       "giungla (2)", "giungla (5)", "giungla (6)"};
        SceneManager::LoadScene("Home");
        auto* vfx = static_cast<game::VFXMenu*>(nullptr);
        for (int i = 0; i < 60 * 10; ++i) {
            engine->Frame(1.0 / 60);
            vfx = FindObjectOfType<game::VFXMenu>();
            if (vfx && vfx->opened()) break;
        }
        if (!vfx || !vfx->opened()) return;
        vfx->OnButtonClick(game::VFXMenu::kGallery);
        for (int i = 0; i < 60; ++i) engine->Frame(1.0 / 60);
        game::GalleryController* gallery = vfx->_galleryController.get();
        if (!gallery || gallery->_buttons.size() < 51) return;
        ui::EventSystem::current()->SetSelectedGameObject(&gallery->_buttons[9]->gameObject());
        // The particles fill up to their counts (their lifetimes are up to 10 s): the steady state.
        for (int i = 0; i < 150; ++i) engine->Frame(0.1);
        menu = &vfx->gameObject();
        title = Find("Title");
        ok = true;
    }
    ~HomeGallery() {
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    void Show(bool on) {
        if (menu->activeSelf() != on) menu->SetActive(on);
        if (title && title->activeSelf() != on) title->SetActive(on);
    }
    // One frame with the menu shown (the subject) or hidden and its kept quads drawn (the baseline).
    void Frame(bool withMenu) {
        Show(withMenu);
        engine->Frame(1.0 / 60.0);
        if (!withMenu && kept) ui_draw::DrawKept(*kept, *render->screenTarget());
        Graphics::Finish();
    }
};

void BM_HomeGalleryFrame(benchmark::State& state) {
    HomeGallery g;
    if (!g.ok) {
        state.SkipWithError("no GL device, or the home scene's gallery could not be opened");
        return;
    }
    for (int i = 0; i < 10; ++i) g.Frame(true);
    g.kept = ui_draw::KeepLastDrawing();
    const double quads = double(ui_draw::LastQuadCount()), batches = double(ui_draw::LastBatchCount());
    for (int i = 0; i < 5; ++i) g.Frame(false), g.Frame(true);
    bench::Ratio(state, [&] { g.Frame(false); }, [&] { g.Frame(true); }, 2.0);
    state.counters["quads"] = quads;
    state.counters["batches"] = batches;
}
BENCHMARK(BM_HomeGalleryFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_HomeGalleryFrameAllocations(benchmark::State& state) {
    HomeGallery g;
    if (!g.ok) {
        state.SkipWithError("no GL device, or the home scene's gallery could not be opened");
        return;
    }
    for (int i = 0; i < 10; ++i) g.Frame(true);
    bench::CountAllocationsPerFrame(state, [&] { g.Frame(true); });
}
BENCHMARK(BM_HomeGalleryFrameAllocations)->Unit(benchmark::kMillisecond)->MinTime(0.5);

}  // namespace

BENCHMARK_MAIN();
