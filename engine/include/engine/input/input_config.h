// The data of the input-mapping layer: actions, players, custom-controller definitions and controller
// maps, read from assets/input/.
//
// Index file (assets/input/input.json):
//   {"actions": [{"id": 11, "name": "MoveHorizontal", "kind": "axis"}, {"id": 16, "name": "Pause", "kind": "button"}],
//    "customControllers": [{"name": "Touch", "hardwareName": "Touch Screen",
//                           "axes": ["StickX", "LookX", "StickY", "LookY"], "buttons": ["B0", "B1", ...]}],
//    "players": [{"id": 0, "name": "Game", "active": false, "keyboard": true, "mouse": true,
//                 "customControllers": ["Touch"], "maps": [{"category": 1, "layout": 1}]}],
//    "maps": ["maps/keyboard_game.json", ...]}
// Map file:
//   {"controller": "Gamepad", "family": "", "category": 1, "layout": 1,
//    "bindings": [{"action": 11, "element": "LeftX"},
//                 {"action": 11, "element": "DPadLeft", "contribution": "negative"},
//                 {"action": 13, "element": "Y", "scale": 0.1, "invert": false, "range": "full"}]}
// "controller" is Keyboard, Mouse, Gamepad or Custom; "family" picks a hardware family (empty: any;
// for a custom controller, the name of its definition). Elements are named as in keys.h, or for a
// custom controller by its definition's names or "Axis<n>" / "Button<n>". Axis elements may take
// "range" full, positive or negative (the half used, as a magnitude).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/input/controller.h"

namespace engine {

enum class ActionType { Axis, Button };

struct InputAction {
    int id = 0;
    std::string name;
    ActionType type = ActionType::Button;
    // Smoothing of digital (key and button) input read through GetAxis.
    float gravity = 3, sensitivity = 3;
    bool snap = true;
};

struct CustomControllerDefinition {
    std::string name;
    std::string hardwareName;
    std::vector<std::string> axes, buttons;
};

struct PlayerDefinition {
    int id = 0;
    std::string name;
    bool active = false;
    bool keyboard = false, mouse = false;
    std::vector<std::string> customControllers;
    struct MapChoice {
        int category = 0, layout = 0;
    };
    std::vector<MapChoice> maps;   // loaded for the controllers assigned at start
};

enum class AxisContribution { Positive, Negative };
enum class AxisRange { Full, Positive, Negative };

struct ActionElementMap {
    int actionId = 0;
    ElementType elementType = ElementType::Button;
    int elementIndex = 0;
    AxisContribution contribution = AxisContribution::Positive;
    AxisRange range = AxisRange::Full;
    float scale = 1;
    bool invert = false;
};

struct ControllerMapDefinition {
    std::string file;
    ControllerType controllerType = ControllerType::Keyboard;
    std::string family;  // empty: any controller of the type
    int category = 0, layout = 0;
    std::vector<ActionElementMap> bindings;
};

struct InputConfig {
    std::vector<InputAction> actions;
    std::vector<CustomControllerDefinition> customControllers;
    std::vector<PlayerDefinition> players;
    std::vector<std::string> mapFiles;
    std::vector<std::shared_ptr<const ControllerMapDefinition>> maps;

    const InputAction* FindAction(int id) const;
    const CustomControllerDefinition* FindCustom(std::string_view name) const;
};

// Parsers: on a problem they return false and set error to a message that names the file and the entry.
bool ParseInputConfig(const std::string& fileName, const std::string& text, InputConfig& out, std::string& error);
bool ParseControllerMap(const std::string& fileName, const std::string& text, const InputConfig& config,
                        ControllerMapDefinition& out, std::string& error);
// Reads the index file and every map it lists from the assets directory. A broken map file is logged and
// left out; a broken index logs and leaves out empty. Returns false when anything was left out.
bool LoadInputConfig(const std::string& relativePath, InputConfig& out);

// The element names of each controller type (custom: from its definition).
std::vector<std::string> DefaultAxisNames(ControllerType type);
std::vector<std::string> DefaultButtonNames(ControllerType type);

}  // namespace engine
