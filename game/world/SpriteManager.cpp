// The directional sprite step and the sprite sets read from sheet descriptions.
#include "game/world/SpriteManager.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/scene/game_object.h"
#include "game/world/PreRenderList.h"

namespace game {

namespace {
// Picks the sprite of a directional character for each camera about to draw, and builds the sprite
// sets it picks from. Enabling puts a manager on the pre-render list; the step then goes through
// ViewAngle and DirectionFor to a direction, and state index, direction and frame index select one
// sprite. Sets are read by Load and FromJson, and Awake copies a template's settings and states
// over the component's own. CheckStates looks for the mismatches that would leave the step without
// a sprite.
bool EndsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// Yaw in degrees from +z towards +x, with height ignored. atan2 gives −180 to 180 and negatives
// are moved up a turn: (−1, 0, 0) gives −90, then 270.
float YawOf(const engine::Vec3& d) {
    float a = std::atan2(d.x, d.z) * engine::kRad2Deg;
    return a < 0 ? a + 360.0f : a;
}

// The directions a state must list: the mode's, less those drawn by mirroring.
std::vector<CardinalDirection> Required(DirectionMode mode, ReflectionMode reflection) {
    std::vector<CardinalDirection> out;
    for (CardinalDirection d : DirectionModeCardinalSets::ModeSets(mode)) {
        CardinalDirection mirror;
        // A direction drawn by mirroring is not demanded, because DirectionFor swaps it for its
        // partner through the same map before the sprite is looked up. The two must keep using the
        // same maps.
        if (reflection == ReflectionMode::EastToWest && ReflectionMaps::EWReflectionMap(d, mirror)) continue;
        if (reflection == ReflectionMode::WestToEast && ReflectionMaps::WEReflectionMap(d, mirror)) continue;
        out.push_back(d);
    }
    return out;
}
}  // namespace

// SpriteManager.

void SpriteManager::Describe(engine::TypeBuilder<SpriteManager>& b) {
    ENGINE_FIELD(b, spriteRend);
    ENGINE_FIELD(b, directionMode);
    ENGINE_FIELD(b, reflectionMode);
    ENGINE_FIELD(b, billboard);
    ENGINE_FIELD(b, currentFrame);
    ENGINE_FIELD(b, currentStateIndex);
    ENGINE_FIELD(b, rootManager);
    ENGINE_FIELD(b, stateMapping);
    ENGINE_FIELD(b, stateTemplate);
}

void SpriteManager::Awake() {
    if (const SpriteManagerState* s = stateTemplate.get()) {
        billboard = s->billboard;
        directionMode = s->directionMode;
        reflectionMode = s->reflectionMode;
        stateMapping.clear();
        // Each state is copied, so a change to this component's mapping does not reach the
        // template.
        for (const CharacterStateMapping& m : s->stateMapping) stateMapping.push_back(m.Copy());
    }
}

void SpriteManager::Start() {
    if (!spriteRend) spriteRend = GetComponent<engine::SpriteRenderer>();
}

void SpriteManager::OnEnable() { PreRenderList<SpriteManager>::Add(this); }

void SpriteManager::OnDisable() { PreRenderList<SpriteManager>::Remove(this); }

float SpriteManager::ViewAngle(const engine::Vec3& cameraPosition, const engine::Vec3& characterPosition, const engine::Quat& characterRotation) {
    const float a = YawOf(characterPosition - cameraPosition);
    const float b = engine::math::EulerAngles(characterRotation).y;
    // With the camera at (−5, 0, 0) and the character at the origin with yaw 0, a is 90 and b is
    // 0, so −90 becomes 270.
    float angle = b - a;
    if (angle < 0) angle += 360.0f;
    return angle;
}

CardinalDirection SpriteManager::DirectionFor(float angle, DirectionMode mode, ReflectionMode reflection, bool& mirrored) {
    mirrored = false;
    // Written as a negated range test so that a NaN angle, which fails both comparisons, gives
    // NotSet too.
    if (!(angle >= 0 && angle <= 360)) return CardinalDirection::NotSet;
    CardinalDirection d = DirectionInventory::GetStateOptions(mode).GetDirection(angle);
    CardinalDirection mapped;
    // The map turns a direction without artwork of its own into the one to draw, and mirrored
    // tells the caller to flip it. Directions the map does not hold are drawn unflipped.
    if (reflection == ReflectionMode::EastToWest && ReflectionMaps::EWReflectionMap(d, mapped)) {
        d = mapped;
        mirrored = true;
    } else if (reflection == ReflectionMode::WestToEast && ReflectionMaps::WEReflectionMap(d, mapped)) {
        d = mapped;
        mirrored = true;
    }
    return d;
}

void SpriteManager::OnCameraPreRender(engine::Camera& camera) {
    if (!gameObject().activeInHierarchy()) return;
    SpriteManager* root = rootManager.get();
    // A manager with a root takes the character, state index and frame index from it. Modes, state
    // mapping and renderer stay its own, so its states must stand in the same order as the root's.
    const SpriteManager& driver = root ? *root : *this;
    engine::Transform* character = driver.transform().parent();
    if (!character) {
        // Only a manager without a root, and whose name lacks the "(Clone)" ending, logs the
        // error; the others return quietly and are tested again at the next draw.
        if (!root && !EndsWith(gameObject().name(), "(Clone)"))
            engine::LogError(engine::Str(gameObject().name(), " requires a parent object for a sprite manager to work"));
        return;
    }
    engine::Transform& t = transform();
    const engine::Quat characterRotation = character->rotation();
    const engine::Transform& cam = camera.transform();
    // The sprite looks along the camera's forward, not at the camera's position, so sprites across
    // the view all face the same way. The up vector is the character's, so a tilted character
    // tilts its sprite.
    if (billboard) t.LookAt(t.position() + cam.forward(), characterRotation * engine::Vec3(0, 1, 0));

    bool mirrored = false;
    const float angle = ViewAngle(cam.position(), character->position(), characterRotation);
    const CardinalDirection direction = DirectionFor(angle, directionMode, reflectionMode, mirrored);
    if (direction == CardinalDirection::NotSet) return;
    engine::SpriteRenderer* sr = spriteRend.get();
    // With reflection off, flipX is not touched, so a flip set elsewhere stays.
    if (sr && reflectionMode != ReflectionMode::None) sr->flipX = mirrored;

    // The cast drops the fraction: 1.9 selects state 1, and −0.5 becomes 0 and passes the test for
    // negatives.
    const int stateIndex = int(driver.currentStateIndex);
    if (stateIndex < 0 || size_t(stateIndex) >= stateMapping.size()) return;
    const CharacterStateMapping& state = stateMapping[size_t(stateIndex)];
    const DirectionSpriteMapping* entry = nullptr;
    for (const DirectionSpriteMapping& d : state.directions)
        if (d.direction == direction) {
            entry = &d;
            break;
        }
    if (!entry) return;
    const int frame = int(driver.currentFrame);
    if (frame >= 0 && size_t(frame) < entry->frames.size()) {
        const std::shared_ptr<engine::Sprite>& sprite = entry->frames[size_t(frame)];
        // A null frame leaves the last sprite standing on a manager without a root, while one that
        // follows a root is given the null.
        if (sr && (sprite || root)) sr->sprite = sprite;
        return;
    }
    // Reached only when the frame index is negative or past the end of the list; the sprite stays
    // as it was.
    const std::string who = engine::Str(character->gameObject().name(), " : ", gameObject().name(), " : SpriteManager");
    engine::LogError(engine::Str("Playing State '", state.stateName, "' on '", who, "' has '", state.frameCount,
                                 "' frames defined, but the animation is on frame index ", frame, ". Please make sure its '",
                                 state.stateName, "' animation doesn't set CurrentFrame beyond ", frame - 1,
                                 ", or add more frames to the '", state.stateName, "' state."));
}

void SpriteManager::CheckAuthoring(const SpriteManager& m, engine::SceneCheckReport& report) {
    // A template is checked in place of the component's own states, since Awake will overwrite
    // those.
    if (const SpriteManagerState* t = m.stateTemplate.get()) {
        if (std::string problem = CheckStates(t->directionMode, t->reflectionMode, t->stateMapping); !problem.empty())
            report.Problem("stateTemplate", problem);
        return;
    }
    if (std::string problem = m.CheckStates(); !problem.empty()) report.Problem("stateMapping", problem);
}

std::string SpriteManager::CheckStates(DirectionMode directionMode, ReflectionMode reflectionMode, const std::vector<CharacterStateMapping>& stateMapping) {
    const std::vector<CardinalDirection> required = Required(directionMode, reflectionMode);
    const auto& modeSet = DirectionModeCardinalSets::ModeSets(directionMode);
    // A mode without directions has nothing to require, so without this stop states that list no
    // directions would pass.
    if (modeSet.empty()) return engine::Str("direction mode ", int(directionMode), " is not one of the five");
    for (size_t i = 0; i < stateMapping.size(); ++i) {
        const CharacterStateMapping& s = stateMapping[i];
        const std::string name = s.stateName.empty() ? engine::Str("#", i) : s.stateName;
        for (const DirectionSpriteMapping& d : s.directions) {
            if (std::find(modeSet.begin(), modeSet.end(), d.direction) == modeSet.end())
                return engine::Str("state '", name, "' lists direction ", DirectionName(d.direction), ", which ",
                                   DirectionModeCardinalSets::ModeSets(directionMode).size(), "-way sprites do not have");
            if (int(d.frames.size()) != s.frameCount)
                return engine::Str("state '", name, "' has ", d.frames.size(), " frames for direction ", DirectionName(d.direction),
                                   " but a frame count of ", s.frameCount);
        }
        // Mirrored directions may be listed but are not demanded. A direction listed twice also
        // passes, and the draw step uses the first entry.
        for (CardinalDirection d : required) {
            bool found = false;
            for (const DirectionSpriteMapping& e : s.directions) found = found || e.direction == d;
            if (!found)
                return engine::Str("state '", name, "' has ", s.directions.size(), " directions but ", modeSet.size(),
                                   "-way sprites need ", DirectionName(d), " too");
        }
    }
    return {};
}

// SpriteManagerState.

std::shared_ptr<SpriteManagerState> SpriteManagerState::Clone() const {
    auto c = std::make_shared<SpriteManagerState>();
    c->SetPath(path());
    c->billboard = billboard;
    c->directionMode = directionMode;
    c->reflectionMode = reflectionMode;
    for (const CharacterStateMapping& m : stateMapping) c->stateMapping.push_back(m.Copy());
    return c;
}

std::shared_ptr<SpriteManagerState> SpriteManagerState::Load(const std::string& relativePath) {
    std::string text;
    // Both kinds of failure are logged in this method, so a caller has only the null to handle.
    if (!engine::assets::ReadText(relativePath, text)) {
        engine::LogError(engine::Str("Sprite set \"", relativePath, "\" not found"));
        return nullptr;
    }
    std::string error;
    auto s = FromJson(text, error);
    if (!s) engine::LogError(engine::Str("Sprite set \"", relativePath, "\" cannot be used: ", error));
    return s;
}

std::shared_ptr<SpriteManagerState> SpriteManagerState::FromJson(const std::string& text, std::string& error) {
    // With exceptions turned off, bad text gives a discarded value instead of a throw, so the
    // parse can stand outside the try block.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return nullptr;
    }
    auto s = std::make_shared<SpriteManagerState>();
    try {
        // value() falls back to its default only when the key is absent. A value of the wrong type
        // throws, as at() does for a missing key, and the handler below turns that into the error
        // text.
        s->billboard = j.value("billboard", true);
        const int mode = j.value("directionMode", int(DirectionMode::EightWay));
        const int reflection = j.value("reflectionMode", int(ReflectionMode::None));
        // The numbers are tested before the casts, so no enum value outside the known modes gets
        // into the set.
        if (mode < 0 || mode > int(DirectionMode::ThirtyTwoWay) || reflection < 0 || reflection > int(ReflectionMode::WestToEast)) {
            error = "directionMode or reflectionMode out of range";
            return nullptr;
        }
        s->directionMode = DirectionMode(mode);
        s->reflectionMode = ReflectionMode(reflection);
        const std::string texturePath = j.at("texture").get<std::string>();
        auto texture = engine::LoadAsset<engine::Texture2D>(texturePath);
        if (!texture) {
            error = "its texture " + texturePath + " cannot be loaded";
            return nullptr;
        }
        const float cw = j.at("cell").at(0).get<float>(), ch = j.at("cell").at(1).get<float>();
        const engine::Vec2 pivot(j.value("pivot", std::vector<float>{0.5f, 0.0f}).at(0), j.value("pivot", std::vector<float>{0.5f, 0.0f}).at(1));
        const float ppu = j.value("pixelsPerUnit", 100.0f);
        int row = 0;
        // Only whole rows count: a texture 400 high with cells of 96 has 4 rows, and the 16 left
        // over are not used.
        const int rows = int(float(texture->height()) / ch);
        for (const auto& js : j.at("states")) {
            CharacterStateMapping m;
            m.stateName = js.at("name").get<std::string>();
            m.stateNameHash = StateNameHash(m.stateName);
            m.frameCount = js.value("frameCount", 1);
            for (const auto& jd : js.at("directions")) {
                const CardinalDirection d = DirectionFromName(jd.get<std::string>());
                if (d == CardinalDirection::NotSet) {
                    error = "state " + m.stateName + " names an unknown direction " + jd.dump();
                    return nullptr;
                }
                // Tested before the row's sprites are made, so no rectangle runs off the texture's
                // right or top edge. With cells 64 wide and a texture of 256, 4 frames fit and 5
                // are refused.
                if (row >= rows || float(m.frameCount) * cw > float(texture->width())) {
                    error = "state " + m.stateName + " needs more cells than the texture holds";
                    return nullptr;
                }
                DirectionSpriteMapping dm{d, {}};
                // Frame 2 of row 1 with cells of 64 by 96 starts at x 128, y 96.
                for (int f = 0; f < m.frameCount; ++f)
                    dm.frames.push_back(engine::Sprite::Create(texture, {float(f) * cw, float(row) * ch, cw, ch}, pivot, ppu));
                m.directions.push_back(std::move(dm));
                // The row runs on from state to state and is never reset: after a first state with
                // five directions, the second begins at row 5. Reordering states or directions in
                // the description therefore changes which pictures they get.
                ++row;
            }
            s->stateMapping.push_back(std::move(m));
        }
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return nullptr;
    }
    return s;
}

}  // namespace game
