// Authoring rules of component types, run by the scene checker on every component of a file once the
// file's objects are built and its references resolved (before any life-cycle call).
//
// A type adds rules beside its Describe with a static function that the registration finds:
//   static void CheckAuthoring(const Door& door, engine::SceneCheckReport& report) {
//       if (door.speed <= 0) report.Problem("speed", "must be positive");
//       report.Require(door.hinge, "hinge");
//   }
// A derived type runs its base's rules first, then its own. Problems name the file, the object path and
// the field, as the loader's own errors do.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"

namespace engine {

class Component;
class GameObject;

class SceneCheckReport {
public:
    explicit SceneCheckReport(std::string file) : file_(std::move(file)) {}

    // A problem with field (its scene-file name; "" for the component as a whole) of the component
    // being checked.
    void Problem(std::string_view field, std::string_view problem);
    // Reports field as a missing required reference when ref reads as absent; returns whether it is set.
    template <class T>
    bool Require(const Ref<T>& ref, std::string_view field) {
        if (ref.get()) return true;
        Problem(field, "a required reference is missing");
        return false;
    }

    // The component being checked and its object.
    const Component& component() const { return *component_; }
    const GameObject& gameObject() const;
    const std::string& file() const { return file_; }
    const std::vector<std::string>& problems() const { return problems_; }

    // Runs the rules of every component of the objects under roots (inactive ones included).
    void CheckObjects(const std::vector<GameObject*>& roots);

private:
    std::string file_;
    const Component* component_ = nullptr;
    std::vector<std::string> problems_;
};

}  // namespace engine
