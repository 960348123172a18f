// IPlayerDistance: a character's own measure of its distance to the player, which a particle sphere on
// the character reads when the player comes in (the little-man walker implements it).
#pragma once

namespace game {

class IPlayerDistance {
public:
    virtual ~IPlayerDistance() = default;
    virtual float PlayerDistance() const = 0;
};

}  // namespace game
