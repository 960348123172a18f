// The persistent data directory: where the game keeps its saves and preferences.
#pragma once

#include <string>

namespace engine {

// The current engine's configured dataDir when set, otherwise the platform's per-user data folder
// (SDL's preference path for "gallerywalk", or $XDG_DATA_HOME/gallerywalk, or ~/.local/share/gallerywalk).
// The directory is created if missing; the path has no trailing slash.
std::string DataDirectory();

}  // namespace engine
