// Small boot-time components.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace game {

// Detaches its object from its parent and keeps it alive across scene loads.
class DontDestroy : public engine::Behaviour {
protected:
    void Awake() override;
};

// Marks a text field as holding a scene name (for the scene checker); carries no data.
struct SceneAttribute {};

class SteamManager : public engine::Behaviour {
public:
    static bool Initialized() { return false; }
};

class XboxONESignIn : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> _popup;
    static void Describe(engine::TypeBuilder<XboxONESignIn>& t) { ENGINE_FIELD(t, _popup); }
};

class QuitApplication : public engine::Behaviour {};

}  // namespace game
