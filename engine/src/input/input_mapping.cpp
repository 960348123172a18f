// The input-mapping layer: controllers from the devices, connection notifications, activity, players.
//
// Design notes. Controllers are shared objects: the mapping owns the live list, players hold the ones
// assigned to them, and game code may keep one (the "last used controller") past its disconnection,
// when it reads as idle and not connected. Each frame the mapping (1) matches the gamepads of the
// device state, raising disconnections then connections, (2) copies device values into the keyboard,
// mouse and gamepad controllers, (3) lets custom controllers write theirs, (4) marks controllers used
// this frame and moves the last active controller, and (5) evaluates every player's actions.
#include "engine/input/input_mapping.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr float kStickDeadZone = 0.15f;
constexpr float kTriggerDeadZone = 0.1f;
constexpr float kGamepadActivity = 0.1f;
constexpr double kForever = 60.0 * 60.0 * 24.0;  // what "until stopped" asks of a device

}  // namespace

// The system player comes first because SetConfig uses system_. Even the empty configuration
// creates the keyboard and mouse controllers.
InputMapping::InputMapping() {
    system_ = std::make_unique<InputPlayer>(this, kSystemPlayerId, "System");
    SetConfig({});
}

// Game code may hold a controller longer than the mapping lives, so its back pointer is cleared,
// not left dangling.
InputMapping::~InputMapping() {
    for (auto& c : controllers_) {
        c->connected_ = false;
        c->owner_ = nullptr;
    }
}

// Rebuilds what depends on the configuration. Keyboard, mouse and gamepad controllers survive,
// while custom controllers and players are made anew, so InputPlayer pointers from GetPlayer or
// Players dangle afterwards, except the system player's. Gamepads stay in the list but end up
// assigned to no player.
void InputMapping::SetConfig(InputConfig config) {
    for (auto& c : controllers_)
        if (c->type_ == ControllerType::Custom) c->connected_ = false;
    std::erase_if(controllers_, [](const std::shared_ptr<Controller>& c) { return c->type() == ControllerType::Custom; });
    config_ = std::move(config);
    actionIndexById_.clear();
    // A direct table from action id to index, with -1 in the gaps: ids 0 and 3 give {0, -1, -1,
    // 1}. If two actions share an id, the later one wins.
    for (size_t i = 0; i < config_.actions.size(); ++i) {
        int id = config_.actions[i].id;
        if (id >= int(actionIndexById_.size())) actionIndexById_.resize(size_t(id) + 1, -1);
        actionIndexById_[size_t(id)] = int(i);
    }
    reportedActions_.clear();
    // It may point at a custom controller just dropped; TrackActivity sets it again on the next
    // use.
    lastActive_.reset();

    // List order is keyboard, mouse, gamepads, custom controllers. The keyboard goes in first
    // because the mouse is inserted at begin() + 1, which needs an element before it.
    if (!keyboard())
        controllers_.insert(controllers_.begin(),
                            std::make_shared<Controller>(this, ControllerType::Keyboard, 0, "Keyboard", "Keyboard",
                                                         DefaultAxisNames(ControllerType::Keyboard),
                                                         DefaultButtonNames(ControllerType::Keyboard)));
    if (!mouse())
        controllers_.insert(controllers_.begin() + 1,
                            std::make_shared<Controller>(this, ControllerType::Mouse, 0, "Mouse", "Mouse",
                                                         DefaultAxisNames(ControllerType::Mouse),
                                                         DefaultButtonNames(ControllerType::Mouse)));
    nextCustomId_ = 0;
    std::vector<std::shared_ptr<Controller>> customs;
    for (auto& def : config_.customControllers) customs.push_back(MakeCustom(def));

    players_.clear();
    system_->ClearAllControllers();
    system_->ResizeActions(config_.actions.size());
    for (const PlayerDefinition& d : config_.players) {
        auto p = std::make_unique<InputPlayer>(this, d.id, d.name);
        p->ResizeActions(config_.actions.size());
        p->SetActive(d.active);
        players_.push_back(std::move(p));
    }
    // Start-up assignments, each controller to one player; maps loaded for them.
    std::vector<std::string> takenCustoms;
    for (size_t pi = 0; pi < config_.players.size(); ++pi) {
        const PlayerDefinition& d = config_.players[pi];
        InputPlayer& p = *players_[pi];
        // AddController takes the device and its maps from other players, so if several players
        // ask for the keyboard, the last one gets it.
        if (d.keyboard) p.AddController(keyboard(), true);
        if (d.mouse) p.AddController(mouse(), true);
        // Here the first player to list a name keeps it, through takenCustoms.
        for (const std::string& name : d.customControllers)
            for (auto& c : customs)
                if (c->family() == name && std::find(takenCustoms.begin(), takenCustoms.end(), name) == takenCustoms.end()) {
                    p.AddController(c, true);
                    takenCustoms.push_back(name);
                    break;
                }
        // Each map is tried on each assigned controller; a false from LoadMap is normal here, when
        // no definition fits that controller.
        for (auto& c : p.Controllers())
            for (auto& m : d.maps) p.LoadMap(c->type(), c->id(), m.category, m.layout);
    }
}

// Appending keeps custom controllers behind the gamepads. The definition's name becomes the
// controller's family, which start-up assignment and FindMap match against.
std::shared_ptr<Controller> InputMapping::MakeCustom(const CustomControllerDefinition& def) {
    auto c = std::make_shared<Controller>(this, ControllerType::Custom, nextCustomId_++, def.hardwareName, def.name, def.axes,
                                          def.buttons);
    controllers_.push_back(c);
    return c;
}

// Each call makes another controller with its own id, even for the same definition. It belongs to
// no player, so the caller must assign it before it can drive actions.
std::shared_ptr<Controller> InputMapping::CreateCustomController(std::string_view definitionName) {
    const CustomControllerDefinition* def = config_.FindCustom(definitionName);
    if (!def) {
        LogError(Str("no custom controller \"", definitionName, "\" is defined in the input configuration"));
        return nullptr;
    }
    return MakeCustom(*def);
}

InputPlayer* InputMapping::GetPlayer(int id) {
    if (id == kSystemPlayerId) return system_.get();
    for (auto& p : players_)
        if (p->id() == id) return p.get();
    return nullptr;
}

std::vector<InputPlayer*> InputMapping::Players() {
    std::vector<InputPlayer*> out;
    for (auto& p : players_) out.push_back(p.get());
    return out;
}

std::vector<std::shared_ptr<Controller>> InputMapping::Controllers(ControllerType type) const {
    std::vector<std::shared_ptr<Controller>> out;
    for (auto& c : controllers_)
        if (c->type() == type) out.push_back(c);
    return out;
}

std::shared_ptr<Controller> InputMapping::GetController(ControllerType type, int id) const {
    for (auto& c : controllers_)
        if (c->type() == type && c->id() == id) return c;
    return nullptr;
}

// A map naming the controller's family wins at once. Otherwise the last match with an empty family
// is the fallback, except for custom controllers, whose axes and buttons come from their own
// definition.
std::shared_ptr<const ControllerMapDefinition> InputMapping::FindMap(ControllerType type, std::string_view family, int category,
                                                                     int layout) const {
    std::shared_ptr<const ControllerMapDefinition> any;
    for (auto& m : config_.maps) {
        if (m->controllerType != type || m->category != category || m->layout != layout) continue;
        if (m->family == family) return m;
        if (m->family.empty() && type != ControllerType::Custom) any = m;
    }
    return any;
}

size_t InputMapping::ActionIndex(int actionId) const {
    if (actionId < 0 || actionId >= int(actionIndexById_.size())) return npos;
    int i = actionIndexById_[size_t(actionId)];
    return i < 0 ? npos : size_t(i);
}

// Logs an id once per configuration, so a query repeated each frame does not flood the log.
// Returns true when it logged.
bool InputMapping::ReportUnknownAction(int actionId) const {
    if (std::find(reportedActions_.begin(), reportedActions_.end(), actionId) != reportedActions_.end()) return false;
    reportedActions_.push_back(actionId);
    LogError(Str("input action ", actionId, " is not defined in the input configuration"));
    return true;
}

// Detaches the controller from the players, clears its values for whoever still holds it, and
// drops it from the list. The argument must not be an element of controllers_ itself, because it
// is read again after the erase.
void InputMapping::Remove(const std::shared_ptr<Controller>& c) {
    for (auto& p : players_) p->RemoveController(*c);
    system_->RemoveController(*c);
    c->connected_ = false;
    std::fill(c->axes_.begin(), c->axes_.end(), 0.0f);
    std::fill(c->buttons_.begin(), c->buttons_.end(), 0);
    std::erase(controllers_, c);
    if (lastActive_ == c) {
        // Fall back to the most recently used controller that is still here.
        lastActive_.reset();
        for (auto& other : controllers_)
            if (other->lastActivity_ > 0 && (!lastActive_ || other->lastActivity_ > lastActive_->lastActivity_)) lastActive_ = other;
    }
}

void InputMapping::SyncGamepads(const DeviceState& devices) {
    // Collected first because Remove edits controllers_ and would break a loop over it. The copies
    // also keep the objects alive for the notification.
    std::vector<std::shared_ptr<Controller>> gone;
    for (auto& c : controllers_)
        if (c->type() == ControllerType::Gamepad && !devices.FindGamepad(c->id())) gone.push_back(c);
    for (auto& c : gone) {
        Remove(c);
        disconnected_.Invoke({c->hardwareName(), c->type(), c->id()});
    }
    for (const GamepadState& g : devices.gamepads) {
        if (GetController(ControllerType::Gamepad, g.id)) continue;
        auto c = std::make_shared<Controller>(this, ControllerType::Gamepad, g.id, g.name, g.family,
                                              DefaultAxisNames(ControllerType::Gamepad),
                                              DefaultButtonNames(ControllerType::Gamepad));
        c->canRumble_ = g.canRumble;
        // Gamepads go after the other gamepads, before the custom controllers.
        auto at = std::find_if(controllers_.begin(), controllers_.end(),
                               [](const std::shared_ptr<Controller>& x) { return x->type() == ControllerType::Custom; });
        // Inserted before the notification, so a handler can already look the controller up and
        // assign it. ReadDevices fills in its values later in the same Update.
        controllers_.insert(at, c);
        connected_.Invoke({c->hardwareName(), c->type(), c->id()});
    }
}

void InputMapping::ReadDevices(const DeviceState& devices) {
    for (auto& c : controllers_) {
        c->prevAxes_ = c->axes_;
        c->prevButtons_ = c->buttons_;
        switch (c->type()) {
            case ControllerType::Keyboard:
                for (int k = 1; k < kKeyCount; ++k) c->buttons_[size_t(k)] = devices.keyboard.keys.down(size_t(k));
                break;
            case ControllerType::Mouse: {
                const MouseState& m = devices.mouse;
                // An absent mouse gives no motion and no buttons, which is also its state while
                // MouseToTouch hides it.
                c->axes_[size_t(MouseAxis::X)] = m.present ? m.delta.x : 0.0f;
                c->axes_[size_t(MouseAxis::Y)] = m.present ? m.delta.y : 0.0f;
                c->axes_[size_t(MouseAxis::Wheel)] = m.present ? m.wheel.y : 0.0f;
                for (int b = 0; b < kMouseButtonCount; ++b) c->buttons_[size_t(b)] = m.present && m.buttons.down(size_t(b));
                break;
            }
            case ControllerType::Gamepad: {
                const GamepadState* g = devices.FindGamepad(c->id());
                if (!g) break;
                // Sticks: radial dead zone, values beyond it pass unchanged. Triggers: plain dead zone.
                for (int s = 0; s < 2; ++s) {
                    float x = g->axes[2 * s], y = g->axes[2 * s + 1];
                    // Both axes are judged together: (0.1, 0.1) has squared length 0.02, below
                    // 0.0225, and reads as zero, while (0.2, 0.05) gives 0.0425 and keeps its
                    // small y.
                    bool rest = x * x + y * y < kStickDeadZone * kStickDeadZone;
                    c->axes_[size_t(2 * s)] = rest ? 0.0f : std::clamp(x, -1.0f, 1.0f);
                    c->axes_[size_t(2 * s + 1)] = rest ? 0.0f : std::clamp(y, -1.0f, 1.0f);
                }
                for (int t = int(GamepadAxis::LeftTrigger); t <= int(GamepadAxis::RightTrigger); ++t)
                    c->axes_[size_t(t)] = g->axes[t] < kTriggerDeadZone ? 0.0f : std::min(g->axes[t], 1.0f);
                for (int b = 0; b < kGamepadButtonCount; ++b) c->buttons_[size_t(b)] = g->buttons.down(size_t(b));
                break;
            }
            case ControllerType::Custom:
                break;  // written by code
        }
    }
}

void InputMapping::TrackActivity() {
    // Compared with the values of the last check, so that custom controllers written at any point of
    // the previous frame count too.
    std::shared_ptr<Controller> newcomer;
    for (auto& c : controllers_) {
        bool active = false;
        for (size_t i = 0; i < c->buttons_.size() && !active; ++i) active = c->buttons_[i] && !c->seenButtons_[i];
        const float threshold = c->type() == ControllerType::Gamepad ? kGamepadActivity : 0.0f;
        // A mouse axis is movement, so being nonzero is enough. Other axes hold a position and
        // must also have changed: a custom axis going from 0.4 to 0.5 counts, one resting at 0.5
        // does not.
        for (size_t i = 0; i < c->axes_.size() && !active; ++i) {
            float v = c->axes_[i];
            if (c->type() == ControllerType::Mouse) active = v != 0;
            else active = std::fabs(v) > threshold && v != c->seenAxes_[i];
        }
        c->seenAxes_ = c->axes_;
        c->seenButtons_ = c->buttons_;
        if (!active) continue;
        c->lastActivity_ = ++activityCounter_;
        // Among controllers used in the same frame, one that was not the last active wins.
        if (c != lastActive_ && !newcomer) newcomer = c;
    }
    // If the keyboard was last active and both it and a gamepad are used this frame, the gamepad
    // takes over. With no newcomer, nothing changes.
    if (newcomer) lastActive_ = newcomer;
}

// Sends both motor levels with one duration, the longer of the two: 0.2 s and 1 s left give 1 s.
// When the shorter motor runs out, its level differs from sentLevel_ and Update sends again.
// Without a sink or a connection, sentLevel_ stays as it was.
void InputMapping::SendRumble(Controller& c) {
    if (!rumbleSink_ || !c.connected_) return;
    float low = c.vibration(0), high = c.vibration(1);
    double remaining = 0;
    for (int m = 0; m < 2; ++m)
        if (c.vibration(m) > 0) remaining = std::max(remaining, std::min(c.motorEnd_[m] - now_, kForever));
    c.sentLevel_[0] = low;
    c.sentLevel_[1] = high;
    rumbleSink_(c.id(), low, high, float(remaining));
}

void InputMapping::Update(const DeviceState& devices, float unscaledDt, double unscaledTime) {
    // Set first, since SendRumble measures remaining motor time from now_.
    now_ = unscaledTime;
    SyncGamepads(devices);
    ReadDevices(devices);
    // Handlers can write custom controllers here: after the devices are read, and early enough for
    // TrackActivity and the players to use the values this frame.
    sourcesUpdated_.Invoke();
    TrackActivity();
    for (auto& c : controllers_)
        if (c->type() == ControllerType::Gamepad && (c->vibration(0) != c->sentLevel_[0] || c->vibration(1) != c->sentLevel_[1]))
            SendRumble(*c);  // a motor's time ran out
    system_->Evaluate(unscaledDt);
    for (auto& p : players_) p->Evaluate(unscaledDt);
}

// Tells each player that a fixed step is over, so movement already offered to it is dropped.
void InputMapping::EndFixedStep() {
    system_->EndFixedStep();
    for (auto& p : players_) p->EndFixedStep();
}

}  // namespace engine
