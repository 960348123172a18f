// The direction tables, built once from the sector rule.
#include "game/world/CardinalDirections.h"

#include <array>
#include <utility>

#include "engine/scene/type.h"

namespace game {

using D = CardinalDirection;

namespace {

// Sorts angles into compass directions and names, mirrors and stores sprites for those directions.
// ModeSets lists a mode's directions in clockwise order, Sectors turns that order into angle
// ranges, DirectionInventory keeps one table per mode, built on first use, and
// AngleRanges::GetDirection searches such a table. The names here are indexed by the enum's
// number, so their order must follow CardinalDirection exactly. Both reflection maps read one
// shared list of pairs, from opposite sides.
constexpr std::array<const char*, 33> kNames = {
    "NotSet", "N",   "NNE", "NE",   "ENE",  "E",    "ESE",  "SE",  "SSE", "S",   "SSW",
    "SW",     "WSW", "W",   "WNW",  "NW",   "NNW",  "NbE",  "NEbN", "NEbE", "EbN", "EbS",
    "SEbE",   "SEbS", "SbE", "SbW", "SWbS", "SWbW", "WbS",  "WbN", "NWbW", "NWbN", "NbW"};

// Western direction → eastern mirror.
constexpr std::array<std::pair<D, D>, 15> kWestToEast = {{
    {D::NNW, D::NNE}, {D::NW, D::NE}, {D::WNW, D::ENE}, {D::W, D::E}, {D::WSW, D::ESE}, {D::SW, D::SE}, {D::SSW, D::SSE},
    {D::NbW, D::NbE}, {D::NWbN, D::NEbN}, {D::NWbW, D::NEbE}, {D::WbN, D::EbN}, {D::WbS, D::EbS}, {D::SWbW, D::SEbE},
    {D::SWbS, D::SEbS}, {D::SbW, D::SbE},
}};

AngleRanges Sectors(DirectionMode mode) {
    AngleRanges out;
    const auto& set = DirectionModeCardinalSets::ModeSets(mode);
    // The general rule below would centre E on 0 degrees, since E stands first in its set, so the
    // two halves are written out instead.
    if (mode == DirectionMode::TwoWay) {
        out.Ranges = {{D::E, 0, 180}, {D::W, 180, 360}};
        return out;
    }
    if (set.empty()) return out;
    // A direction's place in the set times step is its compass angle, so the set's order decides
    // the result. EightWay gives step 45 and half 22.5: N takes (337.5, 360] and (0, 22.5], NE at
    // k = 1 takes (22.5, 67.5], and NW at k = 7 ends at 337.5, where N begins.
    const float step = 360.0f / float(set.size()), half = step / 2;
    out.Ranges.push_back({set[0], 360 - half, 360});
    out.Ranges.push_back({set[0], 0, half});
    for (size_t k = 1; k < set.size(); ++k) out.Ranges.push_back({set[k], float(k) * step - half, float(k) * step + half});
    return out;
}

}  // namespace

const char* DirectionName(CardinalDirection d) {
    const int i = int(d);
    return i >= 0 && i < int(kNames.size()) ? kNames[size_t(i)] : kNames[0];
}

CardinalDirection DirectionFromName(const std::string& name) {
    // Index 0 can be skipped because "NotSet" and unknown names get the same answer. The match is
    // exact, case included.
    for (size_t i = 1; i < kNames.size(); ++i)
        if (name == kNames[i]) return CardinalDirection(i);
    return D::NotSet;
}

const std::vector<CardinalDirection>& DirectionModeCardinalSets::ModeSets(DirectionMode mode) {
    static const std::vector<D> two = {D::E, D::W};
    static const std::vector<D> four = {D::N, D::E, D::S, D::W};
    static const std::vector<D> eight = {D::N, D::NE, D::E, D::SE, D::S, D::SW, D::W, D::NW};
    static const std::vector<D> sixteen = [] {
        std::vector<D> v;
        // Relies on N to NNW being numbered 1 to 16 clockwise without a gap.
        for (int i = int(D::N); i <= int(D::NNW); ++i) v.push_back(D(i));
        return v;
    }();
    // Written out because the enum numbers the "b" directions from 17 on, after the main sixteen,
    // and not interleaved by angle as Sectors needs.
    static const std::vector<D> thirtyTwo = {D::N,   D::NbE,  D::NNE, D::NEbN, D::NE,  D::NEbE, D::ENE, D::EbN,
                                             D::E,   D::EbS,  D::ESE, D::SEbE, D::SE,  D::SEbS, D::SSE, D::SbE,
                                             D::S,   D::SbW,  D::SSW, D::SWbS, D::SW,  D::SWbW, D::WSW, D::WbS,
                                             D::W,   D::WbN,  D::WNW, D::NWbW, D::NW,  D::NWbN, D::NNW, D::NbW};
    static const std::vector<D> none;
    switch (mode) {
        case DirectionMode::TwoWay: return two;
        case DirectionMode::FourWay: return four;
        case DirectionMode::EightWay: return eight;
        case DirectionMode::SixteenWay: return sixteen;
        case DirectionMode::ThirtyTwoWay: return thirtyTwo;
    }
    return none;
}

// Angles are not wrapped: 360 is matched, but 0, a negative angle or 450 falls through to N, even
// in the TwoWay table, which has no N sector.
CardinalDirection AngleRanges::GetDirection(float angle) const {
    for (const AngleRange& r : Ranges)
        if (r.Contains(angle)) return r.Direction;
    return D::N;
}

const AngleRanges& DirectionInventory::TwoDirections() {
    static const AngleRanges t = Sectors(DirectionMode::TwoWay);
    return t;
}
const AngleRanges& DirectionInventory::FourDirections() {
    static const AngleRanges t = Sectors(DirectionMode::FourWay);
    return t;
}
const AngleRanges& DirectionInventory::EightDirections() {
    static const AngleRanges t = Sectors(DirectionMode::EightWay);
    return t;
}
const AngleRanges& DirectionInventory::SixteenDirections() {
    static const AngleRanges t = Sectors(DirectionMode::SixteenWay);
    return t;
}
const AngleRanges& DirectionInventory::ThirtyTwoDirections() {
    static const AngleRanges t = Sectors(DirectionMode::ThirtyTwoWay);
    return t;
}

const AngleRanges& DirectionInventory::GetStateOptions(DirectionMode mode) {
    static const AngleRanges empty;
    switch (mode) {
        case DirectionMode::TwoWay: return TwoDirections();
        case DirectionMode::FourWay: return FourDirections();
        case DirectionMode::EightWay: return EightDirections();
        case DirectionMode::SixteenWay: return SixteenDirections();
        case DirectionMode::ThirtyTwoWay: return ThirtyTwoDirections();
    }
    return empty;
}

// Leaves out untouched when d is not a western key: W gives E, while E, N, S and NotSet return
// false.
bool ReflectionMaps::EWReflectionMap(CardinalDirection d, CardinalDirection& out) {
    for (const auto& [west, east] : kWestToEast)
        if (west == d) {
            out = east;
            return true;
        }
    return false;
}

bool ReflectionMaps::WEReflectionMap(CardinalDirection d, CardinalDirection& out) {
    for (const auto& [west, east] : kWestToEast)
        if (east == d) {
            out = west;
            return true;
        }
    return false;
}

void DirectionSpriteMapping::Describe(engine::StructBuilder<DirectionSpriteMapping>& b) {
    ENGINE_FIELD(b, direction);
    ENGINE_FIELD(b, frames);
}

void CharacterStateMapping::Describe(engine::StructBuilder<CharacterStateMapping>& b) {
    ENGINE_FIELD(b, stateNameHash);
    ENGINE_FIELD(b, oldStateName);
    ENGINE_FIELD(b, stateName);
    ENGINE_FIELD(b, frameCount);
    ENGINE_FIELD(b, directions);
}

CharacterStateMapping CharacterStateMapping::Copy() const {
    // The copy's stateNameHash stays 0 and its oldStateName empty, so a caller that needs the hash
    // must set it.
    CharacterStateMapping c;
    c.stateName = stateName;
    c.frameCount = frameCount;
    c.directions.reserve(directions.size());
    for (const DirectionSpriteMapping& d : directions) c.directions.push_back({d.direction, d.frames});
    return c;
}

int StateNameHash(const std::string& name) {
    // FNV-1a, folded to a positive 31-bit number so that 0 stays free for "unset".
    uint32_t h = 2166136261u;
    // unsigned char keeps bytes above 127 from being sign-extended where char is signed, which
    // would change the hash.
    for (unsigned char ch : name) h = (h ^ ch) * 16777619u;
    // The mask clears the sign bit and the final OR makes the result odd: 0 becomes 1, and 2
    // becomes 3.
    return int(h & 0x7fffffffu) | 1;
}

int IdleState::IdleHash() {
    static const int h = StateNameHash("Idle");
    return h;
}

std::vector<CharacterStateMapping> IdleState::GetNewDefaultIdleStateSet() {
    CharacterStateMapping idle;
    idle.stateName = "Idle";
    idle.stateNameHash = IdleHash();
    idle.frameCount = 1;
    // The inner braces make a list of one null frame, matching frameCount = 1; an empty list would
    // leave no slot.
    for (CardinalDirection d : DirectionModeCardinalSets::ModeSets(DirectionMode::EightWay)) idle.directions.push_back({d, {nullptr}});
    return {idle};
}

}  // namespace game
