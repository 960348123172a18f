// Scene flow, pause and options.
#include "game/flow/GameManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input_player.h"
#include "engine/scene/scene.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"
#include "game/flow/PlatformInitializerManager.h"
#include "game/input/ControllerManager.h"
#include "game/items/InventoryManager.h"
#include "game/persistence/DataInterface.h"
#include "game/platform/AchievementManager.h"
#include "game/player/LookSensitivity.h"
#include "game/ui/PausePanelController.h"

namespace game {

namespace tw = engine::tween;

namespace {
// A save that cannot be written must not stop the game: the error is logged and play goes on.
// True when the record was written.
bool SaveRecord() {
    try {
        return DataInterface::Save();
    } catch (const std::exception& e) {
        engine::LogError(engine::Str("The save file could not be written: ", e.what()));
        return false;
    }
}
}  // namespace

// The one manager in force, which outlives scene loads. LoadLevel and LoadHome both end in
// LoadBuildLevelRoutine, which resets the pause state and time scale that DoPause and UnPause also
// change; option changes collect in saveData and reach the file on a resume or a scene load.
engine::Ref<GameManager> GameManager::instance_;

void GameManager::Describe(engine::TypeBuilder<GameManager>& t) {
    ENGINE_FIELD(t, _fade);
    ENGINE_FIELD(t, _missingController);
    ENGINE_FIELD(t, _gameScenes);
    ENGINE_FIELD(t, masterMixer);
    ENGINE_FIELD(t, NormalSnapshot);
    ENGINE_FIELD(t, PauseSnapshot);
    ENGINE_FIELD(t, Mouse);
    ENGINE_FIELD(t, MusicVolume);
    ENGINE_FIELD(t, FXVolume);
    ENGINE_FIELD(t, GameMode);
    ENGINE_FIELD(t, ItemBloccato);
    ENGINE_FIELD(t, _pausePanel);
    ENGINE_FIELD(t, _pauseButton);
    ENGINE_FIELD(t, _vfxMenu);
    ENGINE_METHOD(t, LoadLevel);
    ENGINE_METHOD(t, LoadHome);
    ENGINE_METHOD(t, FadeOut);
    ENGINE_METHOD(t, DoPause);
    ENGINE_METHOD(t, UnPause);
    ENGINE_METHOD(t, SaveOptions);
    ENGINE_METHOD(t, SetMusicVolume);
    ENGINE_METHOD(t, SetFxVolume);
    ENGINE_METHOD(t, SetMouseSensitivity);
    // GameModeChange needs a dropdown argument, so the name is bound to the wrapper that passes
    // the GameMode control.
    t.Method("GameModeChange", &GameManager::GameModeChangeFromControl);
    ENGINE_METHOD(t, ActivateInputs);
    ENGINE_METHOD(t, PrepareToReloadGame);
}

void GameManager::Awake() {
    if (!instance_) {
        engine::DontDestroyOnLoad(&gameObject());
        instance_ = this;
    } else if (instance_.get() != this) {
        // A second manager, brought in by a later scene, removes itself and returns before it can
        // touch the options or register with the boot object.
        engine::DestroyImmediate(&gameObject());
        return;
    }
    // The record belongs to DataInterface and is not freed here. It may be null, so each use in
    // this class tests it.
    saveData = DataInterface::Data();
    // Showing the stored options fires the controls' change handlers where the value differs. A stored
    // value outside a control's range (an edited or damaged record) is clamped by the control, and the
    // clamped value is applied and recorded even when the control already showed it.
    if (saveData) {
        // The stored value is passed by copy on purpose: a change handler may already have
        // overwritten the record. With a slider ending at 1 and a stored 1.5, the control shows 1,
        // which differs from the copy, so 1 is applied.
        auto show = [this](engine::ui::Slider* s, float stored, void (GameManager::*apply)(float)) {
            s->SetValue(stored);
            if (s->value() != stored) (this->*apply)(s->value());
        };
        if (auto* s = MusicVolume.get()) show(s, saveData->MusicVolume, &GameManager::SetMusicVolume);
        if (auto* s = FXVolume.get()) show(s, saveData->FxVolume, &GameManager::SetFxVolume);
        if (auto* s = Mouse.get()) show(s, saveData->Sensitivity, &GameManager::SetMouseSensitivity);
        if (auto* d = GameMode.get()) {
            d->SetValue(saveData->GameMode);
            if (d->value() != saveData->GameMode) GameModeChange(d);
        }
    }
    // Counting the starting scene as home makes the first move to a level take the unloading
    // notice and wait in LoadBuildLevelRoutine.
    currentSceneIndex_ = kHomeSceneIndex;
    // First-frame work, right after set-up.
    Register();
    SetGameObjectsToKeepOnReload();
    // Fetched once: without a controller manager at this point player stays null and Update
    // ignores the pause action.
    if (auto* cm = ControllerManager::Instance()) player = cm->playerGame();
}

void GameManager::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the manager that stays.
    if (instance_.get() == this) instance_ = nullptr;
}

void GameManager::Update() {
    if (player && player->isActive()) {
        bool pressed = player->GetButtonDown(kPauseAction);
        InventoryManager* inventory = InventoryManager::Instance();
        // Pausing is refused while the player is dying, while a level is ending or loading, and
        // while something else has stopped time.
        if (pressed && !isPaused && inventory && !inventory->Dying && !loadingNextLevel && engine::Time::TimeScale() != 0) {
            DoPause();
        } else if (pressed && isPaused) {
            // While paused the pause action is the panel's back control: it closes the return-home
            // confirmation first, and resumes only from the options.
            PausePanelController* panel = _pausePanel.get();
            if (panel && panel->isGameMode()) panel->OnBack();
            else UnPause();
        }
    }
    // DoPause and UnPause both set this flag and refuse to run while it is set, so a toggle made
    // from a button cannot be undone by a key press before this line has run.
    wasPaused = false;
}

void GameManager::SetPauseButtonVisible(bool visible) {
    if (auto* b = _pauseButton.get()) b->SetActive(visible);
}

void GameManager::SetCursorVisible(bool visible) {
    if (auto* cm = ControllerManager::Instance()) cm->SetIsCursoVisible(visible);
}

void GameManager::SetGamePlayerActive(bool active) {
    if (auto* cm = ControllerManager::Instance())
        if (auto* p = cm->playerGame()) p->SetActive(active);
}

// An empty name counts as no scene, so a gap in the list is refused like an index past its end.
bool GameManager::HasScene(int index) const {
    return index >= 0 && size_t(index) < _gameScenes.size() && !_gameScenes[size_t(index)].empty();
}

bool GameManager::CanStartLoad(int index) const {
    if (!HasScene(index)) {
        // Out of the scene list: refused before anything changes.
        engine::LogError(engine::Str("GameManager: no scene for index ", index));
        return false;
    }
    // The routine can still be waiting for its next check after the scene is done. The finished
    // operation is therefore enough to let a new load start; during the wait before loading there
    // is no operation yet, and the request is refused.
    if (IsRunning(loadRoutine_) && !(loadOp_ && loadOp_->isDone())) {
        // A second request (a double click, LoadHome twice) would run a second load after the first.
        engine::LogWarning(engine::Str("GameManager: a scene load is already running; the request to load ", index,
                                       " is ignored"));
        return false;
    }
    return true;
}

void GameManager::LoadLevel(int level) {
    if (!CanStartLoad(level)) return;
    // Without this reset, the finished operation of the previous load would let a second request
    // through during this load's opening wait.
    loadOp_.reset();
    // Must come before the routine starts, because the routine copies this number to know which
    // load it is.
    ++loadCount_;
    StopRoutine(pauseButtonRoutine_);  // the level is being left: its pause button stays hidden
    HidePauseButton();
    SetCursorVisible(false);
    loadRoutine_ = StartRoutine(LoadBuildLevelRoutine(level));
}

void GameManager::LoadHome() {
    // Tested here as well as in LoadLevel, so a refused request does not fade the screen or reset
    // the panel.
    if (!CanStartLoad(kHomeSceneIndex)) return;
    if (auto* f = _fade.get()) {
        tw::KillTweensOf(f);
        // The fade takes 4 seconds and the load routine waits 4.05 before it leaves the scene, so
        // the overlay has time to close.
        tw::Fade(*f, 1.0f, FADE_DURATION);
    }
    if (auto* p = _pausePanel.get()) p->Reset();
    HidePauseButton();
    LoadLevel(kHomeSceneIndex);
}

void GameManager::LevelStart() {
    SetGamePlayerActive(true);
    NormalSnapshot.TransitionTo(0);
    // A level started again within the 7 seconds drops the old timer, so one timer is left
    // running. The button is fully visible about 12 seconds after the start: 7 of delay and 5 of
    // fade.
    StopRoutine(pauseButtonRoutine_);
    pauseButtonRoutine_ = StartRoutine(ActivatePauseButtonLater());
    if (saveData) saveData->LastLevel = currentSceneIndex_;
}

engine::Routine GameManager::ActivatePauseButtonLater() {
    co_await engine::WaitForSeconds(kPauseButtonDelaySeconds);
    ActivatePauseButton();
}

void GameManager::ActivatePauseButton() {
    SetPauseButtonVisible(true);
    if (auto* b = _pauseButton.get())
        if (auto* g = b->GetComponent<engine::ui::CanvasGroup>()) {
            // Starts from transparent, since the button may still have the full alpha of its last
            // appearance. UnPause shows it without this fade.
            g->SetAlpha(0);
            tw::Fade(*g, 1.0f, kPauseButtonFadeSeconds);
        }
}

void GameManager::LevelEnd() {
    // Blocks pausing from here until the load that follows has finished and clears the flag.
    loadingNextLevel = true;
    if (auto* a = AchievementManager::Instance()) a->UnlockLevel(currentSceneIndex_);
    // Ending level 2 marks 3 as seen and stores 3 as the last level. Ending level 6 marks 7 as
    // seen, but the last level stays at 6, the highest level index. The record is changed in
    // memory here; LoadBuildLevelRoutine writes it.
    int next = currentSceneIndex_ + 1;
    if (saveData) {
        if (!saveData->LivelliVisti) saveData->LivelliVisti.emplace();
        auto& seen = *saveData->LivelliVisti;
        if (std::find(seen.begin(), seen.end(), next) == seen.end()) seen.push_back(next);
        saveData->LastLevel = std::min(next, 6);
    }
    if (auto* inventory = InventoryManager::Instance()) inventory->AddCollectedItems();
}

void GameManager::HidePauseButton() { SetPauseButtonVisible(false); }

void GameManager::FadeIn(float delay, bool reset) {
    auto* f = _fade.get();
    if (!f) return;
    // A fade still running would pull the alpha the other way. With reset the overlay starts fully
    // closed, otherwise from its present alpha.
    tw::KillTweensOf(f);
    if (reset) f->SetAlpha(1);
    tw::Fade(*f, 0.0f, FADE_DURATION).SetDelay(delay);
}

void GameManager::FadeOut() {
    auto* f = _fade.get();
    if (!f) return;
    tw::KillTweensOf(f);
    tw::Fade(*f, 1.0f, FADE_DURATION);
}

void GameManager::DoPause() {
    engine::Log("Do Pause");
    if (engine::Time::TimeScale() == 0 || wasPaused) return;
    // The UI input player is switched on so that the panel can be operated while time stands
    // still.
    if (auto* cm = ControllerManager::Instance())
        if (auto* ui = cm->playerUI()) ui->SetActive(true);
    isPaused = true;
    wasPaused = true;
    engine::Time::SetTimeScale(0);
    PauseSnapshot.TransitionTo(0);
    if (auto* p = _pausePanel.get()) p->Show();
    HidePauseButton();
    SetCursorVisible(true);
}

void GameManager::UnPause() {
    // Does nothing if time already runs at normal speed or if a toggle was made since the last
    // Update.
    if (engine::Time::TimeScale() == 1 || wasPaused) return;
    isPaused = false;
    wasPaused = true;
    engine::Time::SetTimeScale(1);
    NormalSnapshot.TransitionTo(0);
    // Drops the selection so that no control of the closing panel keeps the focus.
    if (auto* es = engine::ui::EventSystem::current()) es->SetSelectedGameObject(nullptr);
    if (auto* p = _pausePanel.get()) p->Hide();
    SetPauseButtonVisible(true);
    SetCursorVisible(false);
    // Volume and sensitivity changes set just a flag while a slider moves; the file is written
    // once, here.
    SaveOptions();
}

void GameManager::SaveOptions() {
    // A failed write keeps the flag, so the next chance (the next resume) tries again.
    if (_areOptionsChanged && SaveRecord()) _areOptionsChanged = false;
}

void GameManager::SetMixerVolume(engine::AudioMixer*, const std::string& variable, float value) {
    // Turns a linear volume into decibels: 1 gives 0 dB, 0.5 about -6 dB and 0.1 gives -20 dB. The
    // value must be above 0, as the logarithm of 0 is minus infinity. The target is masterMixer,
    // whatever mixer is passed in.
    if (masterMixer) masterMixer->SetFloat(variable, 20.0f * std::log10(value));
}

void GameManager::SetMusicVolume(float newVolume) {
    SetMixerVolume(masterMixer.get(), "MusicVolume", newVolume);
    if (saveData) saveData->MusicVolume = newVolume;
    _areOptionsChanged = true;
}

void GameManager::SetFxVolume(float newVolume) {
    SetMixerVolume(masterMixer.get(), "FXVolume", newVolume);
    if (saveData) saveData->FxVolume = newVolume;
    _areOptionsChanged = true;
}

void GameManager::SetMouseSensitivity(float mouseS) {
    MouseSensibility = mouseS;
    // Searches the existing components by interface, so the look controls need no registration
    // here. Components created later are not reached by this call.
    engine::ForEachComponent([mouseS](engine::Component& c) {
        if (auto* look = dynamic_cast<ILookSensitivity*>(&c)) look->SetSensitivity(mouseS);
    });
    if (saveData) saveData->Sensitivity = mouseS;
    _areOptionsChanged = true;
}

void GameManager::GameModeChange(engine::ui::Dropdown* dropdown) {
    if (!dropdown) return;
    engine::Log(engine::Str(dropdown->value(), " = ", dropdown->selectedText()));
    if (saveData) saveData->GameMode = dropdown->value();
    _areOptionsChanged = true;
}

void GameManager::Register() {
    if (auto* boot = PlatformInitializerManager::Instance()) boot->RegisterGameManager(this);
}

void GameManager::ActivateInputs() {
    if (auto* cm = ControllerManager::Instance()) cm->ActivateInputs();
}

void GameManager::PrepareToReloadGame() { StartRoutine(PrepareToReloadRoutine()); }

void GameManager::SetGameObjectsToKeepOnReload() {
    // The tween set-up runs first so that its host object can exist when it is asked for. The host
    // goes on the boot object's keep list.
    tw::Setup();
    std::vector<engine::Ref<engine::GameObject>> keep;
    if (engine::GameObject* host = tw::HostObject()) keep.push_back(host);
    if (auto* boot = PlatformInitializerManager::Instance()) boot->SetGameObjectsToKeepOnReload(std::move(keep));
}

engine::Routine GameManager::LoadBuildLevelRoutine(int buildIndex) {
    // The routine of an earlier load may still be waiting to see its scene done when the next load has
    // begun: only the latest one clears the flag.
    const uint32_t load = loadCount_;
    // Written whether or not the options changed, because LevelEnd may have altered the progress
    // in the record.
    SaveRecord();
    loadingNextLevel = true;
    // Leaving a paused level (home from the pause panel): the mixer leaves the pause snapshot too.
    if (isPaused) NormalSnapshot.TransitionTo(0);
    isPaused = false;
    engine::Time::SetTimeScale(1);
    // Update tests this same input player, so the pause action is dead until LevelStart switches
    // it on again.
    SetGamePlayerActive(false);
    if (buildIndex != kHomeSceneIndex)
        if (auto* p = _pausePanel.get()) p->SetInGameMode();
    // Moves from home to a level, as 8 to 0, or back, as 3 to 8, give notice and wait; a move from
    // level 2 to 3 goes straight on.
    if ((buildIndex == kHomeSceneIndex || currentSceneIndex_ == kHomeSceneIndex) && currentSceneIndex_ != kNoSceneIndex) {
        OnUnloadingLevel.Invoke(FADE_DURATION);
        co_await engine::WaitForSeconds(kUnloadWaitSeconds);
    }
    // Changed after the wait, so during the fade CurrentSceneIndex still names the scene being
    // left.
    currentSceneIndex_ = buildIndex;
    // Passing through the empty scene lets the old level go before the next one is loaded. This
    // manager and its routine survive because Awake marked the object to be kept.
    engine::SceneManager::LoadScene("EmptyScene");
    auto op = engine::SceneManager::LoadSceneAsync(_gameScenes[size_t(buildIndex)]);
    loadOp_ = op;
    co_await engine::WaitUntil([&op] { return op->isDone(); });
    // If load 2 began before the routine of load 1 woke up, the count is 2 and routine 1 leaves
    // the flag alone.
    if (load == loadCount_) loadingNextLevel = false;
}

// Input is cut first, then running tweens are killed, then the overlay closes over 2 seconds. The
// ready flag is raised last, so whoever polls it does not reload under a visible picture.
engine::Routine GameManager::PrepareToReloadRoutine() {
    engine::Time::SetTimeScale(1);
    if (auto* cm = ControllerManager::Instance()) cm->DisableInputs();
    co_await engine::WaitForEndOfFrame();
    tw::KillAll();
    co_await engine::WaitForEndOfFrame();
    // A fade begun during the frame since KillAll would compete with the closing one, so the
    // overlay is cleared again.
    if (auto* f = _fade.get()) tw::KillTweensOf(f);
    if (auto* panel = _missingController.get()) panel->SetActive(false);
    if (auto* f = _fade.get()) {
        tw::Tween fade = tw::Fade(*f, 1.0f, 2.0f);
        // The tween handle is captured by value, and the routine waits for the tween itself
        // instead of counting seconds. With no overlay this step is skipped and the flag is raised
        // at once.
        co_await engine::WaitWhile([fade] { return fade.active(); });
    }
    isReadyToReloadGame_ = true;
}

}  // namespace game
