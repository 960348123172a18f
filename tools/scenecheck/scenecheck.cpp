// Checks every scene of the build list and every template file: unknown components or fields, wrong
// field types, references to nothing, bad event calls and the component types' own authoring rules are
// reported with file, object and field, and so is what the game needs of its scenes (the boot object,
// scenes to go to).
//   scenecheck [--assets DIR] [scene-or-template.json ...]
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/register.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_file.h"
#include "game/build_config.h"
#include "game/flow/BuildCheck.h"
#include "game/register.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    std::string assets = game::build::kAssetsDir;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--assets" && i + 1 < argc) assets = argv[++i];
        else if (a == "--help") {
            std::puts("usage: scenecheck [--assets DIR] [files relative to the assets folder...]");
            return 0;
        } else files.push_back(a);
    }
    engine::logging::SetMinLevel(engine::LogLevel::Error);
    engine::EngineConfig config;
    config.assetsDir = assets;
    engine::Engine engine(config);
    std::string problem = engine::project::Load(assets + "/project.json");
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }
    game::RegisterGameTypes();
    engine::InstallModules(engine, {});

    int bad = 0;
    size_t checked = 0;
    if (files.empty()) {
        // The build list's scenes, with what the game needs of them (the boot object, scenes to go to).
        std::vector<std::string> scenes;
        try {
            scenes = engine::scene_file::ReadBuildList();
        } catch (const engine::SceneFileError& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
        std::vector<std::string> problems = game::CheckBuild(scenes);
        for (auto& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
        bad += problems.empty() ? 0 : 1;
        checked += scenes.size();
        if (fs::is_directory(assets + "/prefabs"))
            for (auto& e : fs::directory_iterator(assets + "/prefabs"))
                if (e.path().extension() == ".json") files.push_back("prefabs/" + e.path().filename().string());
    }
    for (auto& f : files) {
        std::vector<std::string> problems;
        try {
            problems = engine::scene_file::Check(f, engine::scene_file::ReadAsset(f));
        } catch (const engine::SceneFileError& e) {
            problems.push_back(e.what());
        }
        for (auto& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
        if (!problems.empty()) ++bad;
    }
    std::printf("%zu files checked, %d with problems\n", checked + files.size(), bad);
    return bad ? 1 : 0;
}
