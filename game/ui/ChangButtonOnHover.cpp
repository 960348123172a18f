// The hover depth of a button.
#include "game/ui/ChangButtonOnHover.h"

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace game {

// Sets the object's local z to -150 when the pointer enters and to 0 when it leaves, whatever
// depth it had before; x and y are read back and kept.
void ChangButtonOnHover::Start() { rt = GetComponent<engine::ui::RectTransform>(); }

void ChangButtonOnHover::SetDepth(float z) {
    engine::Transform& t = transform();
    engine::Vec3 p = t.localPosition();
    p.z = z;
    t.SetLocalPosition(p);
}

void ChangButtonOnHover::OnPointerEnter(engine::ui::PointerEventData&) { SetDepth(kHoverDepth); }
void ChangButtonOnHover::OnPointerExit(engine::ui::PointerEventData&) { SetDepth(0); }

}  // namespace game
