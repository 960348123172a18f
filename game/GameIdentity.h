// The game's identity, handed to the engine by the executable: the application name (it names the
// per-user data folder, where the saves live) and the window title.
#pragma once

namespace game {

inline constexpr const char* kApplicationName = "gallerywalk";
inline constexpr const char* kWindowTitle = "Gallery Walk";

}  // namespace game
