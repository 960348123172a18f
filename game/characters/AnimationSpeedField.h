// The playback speed of an animation component (the character animator, or anything with a float field
// "speed"), read and written through its type's field table so walkers can drive it without knowing its
// type.
#pragma once

#include "engine/scene/component.h"

namespace game::animation_speed {

// Whether the component has a float field "speed".
bool Has(const engine::Component& animator);
// The speed, or false (out unchanged) when it has no such field.
bool Read(const engine::Component& animator, float& out);
// Sets the speed; false when it has no such field.
bool Write(engine::Component& animator, float value);

}  // namespace game::animation_speed
