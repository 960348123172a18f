// Directional sprite characters: just before each camera draws, the sprite child of a character turns
// to the camera and shows the frame for the angle between the character's facing and the camera's line
// of sight, the animation state and the animation frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_check.h"
#include "game/world/CardinalDirections.h"

namespace game {

// A sprite set to give a SpriteManager: the settings and states of one character, as the sprite sheets
// of tools/artgen describe them (assets/art/characters/*_sheet.json):
//   {"texture": "art/characters/walker.png", "cell": [64, 96], "pivot": [0.5, 0.05], "pixelsPerUnit": 64,
//    "billboard": true, "directionMode": 2, "reflectionMode": 1,
//    "states": [{"name": "Idle", "frameCount": 1, "directions": ["N", "NE", "E", "SE", "S"]}, ...]}
// Each state and direction has one row of cells, frames left to right; rows are taken in state order,
// then direction order, from the bottom of the picture.
class SpriteManagerState : public engine::Asset {
public:
    bool billboard = true;
    DirectionMode directionMode = DirectionMode::EightWay;
    ReflectionMode reflectionMode = ReflectionMode::None;
    std::vector<CharacterStateMapping> stateMapping;

    // A new set with the same name and values and its own copy of the states.
    std::shared_ptr<SpriteManagerState> Clone() const;

    static std::shared_ptr<SpriteManagerState> Load(const std::string& relativePath);
    // Reads a sheet description; null and the reason in error when it cannot be used.
    static std::shared_ptr<SpriteManagerState> FromJson(const std::string& text, std::string& error);
};

class SpriteManager : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> spriteRend;  // the one on this object, found in its first frame
    DirectionMode directionMode = DirectionMode::EightWay;
    ReflectionMode reflectionMode = ReflectionMode::None;
    bool billboard = true;
    float currentFrame = 0;       // driven by the character's animation; used truncated
    float currentStateIndex = 0;  // likewise
    engine::Ref<SpriteManager> rootManager;  // follow this one's character, state and frame
    std::vector<CharacterStateMapping> stateMapping = IdleState::GetNewDefaultIdleStateSet();
    // When set, its settings and a copy of its states replace this component's when it is created.
    std::shared_ptr<SpriteManagerState> stateTemplate;

    // The work for one camera about to draw (the pre-render list calls it).
    void OnCameraPreRender(engine::Camera& camera);
    // The direction a character shows a camera: angle = its yaw − the yaw of the line from camera to
    // character, in 0..360 (0: seen from behind, 180: facing the camera).
    static float ViewAngle(const engine::Vec3& cameraPosition, const engine::Vec3& characterPosition, const engine::Quat& characterRotation);
    // The direction for an angle, and whether the sprite is mirrored, after reflection.
    static CardinalDirection DirectionFor(float angle, DirectionMode mode, ReflectionMode reflection, bool& mirrored);

    // Empty when every state lists the mode's directions (those drawn by mirroring may be left out),
    // each with frameCount frames; otherwise what is wrong, for the scene checker.
    std::string CheckStates() const { return CheckStates(directionMode, reflectionMode, stateMapping); }
    static std::string CheckStates(DirectionMode mode, ReflectionMode reflection, const std::vector<CharacterStateMapping>& states);

    static void Describe(engine::TypeBuilder<SpriteManager>& t);
    // The scene checker refuses states whose frames or directions do not match (those of the template
    // when one is set).
    static void CheckAuthoring(const SpriteManager& m, engine::SceneCheckReport& report);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
