// A scene marker for quitting the application; without behaviour in this build.
#pragma once

#include "engine/scene/component.h"

namespace game {

class QuitApplication : public engine::Behaviour {};

}  // namespace game
