// Scene loading: requests queue during a frame and are carried out at its end.
#include "src/scene/scene_manager.h"

#include <filesystem>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_file.h"
#include "src/scene/lifecycle.h"

namespace engine {
namespace {

// Queues scene loads and carries them out in ProcessQueue, with SceneManager as the static front
// to the current engine's SceneLoader. A load has two steps: Build makes the objects in a scene
// set apart, and Activate swaps or adds that scene and wakes it. A plain request does both in one
// pass, while an async one is activated a pass later. Because Build comes first, a broken file
// leaves the running scenes as they were.
SceneLoader& S() { return Engine::Current().sceneLoader(); }

// The op pointer is what marks a request as async later on. A scene outside the build list is
// still allowed and gets index -1.
SceneLoader::Request MakeRequest(std::string_view name, LoadSceneMode mode, bool async) {
    SceneLoader::Request r;
    r.name = std::string(name);
    r.buildIndex = SceneManager::BuildIndexOf(name);
    r.mode = mode;
    if (async) r.op = std::make_shared<AsyncOperation>();
    return r;
}

}  // namespace

// A source registered in memory wins over a file of the same name.
std::string SceneLoader::TextOf(const std::string& name) const {
    if (auto it = sources.find(name); it != sources.end()) return it->second;
    return scene_file::ReadAsset("scenes/" + name + ".json");
}

bool SceneLoader::Build(Request& r) {
    Lifecycle& l = engine_.lifecycle();
    auto scene = l.MakeScene(r.name, r.buildIndex);
    try {
        scene_file::Build("scenes/" + r.name + ".json", TextOf(r.name), *scene);
    } catch (const SceneFileError& e) {
        LogError(Str("Scene \"", r.name, "\" not loaded: ", e.what()));
        return false;
    }
    r.built = std::move(scene);
    return true;
}

void SceneLoader::UnloadAllButPersistent() {
    Lifecycle& l = engine_.lifecycle();
    // Gathered first, so the loop below does not walk l.scenes while scenes are being unloaded.
    std::vector<Scene*> doomed;
    for (auto& s : l.scenes)
        if (s.get() != l.persistent) doomed.push_back(s.get());
    for (Scene* s : doomed) {
        // Modules are told before the unload, while the scene's objects can still be looked at;
        // the unloaded event follows it.
        for (auto& m : engine_.modulesForHooks()) m->OnSceneUnloading(*s);
        l.UnloadScene(s);
        unloaded.Invoke(*s);
    }
}

// Needs a request whose Build succeeded. The old scenes go first in Single mode, and the new one
// becomes active before its objects wake, so GetActiveScene already names it for them. An additive
// load takes that role only if no scene holds it.
void SceneLoader::Activate(Request& r) {
    Lifecycle& l = engine_.lifecycle();
    if (r.mode == LoadSceneMode::Single) UnloadAllButPersistent();
    Scene* scene = l.AddScene(std::move(r.built));
    if (r.mode == LoadSceneMode::Single || !l.activeScene) l.activeScene = scene;
    // Works on a copy of the list, since objects that wake may add or remove roots.
    auto roots = scene->rootObjects();
    for (GameObject* go : roots) l.RefreshActive(go);
    Log(Str("Scene \"", scene->name(), "\" loaded"));
    if (r.op) {
        r.op->done_ = true;
        r.op->completed.Invoke(*r.op);
    }
    loaded.Invoke(*scene, r.mode);
}

bool SceneLoader::LoadNow(const std::string& name, LoadSceneMode mode) {
    Request r = MakeRequest(name, mode, false);
    if (!Build(r)) return false;
    Activate(r);
    return true;
}

// Swapping the queue out means that loads requested by waking objects land in the fresh queue and
// wait for the next call.
void SceneLoader::ProcessQueue() {
    if (queue.empty()) return;
    std::vector<Request> work;
    work.swap(queue);
    for (auto& r : work) {
        if (r.op && r.built) {
            Activate(r);  // built last frame
            continue;
        }
        if (!Build(r)) {
            if (r.op) {
                // A broken scene never completes; say so once and drop the request.
                r.op->progress_ = 0;
            }
            continue;
        }
        if (r.op) {
            // An async load shows 0.9 between being built and being activated; done_ is set only
            // in Activate.
            r.op->progress_ = 0.9f;
            queue.push_back(std::move(r));  // activated at the end of the next frame
        } else {
            Activate(r);
        }
    }
}

// Facade.
void SceneManager::SetBuildList(std::vector<std::string> names) { S().buildList = std::move(names); }
const std::vector<std::string>& SceneManager::BuildList() { return S().buildList; }

// With a name listed twice, the first position is returned.
int SceneManager::BuildIndexOf(std::string_view name) {
    auto& list = S().buildList;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == name) return int(i);
    return -1;
}

namespace {
// An empty name in the list counts as missing, just like an index out of range.
bool NameOfIndex(int buildIndex, std::string& out) {
    auto& list = S().buildList;
    if (buildIndex < 0 || size_t(buildIndex) >= list.size() || list[size_t(buildIndex)].empty()) {
        LogError(Str("Scene with build index ", buildIndex, " is not in the build list"));
        return false;
    }
    out = list[size_t(buildIndex)];
    return true;
}
// Logs the failure itself, so callers simply return.
bool Exists(std::string_view name) {
    if (S().sources.count(std::string(name))) return true;
    if (std::filesystem::is_regular_file(assets::FullPath("scenes/" + std::string(name) + ".json"))) return true;
    LogError(Str("Scene \"", name, "\" does not exist"));
    return false;
}
}  // namespace

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    if (!Exists(name)) return;
    S().Enqueue(MakeRequest(name, mode, false));
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    std::string name;
    if (NameOfIndex(buildIndex, name)) LoadScene(name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    // Callers never get null, but this operation belongs to no request, so nothing will complete
    // it.
    if (!Exists(name)) return std::make_shared<AsyncOperation>();
    auto r = MakeRequest(name, mode, true);
    auto op = r.op;
    S().Enqueue(std::move(r));
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    std::string name;
    if (!NameOfIndex(buildIndex, name)) return std::make_shared<AsyncOperation>();
    return LoadSceneAsync(name, mode);
}

// Falls back to the persistent scene when no scene is active.
Scene& SceneManager::GetActiveScene() {
    Lifecycle& l = Engine::Current().lifecycle();
    return l.activeScene ? *l.activeScene : *l.persistent;
}

void SceneManager::SetActiveScene(Scene& scene) { Engine::Current().lifecycle().activeScene = &scene; }

int SceneManager::sceneCount() { return int(Engine::Current().lifecycle().scenes.size()) - 1; }

// The persistent scene takes slot 0 and is hidden from this count: with three scenes held,
// sceneCount() is 2 and indices 0 and 1 mean slots 1 and 2. The index is not checked, so it must
// lie in that range.
Scene& SceneManager::GetSceneAt(int i) { return *Engine::Current().lifecycle().scenes[size_t(i) + 1]; }

Scene& SceneManager::PersistentScene() { return *Engine::Current().lifecycle().persistent; }

void SceneManager::AddSceneSource(std::string name, std::string json) { S().sources[std::move(name)] = std::move(json); }

Event<Scene&, LoadSceneMode>& SceneManager::sceneLoaded() { return S().loaded; }
Event<Scene&>& SceneManager::sceneUnloaded() { return S().unloaded; }

}  // namespace engine
