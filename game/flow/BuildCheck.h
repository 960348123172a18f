// The checks a build of the game must pass before it starts, beyond every scene loading: a boot object
// in scene 0, and scenes for the boot and the game manager to go to.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace game {

// Problems of the build list's scenes (each line names the file and what is missing); empty when the
// game can start. Scene files are read with readFile (relative to the assets directory: "scenes/X.json");
// by default from the assets directory. Every scene is also checked as engine::scene_file::Check does.
//   - the build list names scenes;
//   - scene 0 holds the boot object: an object with PlatformInitializerManager and AchievementManager,
//     whose first scene (and scene after a change of user) is in the build list;
//   - some scene holds the GameManager, whose scene list is not empty and names only scenes of the build list.
std::vector<std::string> CheckBuild(const std::vector<std::string>& buildList,
                                    const std::function<std::string(const std::string& file)>& readFile = {});

}  // namespace game
