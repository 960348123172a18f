// The parent-colour follower.
#include "game/ui/CheckParentColor.h"

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace game {

// Looks up the parent's text anew on every call, so a change of parent is followed; without image,
// parent or text the colour stays.
void CheckParentColor::Follow() {
    if (!img) img = GetComponent<engine::ui::Image>();
    engine::ui::Image* image = img.get();
    engine::Transform* parent = transform().parent();
    if (!image || !parent) return;
    if (auto* text = parent->gameObject().GetComponent<engine::ui::Text>()) image->color = text->color;
}

}  // namespace game
