// Compass directions of directional sprites: the directions of each mode, the angle sectors that pick
// one, the east-west mirror maps, and the sprite sets per animation state and direction.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/field.h"

namespace game {

enum class CardinalDirection : int32_t {
    NotSet = 0,
    N = 1, NNE, NE, ENE, E, ESE, SE, SSE, S, SSW, SW, WSW, W, WNW, NW, NNW,
    NbE = 17, NEbN, NEbE, EbN, EbS, SEbE, SEbS, SbE, SbW, SWbS, SWbW, WbS, WbN, NWbW, NWbN, NbW,
};

enum class DirectionMode : int32_t { TwoWay = 0, FourWay = 1, EightWay = 2, SixteenWay = 3, ThirtyTwoWay = 4 };

enum class ReflectionMode : int32_t { None = 0, EastToWest = 1, WestToEast = 2 };

// The compass name of a direction ("NNE"), "NotSet" for anything else.
const char* DirectionName(CardinalDirection d);
// The direction named so, or NotSet.
CardinalDirection DirectionFromName(const std::string& name);

// The directions of a mode, clockwise from north (from east for TwoWay); empty for an unknown mode.
struct DirectionModeCardinalSets {
    static const std::vector<CardinalDirection>& ModeSets(DirectionMode mode);
};

// An angle a belongs to the range when MinAngle < a <= MaxAngle.
struct AngleRange {
    CardinalDirection Direction = CardinalDirection::NotSet;
    float MinAngle = 0, MaxAngle = 0;
    bool Contains(float a) const { return MinAngle < a && a <= MaxAngle; }
};

struct AngleRanges {
    std::vector<AngleRange> Ranges;
    // The direction of the first range holding the angle; N when none does (an angle of exactly 0).
    CardinalDirection GetDirection(float angle) const;
};

// The sector tables: with n directions each covers 360 / n degrees centred on its compass angle, north
// stored as (360 − 180/n, 360] then (0, 180/n]; TwoWay has E (0, 180] and W (180, 360].
struct DirectionInventory {
    static const AngleRanges& TwoDirections();
    static const AngleRanges& FourDirections();
    static const AngleRanges& EightDirections();
    static const AngleRanges& SixteenDirections();
    static const AngleRanges& ThirtyTwoDirections();
    // The mode's table; an empty one for a mode outside the enumeration.
    static const AngleRanges& GetStateOptions(DirectionMode mode);
};

// Western directions to their eastern mirrors (EWReflectionMap) and back (WEReflectionMap); N and S
// are in neither. Returns true and sets out when d is a key.
struct ReflectionMaps {
    static bool EWReflectionMap(CardinalDirection d, CardinalDirection& out);
    static bool WEReflectionMap(CardinalDirection d, CardinalDirection& out);
};

struct DirectionSpriteMapping {
    CardinalDirection direction = CardinalDirection::NotSet;
    std::vector<std::shared_ptr<engine::Sprite>> frames;  // one per animation frame (null: missing)
    static void Describe(engine::StructBuilder<DirectionSpriteMapping>& b);
};

struct CharacterStateMapping {
    int stateNameHash = 0;  // 0 when unset
    std::string oldStateName;
    std::string stateName;
    int frameCount = 1;
    std::vector<DirectionSpriteMapping> directions;
    // Name, frame count and the directions (their frame lists copied; missing sprites stay missing).
    CharacterStateMapping Copy() const;
    static void Describe(engine::StructBuilder<CharacterStateMapping>& b);
};

struct IdleState {
    // The animation-state hash of "Idle".
    static int IdleHash();
    // One state "Idle" of one frame with the eight eight-way directions, each an empty frame slot.
    static std::vector<CharacterStateMapping> GetNewDefaultIdleStateSet();
};

// A stable hash of an animation state's name.
int StateNameHash(const std::string& name);

}  // namespace game
