// Marker the game manager implements, so the platform layer can hold it without knowing its type.
#pragma once

namespace game {
class IGameManagerHelper {
public:
    virtual ~IGameManagerHelper() = default;
};
}  // namespace game
