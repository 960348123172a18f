// The service-less achievement back-end.
#include "game/platform/Achievement_Default.h"

namespace game {

engine::Routine Achievement_Default::Reload() { co_await engine::NextFrame(); }

}  // namespace game
