// The gallery's total: how many art items have been carried to a level's end, out of 51.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/graphic.h"

namespace game {

class GalleryItemDisplayer : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> text;  // rich text with the item glyph as <sprite=0>

    static void Describe(engine::TypeBuilder<GalleryItemDisplayer>& t) { ENGINE_FIELD(t, text); }

protected:
    void Start() override { StartRoutine(Show()); }

private:
    engine::Routine Show();
};

}  // namespace game
