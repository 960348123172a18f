// Boot: settings, platform start-up, first scene; a second boot object destroys itself at once.
#include "game/flow/PlatformInitializerManager.h"

#include "engine/core/screen.h"
#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "game/flow/PlatformInitializer_Android.h"
#include "game/flow/PlatformInitializer_Default.h"
#include "game/platform/AchievementManager.h"

namespace game {

// Boots the game from one object that outlives scene loads. Awake claims the singleton and adds
// the platform's initializer to the same object; Start then runs a routine that initializes it,
// waits until it reports done, sets up achievements and loads the first scene. After that,
// arriving in the scene with build index 0 leads on to _sceneToLoadOnUserChanged.
engine::Ref<PlatformInitializerManager> PlatformInitializerManager::instance_;

void PlatformInitializerManager::Describe(engine::TypeBuilder<PlatformInitializerManager>& t) {
    ENGINE_FIELD(t, _firstSceneToLoad);
    ENGINE_FIELD(t, _sceneToLoadOnUserChanged);
}

IUser* PlatformInitializerManager::User() const {
    auto* i = initializer_.get();
    return i ? i->User() : nullptr;
}

bool PlatformInitializerManager::IsInBackground() const {
    auto* i = initializer_.get();
    return i && i->IsInBackground();
}

void PlatformInitializerManager::Awake() {
    // The first boot object keeps the role; a later copy, such as one from a reloaded boot scene,
    // leaves before it changes any setting or adds an initializer.
    if (instance_) {
        engine::DestroyImmediate(&gameObject());
        return;
    }
    instance_ = this;
    engine::DontDestroyOnLoad(&gameObject());
    engine::Engine& e = engine::Engine::Current();
    e.targetFrameRate = 60;
    e.sleepTimeout = -1;  // never sleep
    aspectRatio_ = ClassifyAspectRatio(engine::Screen::width(), engine::Screen::height());
    currentPlatform = CurrentPlatform();
    // Every platform without a service of its own starts locally.
    if (currentPlatform == Platform::Android)
        initializer_ = gameObject().AddComponent<PlatformInitializer_Android>();
    else
        initializer_ = gameObject().AddComponent<PlatformInitializer_Default>();
}

void PlatformInitializerManager::Start() {
    if (instance_.get() == this) StartRoutine(StartUp());
}

engine::Routine PlatformInitializerManager::StartUp() {
    initializer_->Initialize();
    // Polled because Initialize only starts a routine. There is no time-out: until the platform
    // steps finish, the first scene is not requested.
    co_await engine::WaitUntil([this] { return initializer_ && initializer_->IsInitialized(); });
    if (auto* achievements = GetComponent<AchievementManager>()) achievements->Initialize();
    engine::SceneManager::LoadScene(_firstSceneToLoad);
    // Subscribed at the end of start-up, so scene loads before this point are not redirected.
    sceneLoadedToken_ = engine::SceneManager::sceneLoaded().Subscribe(
        [this](engine::Scene& scene, engine::LoadSceneMode) { OnSceneLoaded(scene); });
}

void PlatformInitializerManager::OnSceneLoaded(engine::Scene& scene) {
    // The target must not itself have build index 0, or each load would request another.
    if (scene.buildIndex() == 0) engine::SceneManager::LoadScene(_sceneToLoadOnUserChanged);
}

void PlatformInitializerManager::OnDestroy() {
    // Keeps the destruction of a duplicate from clearing the live instance.
    if (instance_.get() == this) {
        if (sceneLoadedToken_) engine::SceneManager::sceneLoaded().Unsubscribe(sceneLoadedToken_);
        instance_ = nullptr;
    }
}

void PlatformInitializerManager::RegisterGameManager(IGameManagerHelper* gameManager) {
    if (gameManager_) return;  // a live one is registered
    gameManager_ = gameManager;
}

void PlatformInitializerManager::SetGameObjectsToKeepOnReload(std::vector<engine::Ref<engine::GameObject>> list) {
    gameObjectsToKeep_ = std::move(list);
}

}  // namespace game
