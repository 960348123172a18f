// Gives the colour blend on the same object another end colour, before that blend starts.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "game/ui/UiImageColorOverTime.h"

namespace game {

class ChangeEndColorOfUIColorOverTime : public engine::Behaviour {
public:
    engine::Color _newEndColor = engine::Color::White();
    engine::Ref<UiImageColorOverTime> _colorOverTime;

    static void Describe(engine::TypeBuilder<ChangeEndColorOfUIColorOverTime>& t) { ENGINE_FIELD(t, _newEndColor); }

protected:
    void Awake() override {
        _colorOverTime = GetComponent<UiImageColorOverTime>();
        if (UiImageColorOverTime* c = _colorOverTime.get()) c->EndColor = _newEndColor;
    }
};

}  // namespace game
