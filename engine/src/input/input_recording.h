// Internal: input recordings. The recorder writes the device state each frame changes (keys, mouse,
// gamepads, fingers) with the frame's duration, and each player's action values as a check; the replay
// reads them back into the device state, so everything downstream (named axes, the mapping layer, touch
// notifications, the interface) sees the recorded input through its usual path.
//
// File format: text, one item a line, fields separated by single spaces; floats written so that they
// read back bit for bit. The first line is "input-recording 1", then, when the run had one,
//   S <seed>                                       the random seed the run started from
// Then per frame:
//   F <seconds>                                    the frame's duration as measured (before clamping)
//   K <key> <held> <pressed> <released>            a key that changed or has an edge this frame
//   M <x> <y> <dx> <dy> <wheel x> <wheel y>        the mouse, when it moved, scrolled or was placed
//   B <button> <held> <pressed> <released>         a mouse button that changed
//   P <0|1>                                        mouse present, when it changes
//   D <dpi>                                        screen density, when it changes
//   G+ <id> <can rumble 0|1> <family> <name...>    a gamepad connected (the name runs to the line's end)
//   G- <id>                                        a gamepad gone
//   GA <id> <axis> <value>                         a gamepad axis that changed
//   GB <id> <button> <held> <pressed> <released>   a gamepad button that changed
//   T <finger> <phase 0..4> <x> <y> <dx> <dy>      every finger of the frame (none: no T lines)
//   A <player> <action> <value> ...                the player's raw action values that are not 0
// Names are those of engine/input/keys.h.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/devices.h"

namespace engine {

class InputMapping;

class InputRecorder {
public:
    ~InputRecorder();
    // Starts a file (replacing one there); false, with an error line, when it cannot be written.
    bool Open(const std::string& path, std::optional<uint32_t> seed = std::nullopt);
    bool isOpen() const { return file_ != nullptr; }
    // One frame: its duration and what changed in the devices since the last frame written.
    void WriteDevices(double seconds, const DeviceState& devices);
    void WriteActions(InputMapping& mapping);
    void Close();

private:
    std::FILE* file_ = nullptr;
    std::string path_;
    DeviceState last_;
    bool first_ = true;
};

class InputReplay {
public:
    // Reads a whole recording; false, with an error line naming the file, when it cannot.
    bool Open(const std::string& path);
    bool isOpen() const { return open_; }
    // Moves to the next frame and gives its duration; false when the recording has ended (or is
    // damaged from there on: an error line names the line).
    bool NextFrame(double& seconds);
    bool inFrame() const { return inFrame_; }
    void EndFrame() { inFrame_ = false; }
    // The frame's device state, over the state of the previous frame (after its per-frame reset).
    void Apply(DeviceState& devices);
    // Compares the players' action values with the recorded ones; the first difference is logged once.
    void Check(InputMapping& mapping);
    int frame() const { return frame_; }
    std::optional<uint32_t> seed() const { return seed_; }

private:
    bool Fail(size_t line, const std::string& why);
    std::string path_;
    std::vector<std::string> lines_;
    size_t next_ = 1;          // the line after the current frame's lines
    size_t begin_ = 0, end_ = 0;  // the current frame's lines (after its F line)
    int frame_ = 0;
    std::optional<uint32_t> seed_;
    bool open_ = false, inFrame_ = false, diverged_ = false;
};

}  // namespace engine
