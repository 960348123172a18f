// The persistent data directory: where the game keeps its saves and preferences.
#pragma once

#include <string>

namespace engine {

// The current engine's configured dataDir when set, otherwise the platform's per-user data folder for
// the configured application name (SDL's preference path for it, or $XDG_DATA_HOME/<name>, or
// ~/.local/share/<name>); "data" in the working directory, with a warning, when there is no name.
// The directory is created if missing; the path has no trailing slash.
std::string DataDirectory();

}  // namespace engine
