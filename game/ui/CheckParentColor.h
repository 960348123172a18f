// Keeps an image in the colour of the text on its parent object.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/graphic.h"

namespace game {

class CheckParentColor : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> img;  // its own image when empty

    static void Describe(engine::TypeBuilder<CheckParentColor>& t) { ENGINE_FIELD(t, img); }

protected:
    void OnEnable() override { Follow(); }
    void Update() override { Follow(); }

private:
    void Follow();
};

}  // namespace game
