// Pixels of scene drawing: fog in every mode, sprite flips, batches and regrouping, particles in one draw.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "tests/support/render_fixture.h"

using namespace engine;

namespace {

// Builds small scenes in code, renders them with Frame(), then checks single pixels or the
// counters in Graphics::stats(). The camera made here clears to a solid colour, opaque black by
// default, so a pixel that nothing covers has a known value. An orthographic size of 1 shows two
// units of height, so on the 32 × 32 targets of the sprite tests one unit is 16 pixels, and the
// sample positions below rest on that. Settings and components have to be in place before Frame(),
// since the checks read what that frame produced.
Camera* MakeCamera(const Vec3& pos, bool ortho, const Color& bg = Color(0, 0, 0, 1)) {
    GameObject* go = CreateGameObject("Cam");
    go->transform().SetPosition(pos);
    auto* cam = go->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = bg;
    cam->orthographic = ortho;
    cam->orthographicSize = 1;
    return cam;
}

// --- fog ---

struct FogCase {
    // The mode decides which numbers count: Linear reads start and end, the exponential modes read
    // density. The cases put 0 in the fields their mode does not use.
    FogMode mode;
    float density, start, end, depth;
};
class FogDraw : public test::RenderTest, public ::testing::WithParamInterface<FogCase> {};

TEST_P(FogDraw, WhiteSurfaceFadesTowardsTheFogColourByItsDepth) {
    const FogCase& c = GetParam();
    MakeCamera(Vec3(0), false);
    RenderSettings& rs = RenderSettings::Current();
    rs.fog = true;
    rs.fogMode = c.mode;
    rs.fogColor = Color(0, 0, 0, 1);
    rs.fogDensity = c.density;
    rs.fogStartDistance = c.start;
    rs.fogEndDistance = c.end;
    GameObject* wall = CreateGameObject("Wall");
    // The camera sits at the origin, so the wall's z is also its depth at the centre pixel.
    // Scaling by 100 in x and y keeps the wall's edges away from that pixel.
    wall->transform().SetPosition(Vec3(0, 0, c.depth));
    wall->transform().SetLocalScale(Vec3(100, 100, 1));
    wall->AddComponent<MeshFilter>()->mesh = Mesh::Quad();
    auto m = std::make_shared<Material>(Shader::Find("Unlit/Color"));
    m->SetColor(Color::White());
    wall->AddComponent<MeshRenderer>()->SetSharedMaterial(m);
    Frame();
    // f is the share of the surface colour that is left. With white on black fog the expected grey
    // is simply f × 255. Linear from 0 to 20 at depth 5 leaves 15 / 20 = 0.75, so 191; density 0.1
    // at depth 5 leaves exp(-0.5) = 0.607, so 155, or squared exp(-0.25) = 0.779, so 199.
    float f = 1;
    if (c.mode == FogMode::Linear) f = (c.end - c.depth) / (c.end - c.start);
    if (c.mode == FogMode::Exponential) f = std::exp(-c.density * c.depth);
    if (c.mode == FogMode::ExponentialSquared) f = std::exp(-(c.density * c.depth) * (c.density * c.depth));
    // The clamp matters past the end distance: (8 - 10) / (8 - 2) is about -0.33, and converting a
    // negative float to uint8_t would be undefined. Adding 0.5 rounds to nearest, and the
    // comparison below still allows 2 steps of difference.
    const uint8_t v = uint8_t(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f);
    EXPECT_TRUE(test::Near(Centre(), {v, v, v, 255}, 2)) << test::ToString(Centre()) << " expected " << int(v);
}

INSTANTIATE_TEST_SUITE_P(Modes, FogDraw, ::testing::Values(
    FogCase{FogMode::Linear, 0, 0, 20, 5},
    FogCase{FogMode::Linear, 0, 2, 8, 10},   // past the end: all fog
    FogCase{FogMode::Exponential, 0.1f, 0, 0, 5},
    FogCase{FogMode::ExponentialSquared, 0.1f, 0, 0, 5}));

class FogSettings : public test::EngineTest {};

// Active() reads without creating anything, while Current() makes the object when there is none.
// The order is therefore part of the test: the first two checks must run before Current() is
// called.
TEST_F(FogSettings, AreKeptPerSceneOnAnObjectMadeOnFirstChange) {
    EXPECT_FALSE(RenderSettings::Active().fog);
    EXPECT_FALSE(Find("RenderSettings"));
    RenderSettings::Current().fog = true;
    EXPECT_TRUE(Find("RenderSettings"));
    EXPECT_TRUE(RenderSettings::Active().fog);
}

// --- sprites ---

class SpriteDraw : public test::RenderTest {
protected:
    SpriteDraw() : RenderTest(32, 32) {}
    // Four texels: red bottom-left, green bottom-right, blue top-left, white top-right.
    std::shared_ptr<Texture2D> Quadrants() {
        auto t = std::make_shared<Texture2D>(2, 2);
        t->SetPixel(0, 0, Color::Red());
        t->SetPixel(1, 0, Color(0, 1, 0, 1));
        t->SetPixel(0, 1, Color(0, 0, 1, 1));
        t->SetPixel(1, 1, Color::White());
        // Point filtering keeps the four colours unmixed across their quadrants, which lets the
        // flip test compare pixels exactly.
        t->SetFilterMode(FilterMode::Point);
        t->Apply();
        return t;
    }
    SpriteRenderer* MakeSprite(std::shared_ptr<Texture2D> tex, const Vec3& pos = Vec3(0), float ppu = 1) {
        GameObject* go = CreateGameObject("Sprite");
        go->transform().SetPosition(pos);
        auto* sr = go->AddComponent<SpriteRenderer>();
        // The pivot is the middle of the picture, so pos is the sprite's centre. Size in units is
        // texels divided by ppu: the 2 × 2 texture at ppu 1 is 2 units wide and fills the 32-pixel
        // view, at ppu 16 it is 2 pixels wide.
        sr->sprite = Sprite::Create(std::move(tex), Vec4(0), Vec2(0.5f), ppu);
        return sr;
    }
};

struct SceneFlipCase {
    bool flipX, flipY;
    // Expected colours at the middle of three quadrants; together they tell the four flip
    // combinations apart, so the fourth corner is not listed.
    Color32 bottomLeft, bottomRight, topLeft;
};
class SpriteFlip : public SpriteDraw, public ::testing::WithParamInterface<SceneFlipCase> {};

TEST_P(SpriteFlip, MirrorsThePictureAboutThePivot) {
    MakeCamera(Vec3(0, 0, -10), true);
    SpriteRenderer* sr = MakeSprite(Quadrants());
    sr->flipX = GetParam().flipX;
    sr->flipY = GetParam().flipY;
    Frame();
    // Each quadrant is 16 pixels wide, so 8 and 24 are the middles, well away from the colour
    // borders. Pixel y counts upwards, so (8, 8) is bottom-left.
    EXPECT_EQ(Pixel(8, 8), GetParam().bottomLeft) << test::ToString(Pixel(8, 8));
    EXPECT_EQ(Pixel(24, 8), GetParam().bottomRight) << test::ToString(Pixel(24, 8));
    EXPECT_EQ(Pixel(8, 24), GetParam().topLeft) << test::ToString(Pixel(8, 24));
}

const Color32 kSceneRed{255, 0, 0, 255}, kSceneGreen{0, 255, 0, 255}, kSceneBlue{0, 0, 255, 255}, kSceneWhite{255, 255, 255, 255};
// Flipping both ways is half a turn: the white top-right texel lands bottom-left, blue lands
// bottom-right and green lands top-left.
INSTANTIATE_TEST_SUITE_P(Flips, SpriteFlip, ::testing::Values(
    SceneFlipCase{false, false, kSceneRed, kSceneGreen, kSceneBlue},
    SceneFlipCase{true, false, kSceneGreen, kSceneRed, kSceneWhite},
    SceneFlipCase{false, true, kSceneBlue, kSceneWhite, kSceneRed},
    SceneFlipCase{true, true, kSceneWhite, kSceneBlue, kSceneGreen}));

TEST_F(SpriteDraw, ColourTintsAndAnOffCentrePivotMovesTheSprite) {
    MakeCamera(Vec3(0, 0, -10), true);
    auto white = std::make_shared<Texture2D>(1, 1);
    white->SetPixel(0, 0, Color::White());
    SpriteRenderer* sr = MakeSprite(white);
    sr->sprite->pivot = Vec2(0, 0);  // the sprite's corner sits at the origin: it fills the top-right quarter
    // The single texel is one unit, or 16 pixels, wide, so with its corner at the centre it covers
    // pixels 16 to 31. White times 0.5 is 127.5, hence the 128 expected in green.
    sr->color = Color(1, 0.5f, 0, 1);
    Frame();
    EXPECT_TRUE(test::Near(Pixel(24, 24), {255, 128, 0, 255})) << test::ToString(Pixel(24, 24));
    EXPECT_EQ(Pixel(8, 8), (Color32{0, 0, 0, 255}));
}

TEST_F(SpriteDraw, SpritesSharingMaterialAndTextureDrawInOneBatch) {
    MakeCamera(Vec3(0, 0, -10), true);
    auto a = Quadrants(), b = Quadrants();
    // The depths all differ, so sorting has a definite order, yet the run stays unbroken because
    // the texture never changes. Two triangles a sprite make the 400 below.
    for (int i = 0; i < 200; ++i) MakeSprite(a, Vec3(0, 0, float(i) * 0.01f), 100);
    Frame();
    EXPECT_EQ(Graphics::stats().drawCalls, 1);
    EXPECT_EQ(Graphics::stats().triangles, 400);
    // A second texture, all of its sprites behind the first ones: two batches.
    for (int i = 0; i < 50; ++i) MakeSprite(b, Vec3(0, 0, 5 + float(i) * 0.01f), 100);
    Frame();
    // The figure is for this frame alone. Drawn far to near, the sprites of the second texture all
    // come first and the 200 older ones follow, so the texture changes once.
    EXPECT_EQ(Graphics::stats().batches, 2);
}

// Sprites of two half-transparent textures far to near: regrouped into fewer batches where they cannot
// share a pixel, the picture the same as drawn one by one in sorted order.
struct RegroupCase {
    const char* name;
    std::vector<std::pair<char, Vec3>> sprites;  // texture ('a' or 'b') and position
    // Batches expected with regrouping on. With it off the test expects one batch per sprite,
    // which needs layouts whose textures alternate in depth order.
    int batches;
};
class SpriteRegroup : public SpriteDraw, public ::testing::WithParamInterface<RegroupCase> {
protected:
    // The switch is static and would outlive the test, leaving regrouping off for whatever runs
    // next in the process. GoogleTest calls TearDown after failed checks too, so it is restored
    // either way.
    void TearDown() override {
        Graphics::SetSpriteRegrouping(true);
        SpriteDraw::TearDown();
    }
    std::shared_ptr<Texture2D> Plain(const Color& c) {
        auto t = std::make_shared<Texture2D>(2, 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) t->SetPixel(x, y, c);
        t->SetFilterMode(FilterMode::Point);
        t->Apply();
        return t;
    }
};

TEST_P(SpriteRegroup, BatchesSpritesThatShareNoPixelAndKeepsThePicture) {
    MakeCamera(Vec3(0, 0, -10), true);
    // Half-transparent colours make the drawing order visible: red over blue blends differently
    // from blue over red, so a wrong swap of overlapping sprites changes the picture.
    auto a = Plain(Color(1, 0, 0, 0.5f)), b = Plain(Color(0, 0, 1, 0.5f));
    for (const auto& [t, pos] : GetParam().sprites) MakeSprite(t == 'a' ? a : b, pos, 16);  // 2 pixels wide
    Frame();
    EXPECT_EQ(Graphics::stats().batches, GetParam().batches);
    // A copy is needed because the next Frame() replaces pixels_.
    const std::vector<uint8_t> regrouped = pixels_;
    Graphics::SetSpriteRegrouping(false);
    Frame();
    // No two neighbours in sorted order share a texture in these layouts, so nothing can be joined
    // without regrouping. This also proves the reference picture really was drawn one by one.
    EXPECT_EQ(Graphics::stats().batches, int(GetParam().sprites.size()));
    EXPECT_TRUE(regrouped == pixels_) << "the regrouped picture differs";
}

// At 16 pixels to a unit, "Apart" leaves 8 pixels between the centres of 2-pixel sprites, so a b a
// b can become a a b b: two batches. In "Overlapping" a step of 0.05 is only 0.8 pixels, so the
// second 'a' cannot pass the 'b' below it and three batches remain.
INSTANTIATE_TEST_SUITE_P(Layouts, SpriteRegroup, ::testing::Values(
    RegroupCase{"Apart", {{'a', {-0.75f, 0, 3}}, {'b', {-0.25f, 0, 2}}, {'a', {0.25f, 0, 1}}, {'b', {0.75f, 0, 0}}}, 2},
    RegroupCase{"Overlapping", {{'a', {0, 0, 3}}, {'b', {0.05f, 0, 2}}, {'a', {0.1f, 0, 1}}}, 3},
    // Each 'b' covers the 'a' before it; the second 'a' moves ahead of the first 'b', far from it.
    RegroupCase{"PairsApart", {{'a', {-0.6f, 0, 4}}, {'b', {-0.55f, 0, 3}}, {'a', {0.6f, 0, 2}}, {'b', {0.65f, 0, 1}}}, 2},
    // One pixel apart on screen: too close to be sure, kept in order.
    RegroupCase{"Touching", {{'a', {0, 0, 3}}, {'b', {0.1875f, 0, 2}}, {'a', {0.375f, 0, 1}}}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// --- particles ---

class ParticleDraw : public test::RenderTest {
protected:
    ParticleDraw() : RenderTest(32, 32) {}
};

TEST_F(ParticleDraw, LiveParticlesDrawAsCameraFacingQuadsInOneInstancedDraw) {
    MakeCamera(Vec3(0), false);
    GameObject* go = CreateGameObject("Particles");
    auto* buffer = go->AddComponent<ParticleBuffer>();
    auto* pr = go->AddComponent<ParticleRenderer>();
    pr->maxParticleSize = 0;  // no limit
    // The particles are written straight into the buffer, so their places are fixed and no
    // simulation has to run. The first one is turned by 45 degrees; the other two sit up-left and
    // down-right of it.
    buffer->particles = {{Vec3(0, 0, 10), 2, 45, Color::Red()}, {Vec3(-3, 3, 10), 1, 0, Color(0, 1, 0, 1)},
                         {Vec3(3, -3, 10), 1, 0, Color(0, 0, 1, 1)}};
    Frame();
    EXPECT_EQ(Graphics::stats().instancedDraws, 1);
    // Both counters are 1: the instanced draw counts as a draw call as well, and nothing else in
    // the scene adds one.
    EXPECT_EQ(Graphics::stats().drawCalls, 1);
    EXPECT_EQ(Centre(), kSceneRed) << test::ToString(Centre());
    Camera* cam = Camera::allCameras()[0];
    // Asking the camera where the particle lands keeps the test independent of its field of view.
    // Truncating to int gives the pixel that holds the point.
    Vec3 g = cam->WorldToScreenPoint(Vec3(-3, 3, 10));
    EXPECT_EQ(Pixel(int(g.x), int(g.y)), kSceneGreen) << test::ToString(Pixel(int(g.x), int(g.y)));
    Vec3 b = cam->WorldToScreenPoint(Vec3(3, -3, 10));
    EXPECT_EQ(Pixel(int(b.x), int(b.y)), kSceneBlue);
}

TEST_F(ParticleDraw, AParticleNeverGrowsPastTheLargestScreenSize) {
    MakeCamera(Vec3(0), false);
    GameObject* go = CreateGameObject("Particles");
    go->AddComponent<ParticleBuffer>()->particles = {{Vec3(0, 0, 10), 100, 0, Color::Red()}};
    go->AddComponent<ParticleRenderer>()->maxParticleSize = 0.25f;  // a quarter of the height: 8 pixels
    Frame();
    EXPECT_EQ(Centre(), kSceneRed);
    // The 8-pixel limit leaves 4 pixels on either side of the centre, so 3 above it is still red
    // and 6 above it is background. Without the limit a particle of size 100 at distance 10 would
    // cover both.
    EXPECT_EQ(Pixel(16, 16 + 6), (Color32{0, 0, 0, 255})) << test::ToString(Pixel(16, 22));
    EXPECT_EQ(Pixel(16, 16 + 3), kSceneRed);
}

}  // namespace
