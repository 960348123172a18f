// Animation speed through the field table.
#include "game/characters/AnimationSpeedField.h"

#include "engine/scene/field.h"

namespace game::animation_speed {

namespace {
// Looks up a component's "speed" entry in its type's field table and reads or overwrites the float
// in place at the address the entry yields, with one shared lookup deciding for all callers which
// components qualify.
const engine::FieldInfo* SpeedField(const engine::Component& c) {
    const engine::FieldInfo* f = c.type().FindField("speed");
    // Comparing the codec proves the field is a float, which the unchecked casts in Read and Write
    // rely on; a "speed" of another type counts as absent.
    return f && f->codec == &engine::FieldCodec<float>::Get() ? f : nullptr;
}
}  // namespace

bool Has(const engine::Component& animator) { return SpeedField(animator) != nullptr; }

bool Read(const engine::Component& animator, float& out) {
    const engine::FieldInfo* f = SpeedField(animator);
    if (!f) return false;
    out = *static_cast<const float*>(f->Address(static_cast<const engine::Object*>(&animator)));
    return true;
}

bool Write(engine::Component& animator, float value) {
    const engine::FieldInfo* f = SpeedField(animator);
    if (!f) return false;
    *static_cast<float*>(f->Address(static_cast<engine::Object*>(&animator))) = value;
    return true;
}

}  // namespace game::animation_speed
