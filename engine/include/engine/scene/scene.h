// Scenes and their loading: the build list, single and asynchronous loads, objects that survive loads.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"

namespace engine {

class GameObject;
class Transform;

class Scene {
public:
    Scene(std::string name, int buildIndex, int handle) : name_(std::move(name)), buildIndex_(buildIndex), handle_(handle) {}
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    const std::vector<GameObject*>& rootObjects() const { return roots_; }

private:
    friend class Lifecycle;
    std::string name_;
    int buildIndex_;
    int handle_;
    bool loaded_ = false;
    bool live_ = true;          // false for the template store: its objects never run
    std::vector<GameObject*> roots_;
};

enum class LoadSceneMode { Single, Additive };

// Progress of an asynchronous load; done once the scene's objects are created and enabled.
class AsyncOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : progress_; }
    Event<AsyncOperation&> completed;

private:
    friend class SceneLoader;
    bool done_ = false;
    float progress_ = 0;
};

class SceneManager {
public:
    // The build list: index → scene name. Scene files live at <assets>/scenes/<name>.json.
    static void SetBuildList(std::vector<std::string> names);
    static const std::vector<std::string>& BuildList();
    static int BuildIndexOf(std::string_view name);

    // Loads are carried out at the end of the frame (single loads replace every object not marked to
    // survive loads). Unknown names and indices are logged as errors and ignored.
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);

    static Scene& GetActiveScene();
    static void SetActiveScene(Scene& scene);
    static int sceneCount();
    static Scene& GetSceneAt(int i);
    // The scene holding objects marked to survive loads.
    static Scene& PersistentScene();

    // Scene sources other than files (tests, generated scenes): text of a scene file by name.
    static void AddSceneSource(std::string name, std::string json);

    // Raised after a scene's creation and enable calls and before its start calls.
    static Event<Scene&, LoadSceneMode>& sceneLoaded();
    static Event<Scene&>& sceneUnloaded();
};

}  // namespace engine
