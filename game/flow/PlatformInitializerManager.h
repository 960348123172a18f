// The boot manager: first code to run. Fixes the frame-rate target and sleep behaviour, classifies the
// screen, runs the platform start-up and then loads the first scene. Lives for the whole run.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "game/flow/IGameManagerHelper.h"
#include "game/flow/Platform.h"
#include "game/flow/PlatformInitializer_Platform.h"

namespace game {

class PlatformInitializerManager : public engine::Behaviour {
public:
    std::string _firstSceneToLoad;
    std::string _sceneToLoadOnUserChanged;
    Platform currentPlatform = Platform::Default;

    static PlatformInitializerManager* Instance() { return instance_.get(); }

    IUser* User() const;
    bool IsInBackground() const;
    IGameManagerHelper* GameManager() const { return gameManager_.get(); }
    const std::vector<engine::Ref<engine::GameObject>>& GameObjectsToKeep() const { return gameObjectsToKeep_; }
    game::AspectRatio AspectRatio() const { return aspectRatio_; }
    IPlatformInitializer* platformInitializer() const { return initializer_.get(); }

    // Keeps the first live game manager; later calls are ignored while it lives.
    void RegisterGameManager(IGameManagerHelper* gameManager);
    void SetGameObjectsToKeepOnReload(std::vector<engine::Ref<engine::GameObject>> list);
    template <class TUser>
    void ReloadGame(TUser user) {
        StopAllRoutines();
        if (auto* i = initializer_.get()) i->ReloadGame(user);
    }

    static void Describe(engine::TypeBuilder<PlatformInitializerManager>& t);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine StartUp();
    void OnSceneLoaded(engine::Scene& scene);

    static engine::Ref<PlatformInitializerManager> instance_;
    engine::Ref<PlatformInitializer_Platform> initializer_;
    engine::Ref<IGameManagerHelper> gameManager_;
    std::vector<engine::Ref<engine::GameObject>> gameObjectsToKeep_;
    game::AspectRatio aspectRatio_ = game::AspectRatio::ar_16_9;
    int sceneLoadedToken_ = 0;
};

}  // namespace game
