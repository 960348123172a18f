// The scene checker's pass over the authoring rules of component types.
#include "engine/scene/scene_check.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/type.h"

namespace engine {

// Runs the authoring checks registered on each component type and gathers their complaints as
// text. CheckObjects points component_ at the component in hand before calling its checks, and
// Problem and gameObject read it, so both work only during a check.
const GameObject& SceneCheckReport::gameObject() const { return component_->gameObject(); }

void SceneCheckReport::Problem(std::string_view field, std::string_view problem) {
    std::string name = component_->type().name;
    if (!field.empty()) name += "." + std::string(field);
    problems_.push_back(SceneFileError(file_, gameObject().path(), name, std::string(problem)).what());
}

void SceneCheckReport::CheckObjects(const std::vector<GameObject*>& roots) {
    // Roots and children are pushed in reverse, so the stack pops them in file order, parents
    // before children.
    std::vector<const GameObject*> stack(roots.rbegin(), roots.rend());
    while (!stack.empty()) {
        const GameObject* go = stack.back();
        stack.pop_back();
        for (auto& c : go->components()) {
            component_ = c.get();
            for (AuthoringCheck check : c->type().checks) check(*c, *this);
        }
        const auto& children = go->transform().children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
    component_ = nullptr;
}

}  // namespace engine
