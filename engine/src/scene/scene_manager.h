// Internal: the state behind the SceneManager facade, and the load queue carried out at the end of a frame.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace engine {

class Engine;

class SceneLoader {
public:
    explicit SceneLoader(Engine& engine) : engine_(engine) {}

    struct Request {
        std::string name;
        int buildIndex = -1;
        LoadSceneMode mode = LoadSceneMode::Single;
        std::shared_ptr<AsyncOperation> op;  // null for a single (synchronous) load
        std::unique_ptr<Scene> built;        // async: objects made, waiting for activation
    };

    std::vector<std::string> buildList;
    std::map<std::string, std::string, std::less<>> sources;
    std::vector<Request> queue;
    Event<Scene&, LoadSceneMode> loaded;
    Event<Scene&> unloaded;

    void Enqueue(Request r) { queue.push_back(std::move(r)); }
    // Carries out the loads requested before this call; those requested meanwhile wait a frame.
    void ProcessQueue();
    // Loads a scene now (used at start-up and by tests); false and an error line if it is broken.
    bool LoadNow(const std::string& name, LoadSceneMode mode);
    std::string TextOf(const std::string& name) const;

private:
    bool Build(Request& r);
    void Activate(Request& r);
    void UnloadAllButPersistent();
    Engine& engine_;
};

}  // namespace engine
