// Directional sprites drawn offscreen: two cameras in one frame each see the sprite for their own side
// of the character, because the sprite is turned and chosen just before each camera draws.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/game_object.h"
#include "game/register.h"
#include "game/world/SpriteManager.h"
#include "tests/support/render_fixture.h"

using namespace engine;

namespace {

std::shared_ptr<Sprite> Solid(const Color& c) {
    auto tex = std::make_shared<Texture2D>(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) tex->SetPixel(x, y, c);
    tex->Apply();
    return Sprite::Create(tex, {0, 0, 4, 4}, {0.5f, 0.5f}, 4);
}

class SpriteManagerDraw : public test::RenderTest {
protected:
    SpriteManagerDraw() : RenderTest(64, 32) { game::RegisterGameTypes(); }
    Camera* AddCamera(const std::string& name, const Vec3& at, float yaw, float x) {
        GameObject* go = CreateGameObject(name);
        go->transform().SetPosition(at);
        go->transform().SetEulerAngles({0, yaw, 0});
        auto* cam = go->AddComponent<Camera>();
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = Color(0, 0, 0, 1);
        cam->orthographic = true;
        cam->orthographicSize = 1;
        cam->rect = {x, 0, 0.5f, 1};
        cam->depth = x;
        return cam;
    }
};

TEST_F(SpriteManagerDraw, EachCameraSeesTheSideItLooksAt) {
    if (HasFatalFailure()) return;
    AddCamera("Behind", {0, 0, -5}, 0, 0);   // left half: sees the character's back
    AddCamera("Before", {0, 0, 5}, 180, 0.5f);  // right half: its front
    GameObject* character = CreateGameObject("Walker");
    GameObject* sprite = CreateGameObject("Sprite", &character->transform());
    sprite->SetActive(false);
    sprite->AddComponent<SpriteRenderer>();
    auto* m = sprite->AddComponent<game::SpriteManager>();
    m->directionMode = game::DirectionMode::FourWay;
    game::CharacterStateMapping idle;
    idle.stateName = "Idle";
    idle.directions = {{game::CardinalDirection::N, {Solid(Color(1, 0, 0, 1))}},
                       {game::CardinalDirection::E, {Solid(Color(0, 1, 0, 1))}},
                       {game::CardinalDirection::S, {Solid(Color(0, 0, 1, 1))}},
                       {game::CardinalDirection::W, {Solid(Color(1, 1, 0, 1))}}};
    m->stateMapping = {idle};
    sprite->SetActive(true);
    Frame();
    Frame();
    EXPECT_TRUE(test::Near(Pixel(16, 16), Color32{255, 0, 0, 255}, 2)) << test::ToString(Pixel(16, 16));
    EXPECT_TRUE(test::Near(Pixel(48, 16), Color32{0, 0, 255, 255}, 2)) << test::ToString(Pixel(48, 16));
    // Turned a quarter to the right: the camera behind sees its right side, the one in front its left.
    character->transform().SetEulerAngles({0, 90, 0});
    Frame();
    EXPECT_TRUE(test::Near(Pixel(16, 16), Color32{0, 255, 0, 255}, 2)) << test::ToString(Pixel(16, 16));
    EXPECT_TRUE(test::Near(Pixel(48, 16), Color32{255, 255, 0, 255}, 2)) << test::ToString(Pixel(48, 16));
}

}  // namespace
