// The game executable: options, engine set-up, the main loop.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "engine/audio/audio_module.h"
#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/debug/debug_overlay.h"
#include "engine/engine.h"
#include "engine/input/input_module.h"
#include "engine/register.h"
#include "engine/render/render_module.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_file.h"
#include "engine/storage/data_directory.h"
#include "game/build_config.h"
#include "game/GameIdentity.h"
#include "game/autoplay/Autoplay.h"
#include "game/flow/BuildCheck.h"
#include "game/flow/Platform.h"
#include "game/register.h"
#include "game/world/WorldDebugDrawing.h"
#include "frame_settings.h"
#include "input_script.h"
#include "launch.h"
#include "options.h"

namespace {

// Takes the program from its command line to its exit code. Options come first, then the engine,
// project settings and modules, and after those the checks on scenes, route, script and seed, so a
// bad input ends the run before the first frame. The launch helpers are then attached to an object
// that outlives scene loads, and the loop feeds the engine one frame duration at a time. Exit code
// 2 means unusable options, 1 a failed set-up or an autoplay that did not finish, 0 a normal end.
bool HasDisplay() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // The offscreen driver counts as no display even where DISPLAY is set.
    if (driver && std::string_view(driver) == "offscreen") return false;
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

// The --assets option wins over the GW_ASSETS variable, which wins over the directory fixed at
// build time.
std::string FindAssets(const app::Options& o) {
    if (!o.assetsDir.empty()) return o.assetsDir;
    if (const char* env = std::getenv("GW_ASSETS")) return env;
    return game::build::kAssetsDir;
}

// Reads the build list (assets/build.json) and checks every scene in it and what the game needs of them
// (the boot object, scenes to go to); false with error lines naming what is broken or missing, so the
// game never starts on it.
bool LoadBuildList() {
    std::vector<std::string> names;
    try {
        names = engine::scene_file::ReadBuildList();
    } catch (const engine::SceneFileError& e) {
        engine::LogError(e.what());
        return false;
    }
    engine::SceneManager::SetBuildList(names);
    std::vector<std::string> problems = game::CheckBuild(names);
    // Logs all the problems before failing, so they can be mended in one go.
    for (auto& problem : problems) engine::LogError(problem);
    return problems.empty();
}

}  // namespace

int main(int argc, char** argv) {
    using Clock = std::chrono::steady_clock;
    auto parsed = app::ParseOptions(argc, argv);
    if (!parsed) return 2;
    app::Options opt = *parsed;

    engine::LogLevel level;
    // ParseOptions passes the level through as plain text; this is where an unknown word is turned
    // down.
    if (!engine::logging::ParseLevel(opt.logLevel, level)) {
        std::fprintf(stderr, "game: --log-level takes info, warning, error or none\n");
        return 2;
    }
    engine::logging::SetMinLevel(level);
    if (!opt.headless && !HasDisplay()) {
        // Decided before the engine configuration is filled in, since that and the module options
        // both copy the flag. The reason is kept in headlessForced and logged once the log file
        // has been opened.
        opt.headless = true;
        opt.headlessForced = true;
    }

    engine::EngineConfig config;
    config.assetsDir = FindAssets(opt);
    config.appName = game::kApplicationName;
    config.dataDir = opt.dataDir;
    config.headless = opt.headless;
    engine::Engine engine(config);

    std::string dataDir = engine::DataDirectory();
    // A log file that cannot be opened costs a warning and not the run.
    if (!engine::logging::OpenFile(dataDir + "/log.txt")) engine::LogWarning("Cannot write the log file in " + dataDir);
    if (opt.headlessForced) engine::Log("No display found: running headless");
    engine::Log("Data directory: " + dataDir);

    std::string problem = engine::project::Load(config.assetsDir + "/project.json");
    // An empty string means the project settings were loaded; other text is the problem itself.
    if (!problem.empty()) {
        engine::LogError(problem);
        return 1;
    }
    game::SetCurrentPlatform(game::ParsePlatform(opt.platform).value_or(game::Platform::Default));
    game::RegisterGameTypes();
    engine::ModuleOptions modules;
    modules.headless = opt.headless;
    modules.services = opt.services;
    modules.title = game::kWindowTitle;
    modules.scriptedInput = opt.autoplay;  // the autoplay presses the keys
    // Headless runs draw (offscreen) only when a picture is asked for.
    modules.offscreenRender = opt.headless && (!opt.screenshot.empty() || opt.screenshotEvery > 0);
    engine::InstallModules(engine, modules);
    engine::RenderModule* render = engine::RenderModule::Current();
    // Past this check render is not null whenever a screenshot option is set. The calls to
    // ScreenshotEvery and SaveScreenshot rely on that and do not test it again.
    if ((!opt.screenshot.empty() || opt.screenshotEvery > 0) && !render) {
        engine::LogError("Screenshots were asked for, but nothing can be drawn here");
        return 1;
    }
    if (opt.screenshotEvery > 0) {
        std::error_code ec;
        // With the error code argument a failure does not throw, and the run goes on.
        std::filesystem::create_directories(opt.screenshotDir, ec);
        render->ScreenshotEvery(opt.screenshotEvery, opt.screenshotDir);
    }
    if (!opt.audioCapture.empty() && !engine.Get<engine::AudioModule>()->StartCapture(opt.audioCapture)) return 1;
    // Input: the mouse stands in for a finger when a desktop runs the phone's configuration; recording
    // and replay.
    engine::InputModule* input = engine.Get<engine::InputModule>();
    if (opt.platform == "android" && !opt.headless) input->SetMouseActsAsTouch(true);
    // Has to come before the seed is chosen, because replaySeed is asked for the recording's seed
    // further down.
    if (!opt.replayPath.empty() && !input->StartReplay(opt.replayPath)) return 1;
    if (!LoadBuildList()) {
        engine::LogError("The game cannot start: a scene is broken or missing what the game needs (see above)");
        return 1;
    }

    // Without a level the autoplay goes through the menus to level 0.
    std::optional<game::AutoplayRoute> route;
    const bool throughMenus = opt.autoplay && opt.level < 0;
    if (opt.autoplay) {
        std::string why;
        route = game::AutoplayRoute::Load(throughMenus ? 0 : opt.level, &why);
        if (!route) {
            engine::LogError(why);
            return 1;
        }
    }
    std::optional<app::InputScriptText> script;
    if (!opt.inputScript.empty()) {
        std::string why;
        script = app::ReadInputScript(opt.inputScript, &why);
        if (!script) {
            engine::LogError(why);
            return 1;
        }
    }

    // The shared random numbers (the enemies' choices among them): from the given seed, the replayed
    // recording's, or the clock, logged so that the run can be repeated.
    const std::optional<uint32_t> givenSeed = opt.seed ? opt.seed : input->replaySeed();
    const uint32_t seed = givenSeed ? *givenSeed : uint32_t(Clock::now().time_since_epoch().count());
    engine::Random::InitState(seed);
    engine::Log(engine::Str("Random seed ", seed, givenSeed ? "" : " (--seed repeats this run)"));
    // Started after the seed is settled, as the recording stores it; a later replay then draws the
    // same random numbers.
    if (!opt.recordPath.empty() && !input->StartRecording(opt.recordPath, seed)) return 1;
    if (!opt.scene.empty()) {
        std::string text;
        // LoadBuildList checked just the scenes of the build list, and --scene may name one
        // outside it, so this scene gets its own check before anything loads it.
        if (!engine::assets::ReadText("scenes/" + opt.scene + ".json", text)) {
            engine::LogError("There is no scene \"" + opt.scene + "\" (scenes/" + opt.scene + ".json)");
            return 1;
        }
        if (auto problems = engine::scene_file::Check(opt.scene + ".json", text); !problems.empty()) {
            for (const std::string& p : problems) engine::LogError(p);
            engine::LogError("The scene \"" + opt.scene + "\" is broken (see above)");
            return 1;
        }
    }
    // The overlay (F3) shows the game's own shapes too.
    game::WorldDebugDrawing::Install(engine::DebugOverlay::Of(engine));
    if (opt.debugOverlay) engine::DebugOverlay::Of(engine).SetVisible(true);

    // Helpers for the launch options live beside the boot objects and survive every load.
    if (opt.level >= 0 || opt.demo || script || route || !opt.scene.empty()) {
        engine::GameObject* launcher = engine::CreateGameObject("Launcher");
        engine::DontDestroyOnLoad(launcher);
        // One launcher at most: with both --demo and --level the tour wins and the level is
        // ignored. A plain --autoplay gets none of the three, since it finds its own way through
        // the menus.
        if (opt.demo) launcher->AddComponent<app::DemoDirector>();
        else if (opt.level >= 0) launcher->AddComponent<app::LaunchLevel>()->level = opt.level;
        else if (!opt.scene.empty()) launcher->AddComponent<app::LaunchScene>()->scene = opt.scene;
        if (route) {
            auto* autoplay = launcher->AddComponent<game::Autoplay>();
            autoplay->route = *route;
            autoplay->throughMenus = throughMenus;
        }
        // Moves the steps out of script, so it must not be read after this.
        if (script) launcher->AddComponent<app::InputScript>()->script = std::move(*script);
    }
    // Loads the first scene of the build list. The launcher exists by now, so its components can
    // watch the boot from the start.
    engine::SceneManager::LoadScene(0);

    // Headless runs step one frame of the frame-rate target without waiting; windowed runs follow the
    // real clock.
    auto last = Clock::now();
    long long frames = 0;
    double elapsed = 0;
    while (!engine.quitRequested()) {
        double dt;
        // Tested before headless: a replay uses the recorded durations in both kinds of run, and
        // ends when they run out.
        if (!opt.replayPath.empty()) {
            if (!input->NextReplayFrameSeconds(dt)) {
                engine::Log("The input recording has been played to its end");
                break;
            }
            // Replay does not measure time with last, but the sleep at the end of a windowed frame
            // counts from it.
            last = Clock::now();
        } else if (opt.headless) {
            dt = app::HeadlessFrameSeconds(engine);
        } else {
            auto now = Clock::now();
            // Measured from one frame's start to the next, so it includes the sleep below as well
            // as the work.
            dt = std::chrono::duration<double>(now - last).count();
            last = now;
        }
        engine.Frame(dt);
        ++frames;
        elapsed += dt;
        if (opt.frames > 0 && frames >= opt.frames) break;
        // Sums the frame durations, so a headless run counts game time: --seconds 2 at a target of
        // 60 takes about 120 frames, however quickly they are computed.
        if (opt.seconds > 0 && elapsed >= opt.seconds) break;
        if (!opt.headless && engine.targetFrameRate > 0) {
            // Counted from the frame's start, not from now: at a target of 50 a frame lasts 20 ms,
            // so 5 ms of work leaves 15 ms of sleep. A frame that overran does not sleep at all.
            auto frameEnd = last + std::chrono::duration<double>(1.0 / engine.targetFrameRate);
            std::this_thread::sleep_until(frameEnd);
        }
    }
    if (!opt.screenshot.empty()) {
        if (render->SaveScreenshot(opt.screenshot)) engine::Log("Screenshot written to " + opt.screenshot);
        else engine::LogError("The screenshot could not be written to " + opt.screenshot);
    }
    if (!opt.audioCapture.empty()) {
        engine.Get<engine::AudioModule>()->StopCapture();
        engine::Log("Sound captured to " + opt.audioCapture);
    }
    engine::Log(engine::Str("Quitting after ", frames, " frames (", elapsed, " s) in scene \"", app::ActiveSceneName(), "\""));
    // Makes the exit code tell a script whether the route was completed. An outcome other than
    // Finished gives 1, and the message is added just for a run cut short by --frames, --seconds
    // or a quit.
    if (opt.autoplay && game::Autoplay::LastOutcome() != game::Autoplay::Outcome::Finished) {
        if (game::Autoplay::LastOutcome() == game::Autoplay::Outcome::Running) engine::LogError("The autoplay was stopped before its route was done");
        return 1;
    }
    return 0;
}
