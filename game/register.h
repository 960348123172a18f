// Registration of the game's component types for scene files.
#pragma once

namespace game {
// Makes every game component known to scene files (calls the engine's registration first).
void RegisterGameTypes();
}  // namespace game
