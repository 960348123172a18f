// Marks a text field as holding a scene name (for the scene checker); carries no data.
#pragma once

namespace game {

struct SceneAttribute {};

}  // namespace game
