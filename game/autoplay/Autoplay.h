// A scripted player: follows a level's route by pressing keys and moving the mouse through the scripted
// input backend, exactly as a person would play (no component is called, no field written); it only
// reads where the player is and looks, and what the inventory holds, to steer and to report. One line
// per event goes to the log ("[autoplay] ... item taken: ..."). Lives on an object kept across loads.
#pragma once

#include <optional>
#include <vector>

#include "engine/input/keys.h"
#include "engine/scene/component.h"
#include "game/autoplay/AutoplayEvents.h"
#include "game/autoplay/AutoplayMenus.h"
#include "game/autoplay/AutoplayRoute.h"
#include "game/autoplay/LookSteering.h"

namespace engine {
class ScriptedInputBackend;
}

namespace game {

class InventoryManager;

class Autoplay : public engine::Behaviour {
public:
    enum class Outcome { Running, Finished, Failed };

    AutoplayRoute route;
    // Quit the game once the route is done or has failed.
    bool quitWhenDone = true;
    // Reach the level through the home scene's menus (and pause and resume once in it) before the route.
    bool throughMenus = false;

    Outcome outcome() const { return outcome_; }
    // The outcome of the last autoplay that ran (the executable's exit status).
    static Outcome LastOutcome();
    const AutoplayEvents& events() const { return events_; }
    int stepIndex() const { return step_; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Observe();
    // Presses submit on a paged tutorial once a phrase has been shown a moment (real time: the game
    // stands still meanwhile).
    void ReadTutorial(float realDt);
    void RunStep(float dt);
    void NextStep();
    void Fail(const std::string& why);
    void Finish();
    void Hold(engine::Key key, bool down);
    void ReleaseAll();
    bool SteerTowards(engine::Vec2 target, bool run, float arrival);
    engine::ScriptedInputBackend* input() const;
    std::string Stamp() const;

    AutoplayEvents events_{0};
    LookSteering steering_;
    Outcome outcome_ = Outcome::Running;
    engine::Ref<InventoryManager> inventory_;
    int step_ = 0;
    bool stepStarted_ = false;
    float stepTime_ = 0;
    float stepTimeout_ = 0;
    float bestDistance_ = 0, bestTime_ = 0;
    int jumpFrames_ = 0;
    std::optional<float> wantYaw_, wantPitch_;
    std::vector<engine::Key> held_;
    bool levelEnded_ = false;
    bool modeChecked_ = false;
    float doneFor_ = -1;  // seconds since the route finished or failed; quits a moment later
    float clock_ = 0;
    float readFor_ = 0;   // real seconds the current tutorial phrase has been read
    std::vector<std::string> lines_;
    AutoplayMenus menus_;
    bool menusDone_ = false;
};

}  // namespace game
