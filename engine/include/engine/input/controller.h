// Controllers of the input-mapping layer: the keyboard, the mouse, each gamepad and the software
// ("custom") controllers whose element values code writes. Each has a type, an id unique within its
// type, a hardware name, a family (used to choose maps) and numbered axis and button elements.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class InputMapping;

enum class ControllerType { Keyboard, Mouse, Gamepad, Custom };
std::string_view ControllerTypeName(ControllerType type);
bool ControllerTypeFromName(std::string_view name, ControllerType& out);

enum class ElementType { Axis, Button };

class Controller {
public:
    Controller(InputMapping* owner, ControllerType type, int id, std::string hardwareName, std::string family,
               std::vector<std::string> axisNames, std::vector<std::string> buttonNames);
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;

    ControllerType type() const { return type_; }
    int id() const { return id_; }
    const std::string& hardwareName() const { return hardwareName_; }
    const std::string& family() const { return family_; }
    // False once a gamepad is unplugged; a disconnected controller reads as idle.
    bool isConnected() const { return connected_; }

    int axisCount() const { return int(axes_.size()); }
    int buttonCount() const { return int(buttons_.size()); }
    float GetAxis(int index) const;           // gamepad sticks after the dead zone
    bool GetButton(int index) const;
    bool GetButtonDown(int index) const;      // went down since the last frame
    const std::string& axisName(int index) const { return axisNames_.at(size_t(index)); }
    const std::string& buttonName(int index) const { return buttonNames_.at(size_t(index)); }
    int AxisIndex(std::string_view name) const;     // -1 when there is none
    int ButtonIndex(std::string_view name) const;

    // Custom controllers: values are kept until written again (other types ignore these).
    void SetAxisValue(int index, float value);
    void SetButtonValue(int index, bool value);

    // Gamepads: motor 0 is the low-frequency (left) motor, motor 1 the high-frequency (right) one.
    // A duration of 0 keeps the motor running until it is set again.
    bool supportsVibration() const { return type_ == ControllerType::Gamepad && canRumble_; }
    void SetVibration(int motor, float level, float seconds);
    void StopVibration();
    float vibration(int motor) const;   // the level in force now

private:
    friend class InputMapping;
    InputMapping* owner_;
    ControllerType type_;
    int id_;
    std::string hardwareName_, family_;
    std::vector<std::string> axisNames_, buttonNames_;
    std::vector<float> axes_, prevAxes_;
    std::vector<unsigned char> buttons_, prevButtons_;
    std::vector<float> seenAxes_;                 // values when activity was last checked
    std::vector<unsigned char> seenButtons_;
    bool connected_ = true;
    bool canRumble_ = true;
    float motorLevel_[2] = {0, 0};
    double motorEnd_[2] = {0, 0};
    float sentLevel_[2] = {0, 0};
    uint64_t lastActivity_ = 0;   // activity counter value when it was last used; 0 never
};

}  // namespace engine
