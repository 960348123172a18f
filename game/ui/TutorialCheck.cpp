// The tutorial check.
#include "game/ui/TutorialCheck.h"

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/persistence/DataInterface.h"

namespace game {

// Hides the tutorial according to the save data, then enlarges its content and raises the
// "Movement" child, hidden or not.
void TutorialCheck::Start() {
    saveData = DataInterface::Data();
    // One level seen keeps the tutorial and two hide it. Missing save data keeps it too.
    if (saveData && saveData->LivelliVisti && saveData->LivelliVisti->size() > 1) gameObject().SetActive(false);
    engine::ui::RectTransform* content = _content.get();
    if (!content) return;
    engine::Transform& t = content->transform();
    t.SetLocalScale(t.localScale() * kContentScale);
    for (engine::Transform* child : t.children()) {
        if (child->gameObject().name() != "Movement") continue;
        if (auto* rt = child->gameObject().GetComponent<engine::ui::RectTransform>()) rt->anchoredPosition.y += kMovementRaise;
        break;
    }
}

}  // namespace game
