// The input-mapping layer: numbered players, the controllers known to the program, controller maps by
// category and layout, connection notifications, the last active controller and custom controllers.
// Owned by the input module; reach it through Input::Mapping() or Input::GetPlayer(id).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/input/controller.h"
#include "engine/input/devices.h"
#include "engine/input/input_config.h"
#include "engine/input/input_player.h"

namespace engine {

struct ControllerStatusChangedEventArgs {
    std::string name;           // hardware name
    ControllerType controllerType;
    int controllerId;
};

class InputMapping {
public:
    static constexpr int kSystemPlayerId = 9999999;

    InputMapping();
    ~InputMapping();
    InputMapping(const InputMapping&) = delete;
    InputMapping& operator=(const InputMapping&) = delete;

    // Replaces the configuration: players, actions, maps and custom controllers are made anew.
    void SetConfig(InputConfig config);
    const InputConfig& config() const { return config_; }

    // Players.
    InputPlayer* GetPlayer(int id);
    InputPlayer& systemPlayer() { return *system_; }
    std::vector<InputPlayer*> Players();   // without the system player

    // Controllers, in the order keyboard, mouse, gamepads (as connected), custom controllers.
    const std::vector<std::shared_ptr<Controller>>& Controllers() const { return controllers_; }
    std::vector<std::shared_ptr<Controller>> Controllers(ControllerType type) const;
    std::shared_ptr<Controller> GetController(ControllerType type, int id) const;
    std::shared_ptr<Controller> keyboard() const { return GetController(ControllerType::Keyboard, 0); }
    std::shared_ptr<Controller> mouse() const { return GetController(ControllerType::Mouse, 0); }
    // Makes one more custom controller of a configured definition; null (and an error) if unknown.
    std::shared_ptr<Controller> CreateCustomController(std::string_view definitionName);
    // The controller with the most recent input: a button going down, an axis moving away from rest.
    // None until something is used.
    std::shared_ptr<Controller> GetLastActiveController() const { return lastActive_; }

    const InputAction* GetAction(int id) const { return config_.FindAction(id); }
    // The map for a controller type and family (an exact family first, then one for any family).
    std::shared_ptr<const ControllerMapDefinition> FindMap(ControllerType type, std::string_view family, int category,
                                                           int layout) const;

    // Raised in the input phase: after a gamepad appears, after one is gone (it is out of every player
    // by then), and each frame before the actions are read (custom controllers write their values here).
    Event<const ControllerStatusChangedEventArgs&>& controllerConnected() { return connected_; }
    Event<const ControllerStatusChangedEventArgs&>& controllerDisconnected() { return disconnected_; }
    Event<>& inputSourcesUpdated() { return sourcesUpdated_; }

    // Frame steps (the input module calls these).
    void Update(const DeviceState& devices, float unscaledDt, double unscaledTime);
    void EndFixedStep();
    using RumbleSink = std::function<void(int gamepadId, float low, float high, float seconds)>;
    void SetRumbleSink(RumbleSink sink) { rumbleSink_ = std::move(sink); }

    // Internal: used by InputPlayer and Controller.
    size_t ActionIndex(int actionId) const;   // npos when unknown
    static constexpr size_t npos = ~size_t(0);
    bool ReportUnknownAction(int actionId) const;
    void SendRumble(Controller& c);
    double now() const { return now_; }

private:
    void SyncGamepads(const DeviceState& devices);
    void ReadDevices(const DeviceState& devices);
    void TrackActivity();
    void Remove(const std::shared_ptr<Controller>& c);
    std::shared_ptr<Controller> MakeCustom(const CustomControllerDefinition& def);

    InputConfig config_;
    std::vector<int> actionIndexById_;
    std::vector<std::unique_ptr<InputPlayer>> players_;
    std::unique_ptr<InputPlayer> system_;
    std::vector<std::shared_ptr<Controller>> controllers_;
    std::shared_ptr<Controller> lastActive_;
    uint64_t activityCounter_ = 0;
    int nextCustomId_ = 0;
    double now_ = 0;
    Event<const ControllerStatusChangedEventArgs&> connected_, disconnected_;
    Event<> sourcesUpdated_;
    RumbleSink rumbleSink_;
    mutable std::vector<int> reportedActions_;
};

}  // namespace engine
