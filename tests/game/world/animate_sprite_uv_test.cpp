// AnimateSpriteUV: the frame shown at given times on the enemy's 4 x 2 sheet, the rate read at each
// change, and the texture offset and scale on a mesh renderer's own material.
#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "game/world/AnimateSpriteUV.h"
#include "tests/game/support/game_fixture.h"

using namespace engine;
using game::AnimateSpriteUV;

namespace {

// 1/32 s frames and 8 frames a second: every change falls exactly on a frame (all binary fractions).
constexpr double kUvDt = 1.0 / 32;

class AnimateSpriteUVTest : public test::GameTest {
protected:
    AnimateSpriteUV* LoadEnemy(const std::string& extra = "") {
        LoadSceneText("Flipbook", R"({"objects": [{"name": "Enemy", "components": [
            {"type": "SpriteRenderer", "sprite": "art/level0/enemy_walk.json"},
            {"type": "AnimateSpriteUV", "columns": 4, "rows": 2, "framesPerSecond": 8)" + extra + "}]}]}");
        GameObject* go = Find("Enemy");
        renderer = go->GetComponent<SpriteRenderer>();
        return go->GetComponent<game::AnimateSpriteUV>();
    }
    SpriteRenderer* renderer = nullptr;
};

struct FrameAt {
    int frames;  // 1/32 s frames after the scene loaded
    int index;
};

class EnemySheetFrames : public AnimateSpriteUVTest, public ::testing::WithParamInterface<FrameAt> {};

// The sheet is 512 x 256: cells of 128 x 128, frame i at column i % 4 and row i / 4 from the bottom.
TEST_P(EnemySheetFrames, ShowsTheCellOfTheFrameDueAtThatTime) {
    auto* anim = LoadEnemy();
    const auto& c = GetParam();
    Step(kUvDt, c.frames);
    EXPECT_EQ(anim->index, c.index);
    const Vec4 rect = renderer->sprite->rect;
    EXPECT_EQ(rect, Vec4(float(c.index % 4) * 128, float(c.index / 4) * 128, 128, 128));
    EXPECT_EQ(anim->textureOffset(), Vec2(float(c.index % 4) / 4, float(c.index / 4) / 2));
    EXPECT_EQ(anim->textureScale(), Vec2(0.25f, 0.5f));
    // One cell, as the sheet's pixels per unit make it: 2 x 2 units standing on its bottom edge.
    EXPECT_EQ(renderer->sprite->worldSize(), Vec2(2, 2));
    EXPECT_EQ(renderer->sprite->pivot, Vec2(0.5f, 0));
}

// Enabled on load: frame 1 at once, then one more every 0.125 s (4 frames), wrapping after frame 7.
INSTANTIATE_TEST_SUITE_P(Times, EnemySheetFrames,
                         ::testing::Values(FrameAt{0, 1}, FrameAt{3, 1}, FrameAt{4, 2}, FrameAt{8, 3}, FrameAt{12, 4},
                                           FrameAt{16, 5}, FrameAt{24, 7}, FrameAt{28, 0}, FrameAt{32, 1}, FrameAt{47, 4}),
                         [](const auto& info) { return "After" + std::to_string(info.param.frames) + "Frames"; });

TEST_F(AnimateSpriteUVTest, LeavesTheSharedSpriteAloneAndEachCloneAnimatesItsOwn) {
    auto* anim = LoadEnemy();
    auto sheet = LoadAsset<Sprite>("art/level0/enemy_walk.json");
    EXPECT_NE(renderer->sprite, sheet);
    EXPECT_EQ(sheet->rect, Vec4(0, 0, 512, 256));
    Step(kUvDt, 4);  // frame 2 on the original
    GameObject* copy = Instantiate(anim->gameObject());
    auto* copyRenderer = copy->GetComponent<SpriteRenderer>();
    // The copy carries on from the index it was cloned with, over the whole sheet, with a sprite of its own.
    EXPECT_EQ(copyRenderer->sprite->rect, Vec4(384, 0, 128, 128));
    EXPECT_NE(copyRenderer->sprite, renderer->sprite);
    Step(kUvDt, 4);
    EXPECT_EQ(renderer->sprite->rect, Vec4(384, 0, 128, 128));
    EXPECT_EQ(copyRenderer->sprite->rect, Vec4(0, 128, 128, 128));
}

TEST_F(AnimateSpriteUVTest, ReadsTheRateAtEachChangeAndStandsStillWhilePaused) {
    auto* anim = LoadEnemy();
    Step(kUvDt, 4);
    EXPECT_EQ(anim->index, 2);
    anim->framesPerSecond = 2;  // an enemy's death slows it; the wait already begun runs out first
    Step(kUvDt, 4);
    EXPECT_EQ(anim->index, 3);
    Step(kUvDt, 15);
    EXPECT_EQ(anim->index, 3);
    Step(kUvDt, 1);
    EXPECT_EQ(anim->index, 4);
    Time::SetTimeScale(0);
    Step(kUvDt, 64);
    EXPECT_EQ(anim->index, 4);
    Time::SetTimeScale(1);
}

TEST_F(AnimateSpriteUVTest, EnablingAgainKeepsTheIndexAndOneRate) {
    auto* anim = LoadEnemy();
    Step(kUvDt, 4);
    anim->SetEnabled(false);
    Step(kUvDt, 4);  // the flipbook goes on while the component is off
    EXPECT_EQ(anim->index, 3);
    anim->SetEnabled(true);  // the next frame at once, then the same rate as before
    EXPECT_EQ(anim->index, 4);
    Step(kUvDt, 3);
    EXPECT_EQ(anim->index, 4);
    Step(kUvDt, 1);
    EXPECT_EQ(anim->index, 5);
    anim->gameObject().SetActive(false);  // deactivation stops it
    Step(kUvDt, 8);
    EXPECT_EQ(anim->index, 5);
    anim->gameObject().SetActive(true);
    EXPECT_EQ(anim->index, 6);
}

TEST_F(AnimateSpriteUVTest, OnAMeshSetsTheOffsetAndScaleOfItsOwnMaterial) {
    auto shared = std::make_shared<Material>(Shader::Find("Unlit/Texture"));
    GameObject* go = CreateGameObject("Water");
    go->SetActive(false);
    auto* mr = go->AddComponent<MeshRenderer>();
    mr->SetSharedMaterial(shared);
    auto* anim = go->AddComponent<AnimateSpriteUV>();  // the defaults: 2 x 2 at 10 frames a second
    go->SetActive(true);
    const Material* own = mr->material();
    EXPECT_EQ(own->GetTextureScale("_MainTex"), Vec2(0.5f, 0.5f));
    EXPECT_EQ(own->GetTextureOffset("_MainTex"), Vec2(0.5f, 0));
    Step(0.1);
    Step(0.05);
    EXPECT_EQ(anim->index, 2);
    EXPECT_EQ(own->GetTextureOffset("_MainTex"), Vec2(0, 0.5f));
    EXPECT_EQ(shared->GetTextureOffset("_MainTex"), Vec2(0, 0));
    EXPECT_EQ(shared->GetTextureScale("_MainTex"), Vec2(1, 1));
}

}  // namespace
