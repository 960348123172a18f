// An input player of the mapping layer: the controllers assigned to it, the maps loaded for each of them,
// and the action values that result. An inactive player reports no input.
//
// Edges (Down / Up) compare with the previous frame; read inside a fixed step they compare with the
// previous fixed step, so a press is seen exactly once by physics-step code too.
//
// Pointer movement (the mouse's X, Y and wheel) is a distance, not a level. Read in a frame, an axis
// gives the frame's movement; read inside a fixed step, it gives the movement since the previous fixed
// step (frames without a step add up, a second step in one frame gets none), so code that turns per
// physics step turns the same per pixel at any frame rate. Movement made while the time scale is 0
// (paused, no steps) is not carried into the first step after.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/input/input_config.h"

namespace engine {

class InputMapping;

// A map loaded into a player for one of its controllers.
struct ControllerMap {
    std::shared_ptr<const ControllerMapDefinition> definition;
    int category() const { return definition->category; }
    int layout() const { return definition->layout; }
    bool enabled = true;
};

class InputPlayer {
public:
    InputPlayer(InputMapping* owner, int id, std::string name);

    int id() const { return id_; }
    const std::string& name() const { return name_; }
    bool isActive() const { return active_; }
    void SetActive(bool active) { active_ = active; }

    // Controllers.
    void AddController(const std::shared_ptr<Controller>& controller, bool removeFromOtherPlayers);
    void RemoveController(const Controller& controller);   // with its maps
    void ClearAllControllers();
    bool ContainsController(const Controller& controller) const;
    std::vector<std::shared_ptr<Controller>> Controllers() const;
    std::vector<std::shared_ptr<Controller>> Controllers(ControllerType type) const;
    std::shared_ptr<Controller> FirstController(ControllerType type) const;
    int ControllerCount(ControllerType type) const;
    bool hasMouse() const;
    // Without a mouse the player loses the mouse controller; with it, takes the system mouse.
    void SetHasMouse(bool hasMouse);

    // Maps. LoadMap finds the map for (type, the controller's family, category, layout) and loads it,
    // replacing one of the same category and layout; false when the controller is not assigned to this
    // player or no such map exists.
    bool LoadMap(ControllerType type, int controllerId, int category, int layout, bool startEnabled = true);
    void ClearMaps(ControllerType type);
    void SetAllMapsEnabled(bool enabled);
    void SetMapsEnabled(bool enabled, int category, int layout);
    std::vector<const ControllerMap*> Maps(const Controller& controller) const;
    const ControllerMap* GetMap(const Controller& controller, int category, int layout) const;

    // Actions by id. Axis values are the strongest contribution of any enabled map; GetAxis smooths
    // key and button contributions, GetAxisRaw does not. GetButton is true while the value is positive,
    // GetNegativeButton while it is negative. Unknown ids log one error each and read as 0.
    float GetAxis(int actionId) const;
    float GetAxisRaw(int actionId) const;
    float GetAxisPrev(int actionId) const;
    bool GetButton(int actionId) const;
    bool GetButtonDown(int actionId) const;
    bool GetButtonUp(int actionId) const;
    bool GetNegativeButton(int actionId) const;
    bool GetNegativeButtonDown(int actionId) const;
    bool GetNegativeButtonUp(int actionId) const;

    // Vibration of every gamepad of this player (see Controller::SetVibration).
    void SetVibration(int motor, float level, float seconds);
    void StopVibration();

private:
    friend class InputMapping;
    struct Assignment {
        std::shared_ptr<Controller> controller;
        std::vector<ControllerMap> maps;
    };
    struct ActionState {
        float raw = 0, value = 0, smoothedDigital = 0;
        float prevRaw = 0, prevFixedRaw = 0;
        float level = 0, levelValue = 0;  // raw and value without pointer movement
        float movedSinceStep = 0;         // pointer movement gathered for the next fixed step
    };
    Assignment* Find(const Controller& c);
    const Assignment* Find(const Controller& c) const;
    const ActionState* State(int actionId) const;
    float Previous(const ActionState& s) const;
    // The axis as code reads it now: the frame's, or in a fixed step with the movement since the last.
    float Raw(const ActionState& s) const;
    float Value(const ActionState& s) const;
    void Evaluate(float dt);
    void EndFixedStep();
    void ResizeActions(size_t count);

    InputMapping* owner_;
    int id_;
    std::string name_;
    bool active_ = false;
    std::vector<Assignment> assignments_;
    std::vector<ActionState> actions_;
};

}  // namespace engine
