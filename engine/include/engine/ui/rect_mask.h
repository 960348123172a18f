// Rectangle masks: the graphics below the object show, and catch the pointer, only inside its
// rectangle (a scroll view's viewport).
#pragma once

#include "engine/scene/component.h"

namespace engine::ui {

class RectMask2D : public Behaviour {
public:
    static void Describe(TypeBuilder<RectMask2D>& t);
};

}  // namespace engine::ui
