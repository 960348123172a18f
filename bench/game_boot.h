// The real game started offscreen for drawing benchmarks: boot, home scene, and a level through the game
// manager, with the frame clock stepped at 1/60 s.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/register.h"
#include "engine/render/render_module.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_file.h"
#include "game/flow/GameManager.h"
#include "game/register.h"

namespace bench {

class GameBoot {
public:
    explicit GameBoot(int width = 1280, int height = 720) {
        dataDir_ = (std::filesystem::temp_directory_path() / ("gw-bench-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(dataDir_);
        engine::EngineConfig config;
        const char* assets = std::getenv("GW_ASSETS");  // as the game reads it
        config.assetsDir = assets ? assets : GW_BENCH_ASSETS_DIR;
        config.dataDir = dataDir_;
        config.headless = true;
        engine_ = std::make_unique<engine::Engine>(config);
        engine::logging::SetMinLevel(engine::LogLevel::Error);
        engine::project::Load(config.assetsDir + "/project.json");
        game::RegisterGameTypes();
        engine::ModuleOptions modules;
        modules.headless = true;
        modules.offscreenRender = true;
        modules.width = width;
        modules.height = height;
        engine::InstallModules(*engine_, modules);
        render_ = engine::RenderModule::Current();
        if (!render_ || !render_->hasDevice()) {
            std::fprintf(stderr, "no GL device\n");
            return;
        }
        engine::SceneManager::SetBuildList(engine::scene_file::ReadBuildList());
        engine::SceneManager::LoadScene(0);
        ok_ = RunUntil([] { return engine::SceneManager::GetActiveScene().name() == "Home"; }, 30);
    }
    ~GameBoot() {
        engine_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    bool ok() const { return ok_; }
    engine::Engine& engine() { return *engine_; }
    engine::RenderModule& render() { return *render_; }

    void Frame() { engine_->Frame(1.0 / 60.0); }
    // Steps frames until done() holds; false when it does not within maxSeconds of game time.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds) {
        for (int i = 0; i < int(maxSeconds * 60); ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    // Loads level n as the main menu does and runs until it has started and settled.
    bool EnterLevel(int n, double settleSeconds) {
        if (!ok_ || !game::GameManager::Instance()) return ok_ = false;
        game::GameManager::Instance()->LoadLevel(n);
        const std::string name = "Level" + std::to_string(n);
        ok_ = RunUntil([&] {
            return engine::SceneManager::GetActiveScene().name() == name && !game::GameManager::Instance()->loadingNextLevel;
        }, 30);
        for (int i = 0; ok_ && i < int(settleSeconds * 60); ++i) Frame();
        return ok_;
    }

private:
    std::string dataDir_;
    std::unique_ptr<engine::Engine> engine_;
    engine::RenderModule* render_ = nullptr;
    bool ok_ = false;
};

}  // namespace bench
