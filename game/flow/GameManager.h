// The game-wide manager of the flow between scenes: loads levels and the home scene through the empty
// scene, starts and ends levels, pauses and resumes, applies and stores the options.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"
#include "game/flow/IGameManagerHelper.h"
#include "game/persistence/SaveData.h"
#include "game/ui/PausePanelController.h"

namespace engine {
class InputPlayer;
}

namespace game {


class GameManager : public engine::Behaviour, public IGameManagerHelper {
public:
    // Raised before a scene change that fades out, with the fade duration in seconds.
    engine::Event<float> OnUnloadingLevel;

    engine::Ref<engine::ui::CanvasGroup> _fade;
    engine::Ref<engine::GameObject> _missingController;
    std::vector<std::string> _gameScenes;
    std::shared_ptr<engine::AudioMixer> masterMixer;
    engine::AudioMixerSnapshot NormalSnapshot;
    engine::AudioMixerSnapshot PauseSnapshot;
    float MouseSensibility = 1;
    SaveData* saveData = nullptr;
    engine::Ref<engine::ui::Slider> Mouse;
    engine::Ref<engine::ui::Slider> MusicVolume;
    engine::Ref<engine::ui::Slider> FXVolume;
    engine::Ref<engine::ui::Dropdown> GameMode;
    std::string ItemBloccato;  // picture shown for a locked art image
    engine::Ref<PausePanelController> _pausePanel;
    engine::Ref<engine::GameObject> _pauseButton;
    bool isPaused = false;
    bool wasPaused = false;
    bool loadingNextLevel = false;
    bool RestartingLevel = false;
    static constexpr float FADE_DURATION = 4;
    // Scene indices into _gameScenes: 0 to 6 the levels, 8 the home scene; -1 before any load.
    static constexpr int kHomeSceneIndex = 8;
    static constexpr int kNoSceneIndex = -1;
    // The game input player's pause-and-resume button.
    static constexpr int kPauseAction = 16;
    // A move to or from the home scene waits this long after the unloading notice (the music fades).
    static constexpr double kUnloadWaitSeconds = 4.05;
    // The pause button appears this long after a level starts, fading in over kPauseButtonFadeSeconds.
    static constexpr double kPauseButtonDelaySeconds = 7;
    static constexpr float kPauseButtonFadeSeconds = 5;
    engine::InputPlayer* player = nullptr;
    engine::Ref<engine::GameObject> _vfxMenu;

    static GameManager* Instance() { return instance_.get(); }
    int CurrentSceneIndex() const { return currentSceneIndex_; }
    PausePanelController* PausePanel() const { return _pausePanel.get(); }
    bool IsPaused() const { return isPaused; }
    bool CanPause() const { return false; }
    bool IsReadyToReloadGame() const { return isReadyToReloadGame_; }
    void SetIsReadyToReloadGame(bool value) { isReadyToReloadGame_ = value; }

    // Both refuse, changing nothing, an index outside the scene list (an error) and a request made while a
    // load is running (a warning).
    void LoadLevel(int level);
    void LoadHome();
    void LevelStart();
    void ActivatePauseButton();
    void LevelEnd();
    void HidePauseButton();
    void FadeIn(float delay, bool reset);
    void FadeOut();
    void DoPause();
    void UnPause();
    void SaveOptions();
    void SetMusicVolume(float newVolume);
    void SetFxVolume(float newVolume);
    void SetMouseSensitivity(float mouseS);
    void GameModeChange(engine::ui::Dropdown* dropdown);
    void SetMixerVolume(engine::AudioMixer* mixer, const std::string& variable, float value);
    void Register();
    void ActivateInputs();
    void Pause(bool) {}
    void PrepareToReloadGame();
    void SetGameObjectsToKeepOnReload();

    static void Describe(engine::TypeBuilder<GameManager>& t);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine LoadBuildLevelRoutine(int buildIndex);
    engine::Routine PrepareToReloadRoutine();
    engine::Routine ActivatePauseButtonLater();
    void GameModeChangeFromControl() { GameModeChange(GameMode.get()); }
    bool HasScene(int index) const;
    // Whether a load of index may start now; logs why not (no such scene, or a load already running).
    bool CanStartLoad(int index) const;
    void SetPauseButtonVisible(bool visible);
    void SetCursorVisible(bool visible);
    void SetGamePlayerActive(bool active);

    static engine::Ref<GameManager> instance_;
    int currentSceneIndex_ = kNoSceneIndex;
    bool _areOptionsChanged = false;
    bool isReadyToReloadGame_ = false;
    engine::RoutineHandle loadRoutine_;        // the latest load, running until its scene is loaded
    uint32_t loadCount_ = 0;                   // loads started; names the latest
    std::shared_ptr<engine::AsyncOperation> loadOp_;  // the latest load's target scene
    engine::RoutineHandle pauseButtonRoutine_;  // the pause button's delayed appearance
};

}  // namespace game
