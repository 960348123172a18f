// Scene files (JSON): objects, their hierarchy, components with field values, references and templates.
//
// {
//   "objects": [
//     {"name": "Main Camera", "tag": "MainCamera", "layer": 0, "active": true,
//      "position": [0, 1, -10], "rotation": [10, 0, 0], "scale": [1, 1, 1],
//      "components": [{"type": "Camera", "fieldOfView": 60}],
//      "children": [ ... ]},
//     {"template": "prefabs/player.json", "name": "Player", "position": [0, 0, 0],
//      "components": [{"type": "FirstPersonDrifter", "walkSpeed": 4}]}
//   ]
// }
// Rotations are Euler degrees [x, y, z] or a quaternion {"x":..,"y":..,"z":..,"w":..}. On a template
// instance, a component entry whose type the template already has changes that component's fields;
// other entries add components. References: {"ref": "Path/From/Root"} or {"ref": "Path", "type": "Camera"};
// inside a template, paths start at the template's root object. {"template": "prefabs/x.json"} in an
// object-reference field names the template itself (for fields that clone it). Objects may nest at most
// 100 deep.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/field.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

// A scene file that cannot be used. what() names the file, the object path and the field.
class SceneFileError : public std::runtime_error {
public:
    SceneFileError(std::string file, std::string objectPath, std::string field, std::string problem);
    std::string file, objectPath, field, problem;
};

namespace scene_file {

// Builds the objects of a scene file into scene (inactive: no life-cycle call yet). Returns the roots.
// Throws SceneFileError; on error nothing is left in the scene.
std::vector<GameObject*> Build(const std::string& fileName, const std::string& text, Scene& scene, Transform* parent = nullptr);

// The root of a template file, built once into the template store and kept for cloning.
GameObject* LoadTemplate(const std::string& relativePath);

// What a caller may look at in a checked file: its root objects, built (inactive), before they are
// removed again. Problems it adds are reported with the file's own.
using CheckInspector = std::function<void(const std::vector<GameObject*>& roots, std::vector<std::string>& problems)>;

// Full check of a scene file without keeping anything: the first problem that stops it loading, or else
// every authoring rule broken (engine/scene/scene_check.h) and what the inspector adds. Empty when fine.
std::vector<std::string> Check(const std::string& fileName, const std::string& text, const CheckInspector& inspect = {});

// The scene names of the build list file (assets/build.json: {"scenes": [names...]}), in build-index order.
// Throws SceneFileError naming the file when it is missing, malformed or names no scene.
std::vector<std::string> ReadBuildList(const std::string& relativePath = "build.json");

// Reads a file under the assets directory; throws SceneFileError naming it when missing.
std::string ReadAsset(const std::string& relativePath);

}  // namespace scene_file
}  // namespace engine
