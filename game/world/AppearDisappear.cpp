// AppearDisappear: the enabling.
#include "game/world/AppearDisappear.h"

namespace game {

// Passes both lists and the destroy flag to AppearAndHide on enabling; Describe registers those
// same fields.
void AppearDisappear::OnEnable() { AppearAndHide(toappear, tohide, DestroyHideObjects); }

void AppearDisappear::Describe(engine::TypeBuilder<AppearDisappear>& t) {
    ENGINE_FIELD(t, toappear);
    ENGINE_FIELD(t, tohide);
    ENGINE_FIELD(t, DestroyHideObjects);
}

}  // namespace game
