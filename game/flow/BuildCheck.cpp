// The build's start-up checks.
#include "game/flow/BuildCheck.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/scene_file.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlatformInitializerManager.h"
#include "game/platform/AchievementManager.h"

namespace game {
namespace {

// Gathers the components of type T below all the roots into one list; the loop relies on each call
// adding to what was found before.
template <class T>
std::vector<T*> Everywhere(const std::vector<engine::GameObject*>& roots) {
    std::vector<T*> found;
    for (engine::GameObject* r : roots) r->GetComponentsInChildren(found, true);
    return found;
}

bool Listed(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

// Goes through the build list in order and collects problems instead of stopping at the first one.
// Each scene file is read and given to the engine's check together with the inspect callback,
// which adds the game's own rules while the scene's objects are at hand. The one fact carried from
// scene to scene is whether a GameManager was seen, and it is judged after the loop.
std::vector<std::string> CheckBuild(const std::vector<std::string>& buildList,
                                    const std::function<std::string(const std::string& file)>& readFile) {
    std::vector<std::string> problems;
    if (buildList.empty()) return {"the build list names no scene: there is nothing to start"};
    auto read = readFile ? readFile : [](const std::string& file) { return engine::scene_file::ReadAsset(file); };
    bool gameManagerFound = false;
    for (size_t index = 0; index < buildList.size(); ++index) {
        const std::string file = "scenes/" + buildList[index] + ".json";
        // Captures index and file by reference, so it is valid just within its own turn of the
        // loop.
        auto inspect = [&](const std::vector<engine::GameObject*>& roots, std::vector<std::string>& out) {
            if (index == 0) {
                auto boots = Everywhere<PlatformInitializerManager>(roots);
                if (boots.empty()) {
                    out.push_back(file + ": no boot object: no object holds a PlatformInitializerManager");
                } else {
                    // With several boot objects in scene 0, the first one found is the one
                    // examined.
                    PlatformInitializerManager* boot = boots.front();
                    const std::string path = boot->gameObject().path();
                    if (!boot->GetComponent<AchievementManager>())
                        out.push_back(file + ": object \"" + path + "\", the boot object, has no AchievementManager");
                    for (const std::string* scene : {&boot->_firstSceneToLoad, &boot->_sceneToLoadOnUserChanged})
                        if (!Listed(buildList, *scene))
                            out.push_back(file + ": object \"" + path + "\": the scene \"" + *scene +
                                          "\" that PlatformInitializerManager loads is not in the build list");
                }
            }
            for (GameManager* gm : Everywhere<GameManager>(roots)) {
                gameManagerFound = true;
                const std::string where = file + ": object \"" + gm->gameObject().path() + "\", field \"GameManager._gameScenes\": ";
                // An empty entry inside the list is accepted, as GameManager::HasScene treats it
                // as an index without a scene; a list with no entries is a problem.
                if (gm->_gameScenes.empty()) out.push_back(where + "the list of scenes is empty");
                for (const std::string& scene : gm->_gameScenes)
                    if (!scene.empty() && !Listed(buildList, scene))
                        out.push_back(where + "\"" + scene + "\" is not in the build list");
            }
        };
        std::vector<std::string> found;
        // A scene file error becomes that scene's problem and the loop goes on to the next file.
        // Other exceptions leave CheckBuild.
        try {
            found = engine::scene_file::Check(file, read(file), inspect);
        } catch (const engine::SceneFileError& e) {
            found = {e.what()};
        }
        problems.insert(problems.end(), found.begin(), found.end());
    }
    // A scene that could not be read was not inspected, so a GameManager in it does not count and
    // this line can follow that scene's own error.
    if (!gameManagerFound) problems.push_back("no scene of the build list holds the GameManager: nothing would load the levels");
    return problems;
}

}  // namespace game
