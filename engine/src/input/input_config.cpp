// Reading the input-mapping data: the index of actions, players and custom controllers, and the maps.
#include "engine/input/input_config.h"

#include <algorithm>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/input/keys.h"
#include "src/input/data_reader.h"

namespace engine {
namespace {

using input_data::DataError;
using nlohmann::json;

// Reads the input configuration in two stages: first the index with actions, custom controllers
// and players, then each map file it lists, whose bindings are checked against that index.
// LoadInputConfig drives both and logs the problems. Each parser fills a local object and moves it
// out only when the whole text is good, turning exceptions into an error text that names the file
// and the entry. A broken index leaves an empty configuration, while a broken map is skipped and
// the others are kept.
std::vector<std::string> NameList(const json& obj, const char* key) {
    std::vector<std::string> out;
    for (const json& n : input_data::Array(obj, key)) {
        if (!n.is_string()) throw DataError(std::string("\"") + key + "\" must list texts");
        out.push_back(n.get<std::string>());
    }
    return out;
}

int IndexIn(const std::vector<std::string>& names, std::string_view name) {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return int(i);
    return -1;
}

// "Axis3" / "Button6" → 3 / 6 when below count.
int NumberedElement(std::string_view name, std::string_view prefix, int count) {
    // A name that is only the prefix has no digits and is refused here.
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return -1;
    int v = 0;
    for (char c : name.substr(prefix.size())) {
        if (c < '0' || c > '9') return -1;
        v = v * 10 + (c - '0');
        // Checked after each digit, so a long number cannot overflow. With a count of 6, "Axis12"
        // goes from 1 to 12 and gives -1. With a count of 0 the first digit already fails.
        if (v >= count) return -1;
    }
    return v;
}

std::string ConfigDirectoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    // The slash is kept, so a file name can be appended directly: "input/index.json" gives
    // "input/", and a path without a slash gives an empty text.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

std::string_view ControllerTypeName(ControllerType type) {
    switch (type) {
        case ControllerType::Keyboard: return "Keyboard";
        case ControllerType::Mouse: return "Mouse";
        case ControllerType::Gamepad: return "Gamepad";
        case ControllerType::Custom: return "Custom";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

// Compares with ControllerTypeName, so both directions share one spelling. Case matters, and out
// is left alone when nothing matches.
bool ControllerTypeFromName(std::string_view name, ControllerType& out) {
    for (ControllerType t : {ControllerType::Keyboard, ControllerType::Mouse, ControllerType::Gamepad, ControllerType::Custom})
        if (ControllerTypeName(t) == name) {
            out = t;
            return true;
        }
    return false;
}

// The position in the list is the axis number used by bindings. A keyboard has no axes, and a
// custom controller takes its names from its definition, so both give an empty list.
std::vector<std::string> DefaultAxisNames(ControllerType type) {
    std::vector<std::string> out;
    if (type == ControllerType::Mouse)
        for (int i = 0; i < kMouseAxisCount; ++i) out.emplace_back(MouseAxisName(MouseAxis(i)));
    if (type == ControllerType::Gamepad)
        for (int i = 0; i < kGamepadAxisCount; ++i) out.emplace_back(GamepadAxisName(GamepadAxis(i)));
    return out;
}

std::vector<std::string> DefaultButtonNames(ControllerType type) {
    std::vector<std::string> out;
    // Key 0 is listed as well, so that a position in the list equals the Key number.
    if (type == ControllerType::Keyboard)
        for (int i = 0; i < kKeyCount; ++i) out.emplace_back(KeyName(Key(i)));
    if (type == ControllerType::Mouse)
        for (int i = 0; i < kMouseButtonCount; ++i) out.emplace_back(MouseButtonName(MouseButton(i)));
    if (type == ControllerType::Gamepad)
        for (int i = 0; i < kGamepadButtonCount; ++i) out.emplace_back(GamepadButtonName(GamepadButton(i)));
    return out;
}

// The pointer leads into the actions vector and is valid only until that vector changes.
const InputAction* InputConfig::FindAction(int id) const {
    for (auto& a : actions)
        if (a.id == id) return &a;
    return nullptr;
}

const CustomControllerDefinition* InputConfig::FindCustom(std::string_view name) const {
    for (auto& c : customControllers)
        if (c.name == name) return &c;
    return nullptr;
}

bool ParseInputConfig(const std::string& fileName, const std::string& text, InputConfig& out, std::string& error) {
    // Names the entry being read, for the error text. It starts as a position, such as "action 2",
    // and switches to the id or name once that is known.
    std::string where;
    try {
        json root = input_data::ParseObject(text);
        InputConfig cfg;
        size_t n = 0;
        for (const json& a : input_data::Array(root, "actions")) {
            where = "action " + std::to_string(n++);
            if (!a.is_object()) throw DataError("each action must be an object");
            InputAction action;
            action.id = input_data::Integer(a, "id");
            where = "action " + std::to_string(action.id);
            if (action.id < 0 || action.id > 9999) throw DataError("the id must be between 0 and 9999");
            // The entry is not in cfg yet, so a hit is an earlier action with the same id. One
            // duplicate rejects the whole file.
            if (cfg.FindAction(action.id)) throw DataError("the id is used twice");
            // The name may be left out, but "kind" below has no fallback and is required.
            action.name = input_data::Text(a, "name", "");
            std::string kind = input_data::Text(a, "kind");
            if (kind == "axis") action.type = ActionType::Axis;
            else if (kind == "button") action.type = ActionType::Button;
            else throw DataError("\"kind\" must be \"axis\" or \"button\", not \"" + kind + "\"");
            // The fallbacks are the values the new action already holds, so the defaults stay in
            // one place, the type itself.
            action.gravity = input_data::Number(a, "gravity", action.gravity);
            action.sensitivity = input_data::Number(a, "sensitivity", action.sensitivity);
            action.snap = input_data::Boolean(a, "snap", action.snap);
            cfg.actions.push_back(std::move(action));
        }
        n = 0;
        // Read before the players, whose lists of custom controllers are checked against these
        // names.
        for (const json& c : input_data::Array(root, "customControllers")) {
            where = "custom controller " + std::to_string(n++);
            if (!c.is_object()) throw DataError("each custom controller must be an object");
            CustomControllerDefinition d;
            d.name = input_data::Text(c, "name");
            where = "custom controller \"" + d.name + "\"";
            if (cfg.FindCustom(d.name)) throw DataError("the name is used twice");
            // Falls back to the definition's own name.
            d.hardwareName = input_data::Text(c, "hardwareName", d.name.c_str());
            d.axes = NameList(c, "axes");
            d.buttons = NameList(c, "buttons");
            cfg.customControllers.push_back(std::move(d));
        }
        n = 0;
        for (const json& p : input_data::Array(root, "players")) {
            where = "player " + std::to_string(n++);
            if (!p.is_object()) throw DataError("each player must be an object");
            PlayerDefinition d;
            d.id = input_data::Integer(p, "id");
            where = "player " + std::to_string(d.id);
            for (auto& other : cfg.players)
                if (other.id == d.id) throw DataError("the id is used twice");
            d.name = input_data::Text(p, "name", "");
            d.active = input_data::Boolean(p, "active", false);
            d.keyboard = input_data::Boolean(p, "keyboard", false);
            d.mouse = input_data::Boolean(p, "mouse", false);
            d.customControllers = NameList(p, "customControllers");
            // A misspelt name fails here, with the player named in the message, and not later when
            // the controller is looked for.
            for (auto& name : d.customControllers)
                if (!cfg.FindCustom(name)) throw DataError("unknown custom controller \"" + name + "\"");
            for (const json& m : input_data::Array(p, "maps")) {
                if (!m.is_object()) throw DataError("\"maps\" must list {\"category\", \"layout\"} objects");
                d.maps.push_back({input_data::Integer(m, "category"), input_data::Integer(m, "layout")});
            }
            cfg.players.push_back(std::move(d));
        }
        where.clear();
        // The entry text has been cleared, so a problem in this list is reported against the file
        // alone.
        cfg.mapFiles = NameList(root, "maps");
        out = std::move(cfg);
        return true;
    } catch (const std::exception& e) {
        // Also catches the JSON library's own exceptions, since they derive from std::exception.
        error = "input configuration \"" + fileName + "\"" + (where.empty() ? "" : ", " + where) + ": " + e.what();
        return false;
    }
}

bool ParseControllerMap(const std::string& fileName, const std::string& text, const InputConfig& config,
                        ControllerMapDefinition& out, std::string& error) {
    std::string where;
    try {
        json root = input_data::ParseObject(text);
        ControllerMapDefinition map;
        map.file = fileName;
        std::string type = input_data::Text(root, "controller");
        if (!ControllerTypeFromName(type, map.controllerType))
            throw DataError("\"controller\" must be Keyboard, Mouse, Gamepad or Custom, not \"" + type + "\"");
        map.family = input_data::Text(root, "family", "");
        map.category = input_data::Integer(root, "category");
        map.layout = input_data::Integer(root, "layout");

        std::vector<std::string> axes, buttons;
        // Bindings are resolved against the element names of the controller. Built-in types have
        // fixed lists; for a custom one the family must name a definition in the index.
        if (map.controllerType == ControllerType::Custom) {
            const CustomControllerDefinition* def = config.FindCustom(map.family);
            if (!def) throw DataError("a custom-controller map needs \"family\" naming a custom controller; \"" + map.family + "\" is unknown");
            axes = def->axes;
            buttons = def->buttons;
        } else {
            axes = DefaultAxisNames(map.controllerType);
            buttons = DefaultButtonNames(map.controllerType);
        }

        size_t n = 0;
        for (const json& b : input_data::Array(root, "bindings")) {
            where = "binding " + std::to_string(n++);
            if (!b.is_object()) throw DataError("each binding must be an object");
            ActionElementMap e;
            e.actionId = input_data::Integer(b, "action");
            if (!config.FindAction(e.actionId)) throw DataError("unknown action " + std::to_string(e.actionId));
            std::string element = input_data::Text(b, "element");
            where += " (\"" + element + "\")";
            // Tries the axis names, then "Axis" with a number, then the same for buttons. An axis
            // therefore wins when an axis and a button share a name.
            int i = IndexIn(axes, element);
            if (i < 0) i = NumberedElement(element, "Axis", int(axes.size()));
            if (i >= 0) {
                e.elementType = ElementType::Axis;
            } else {
                i = IndexIn(buttons, element);
                if (i < 0) i = NumberedElement(element, "Button", int(buttons.size()));
                // Keyboard element 0 exists only in the numbering and cannot be bound, whether by
                // its name or as "Button0".
                if (i < 0 || (map.controllerType == ControllerType::Keyboard && i == 0))
                    throw DataError("a " + std::string(ControllerTypeName(map.controllerType)) + " has no element \"" + element + "\"");
                e.elementType = ElementType::Button;
            }
            e.elementIndex = i;
            // A binding that gives only an action and an element takes the full range, counts
            // positively, has a scale of 1 and is not inverted.
            std::string contribution = input_data::Text(b, "contribution", "positive");
            if (contribution == "positive") e.contribution = AxisContribution::Positive;
            else if (contribution == "negative") e.contribution = AxisContribution::Negative;
            else throw DataError("\"contribution\" must be \"positive\" or \"negative\"");
            std::string range = input_data::Text(b, "range", "full");
            if (range == "full") e.range = AxisRange::Full;
            else if (range == "positive") e.range = AxisRange::Positive;
            else if (range == "negative") e.range = AxisRange::Negative;
            else throw DataError("\"range\" must be \"full\", \"positive\" or \"negative\"");
            e.scale = input_data::Number(b, "scale", 1);
            e.invert = input_data::Boolean(b, "invert", false);
            map.bindings.push_back(e);
        }
        out = std::move(map);
        return true;
    } catch (const std::exception& e) {
        error = "input map \"" + fileName + "\"" + (where.empty() ? "" : ", " + where) + ": " + e.what();
        return false;
    }
}

bool LoadInputConfig(const std::string& relativePath, InputConfig& out) {
    std::string text, error;
    // Cleared first, so a file that cannot be read does not leave an earlier configuration in
    // place.
    out = InputConfig{};
    if (!assets::ReadText(relativePath, text)) {
        LogError(Str("input configuration \"", relativePath, "\" cannot be read"));
        return false;
    }
    if (!ParseInputConfig(relativePath, text, out, error)) {
        LogError(error);
        out = InputConfig{};
        return false;
    }
    // Turns false when any map is rejected, though loading goes on. A false result can therefore
    // come with a usable configuration that lacks some maps.
    bool complete = true;
    const std::string dir = ConfigDirectoryOf(relativePath);
    for (const std::string& file : out.mapFiles) {
        // Map files are named relative to the directory of the index.
        std::string path = dir + file;
        ControllerMapDefinition map;
        if (!assets::ReadText(path, text)) {
            LogError(Str("input map \"", path, "\" cannot be read"));
            complete = false;
            continue;
        }
        // The index already parsed into out serves as the reference for actions and custom
        // controllers.
        if (!ParseControllerMap(path, text, out, map, error)) {
            LogError(error);
            complete = false;
            continue;
        }
        bool duplicate = false;
        // Type, family, category and layout together identify a map. The first one listed is kept
        // and a later one with the same four is dropped, so the order in the index matters.
        for (auto& other : out.maps)
            if (other->controllerType == map.controllerType && other->family == map.family &&
                other->category == map.category && other->layout == map.layout) {
                LogError(Str("input map \"", path, "\": the same controller, category and layout as \"", other->file, "\""));
                duplicate = true;
            }
        if (duplicate) {
            complete = false;
            continue;
        }
        // Stored as shared and const, so several holders can use one map without changing it for
        // each other.
        out.maps.push_back(std::make_shared<const ControllerMapDefinition>(std::move(map)));
    }
    return complete;
}

}  // namespace engine
