// Cameras drawing offscreen: clearing, meshes, layer culling, depth order and viewports.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/graphics.h"
#include "engine/render/render_settings.h"
#include "engine/scene/game_object.h"
#include "tests/support/render_fixture.h"

using namespace engine;

namespace {

class CameraDrawTest : public test::RenderTest {
protected:
    Camera* MakeCamera(const Color& bg, float depth = 0) {
        GameObject* go = CreateGameObject("Cam");
        auto* cam = go->AddComponent<Camera>();
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = bg;
        cam->depth = depth;
        return cam;
    }
    MeshRenderer* MakeCube(const Vec3& pos, const Color& c, int layer = 0) {
        GameObject* go = CreateGameObject("Cube");
        go->SetLayer(layer);
        go->transform().SetPosition(pos);
        go->AddComponent<MeshFilter>()->mesh = Mesh::Cube();
        auto* r = go->AddComponent<MeshRenderer>();
        auto m = std::make_shared<Material>(Shader::Find("Unlit/Color"));
        m->SetColor(c);
        r->SetSharedMaterial(m);
        return r;
    }
};

TEST_F(CameraDrawTest, ClearsToBackgroundAndDrawsAMeshInFront) {
    MakeCamera(Color(0, 0, 1, 1));
    MakeCube(Vec3(0, 0, 5), Color(1, 0, 0, 1));
    Frame();
    EXPECT_TRUE(test::Near(Centre(), {255, 0, 0, 255})) << test::ToString(Centre());
    EXPECT_TRUE(test::Near(Pixel(1, 1), {0, 0, 255, 255})) << test::ToString(Pixel(1, 1));
    EXPECT_EQ(Graphics::stats().drawCalls, 1);
}

TEST_F(CameraDrawTest, CullingMaskHidesLayersAndObjectsBehindAreCulled) {
    Camera* cam = MakeCamera(Color(0, 0, 0, 1));
    MakeCube(Vec3(0, 0, 5), Color(1, 0, 0, 1), 8);
    MakeCube(Vec3(0, 0, -5), Color(0, 1, 0, 1));  // behind the camera
    cam->cullingMask = ~(1u << 8);
    Frame();
    EXPECT_TRUE(test::Near(Centre(), {0, 0, 0, 255})) << test::ToString(Centre());
    EXPECT_EQ(Graphics::stats().drawCalls, 0);
}

TEST_F(CameraDrawTest, CamerasDrawInDepthOrderIntoTheirViewports) {
    // The deeper camera draws last, over the right half only.
    Camera* right = MakeCamera(Color(0, 1, 0, 1), 1);
    right->rect = Vec4(0.5f, 0, 0.5f, 1);
    MakeCamera(Color(1, 0, 0, 1), 0);
    Frame();
    EXPECT_TRUE(test::Near(Pixel(8, 32), {255, 0, 0, 255})) << test::ToString(Pixel(8, 32));
    EXPECT_TRUE(test::Near(Pixel(56, 32), {0, 255, 0, 255})) << test::ToString(Pixel(56, 32));
    EXPECT_EQ(right->pixelWidth(), 32);
}

TEST_F(CameraDrawTest, AnInstanceChangesOneRendererAndNotTheOthersSharingTheMaterial) {
    MakeCamera(Color(0, 0, 0, 1));
    MeshRenderer* left = MakeCube(Vec3(-1.5f, 0, 5), Color(0, 1, 0, 1));
    MeshRenderer* right = MakeCube(Vec3(1.5f, 0, 5), Color(0, 1, 0, 1));
    right->SetSharedMaterial(left->sharedMaterial());
    left->material()->SetColor(Color::Red());
    Frame();
    Camera* cam = Camera::main() ? Camera::main() : Camera::allCameras()[0];
    Vec3 l = cam->WorldToScreenPoint(Vec3(-1.5f, 0, 4.5f)), r = cam->WorldToScreenPoint(Vec3(1.5f, 0, 4.5f));
    EXPECT_TRUE(test::Near(Pixel(int(l.x), int(l.y)), {255, 0, 0, 255})) << test::ToString(Pixel(int(l.x), int(l.y)));
    EXPECT_TRUE(test::Near(Pixel(int(r.x), int(r.y)), {0, 255, 0, 255})) << test::ToString(Pixel(int(r.x), int(r.y)));
}

TEST_F(CameraDrawTest, LitMaterialsAddTheAmbientAndTheDirectionalLight) {
    MakeCamera(Color(0, 0, 0, 1));
    RenderSettings::Current().ambientLight = Color(0.2f, 0.2f, 0.2f, 1);
    GameObject* wall = CreateGameObject("Wall");
    wall->transform().SetPosition(Vec3(0, 0, 5));
    wall->transform().SetLocalScale(Vec3(20, 20, 1));
    wall->AddComponent<MeshFilter>()->mesh = Mesh::Quad();
    wall->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>(Shader::Find("Standard")));
    Frame();
    EXPECT_TRUE(test::Near(Centre(), {51, 51, 51, 255}, 1)) << test::ToString(Centre());
    GameObject* sun = CreateGameObject("Sun");  // shining along +z, straight at the wall's face
    auto* light = sun->AddComponent<Light>();
    light->color = Color(1, 0.5f, 0, 1);
    light->intensity = 0.5f;
    Frame();
    EXPECT_TRUE(test::Near(Centre(), {179, 115, 51, 255}, 1)) << test::ToString(Centre());
    sun->transform().SetEulerAngles(Vec3(0, 180, 0));  // from behind: no light on the face
    Frame();
    EXPECT_TRUE(test::Near(Centre(), {51, 51, 51, 255}, 1)) << test::ToString(Centre());
}

// Point lights add colour by the angle and a squared falloff to their range; as many count as there
// are, up to four.
struct PointCase {
    const char* name;
    std::vector<Vec2> lights;  // distance in front of the wall, range
    int expected;              // the wall's centre, each channel
};
class PointLightDraw : public CameraDrawTest, public ::testing::WithParamInterface<PointCase> {};

TEST_P(PointLightDraw, LightTheWallByDistanceUpToFourLights) {
    MakeCamera(Color(0, 0, 0, 1));
    RenderSettings::Current().ambientLight = Color(0.2f, 0.2f, 0.2f, 1);
    GameObject* wall = CreateGameObject("Wall");
    wall->transform().SetPosition(Vec3(0, 0, 5));
    wall->transform().SetLocalScale(Vec3(20, 20, 1));
    wall->AddComponent<MeshFilter>()->mesh = Mesh::Quad();
    wall->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>(Shader::Find("Standard")));
    for (const Vec2& l : GetParam().lights) {
        GameObject* go = CreateGameObject("Lamp");
        go->transform().SetPosition(Vec3(0, 0, 5 - l.x));
        auto* light = go->AddComponent<Light>();
        light->type = LightType::Point;
        light->range = l.y;
        light->color = Color(0.5f, 0.5f, 0.5f, 1);
    }
    Frame();
    const int v = GetParam().expected;
    EXPECT_TRUE(test::Near(Centre(), {uint8_t(v), uint8_t(v), uint8_t(v), 255}, 1)) << test::ToString(Centre());
}

// 0.2 ambient; a light 2 away with range 4 adds 0.5 · (1 - 2/4)² = 0.125.
INSTANTIATE_TEST_SUITE_P(Lights, PointLightDraw, ::testing::Values(
    PointCase{"None", {}, 51},
    PointCase{"One", {{2, 4}}, 83},
    PointCase{"OneOutOfRange", {{3, 2}}, 51},
    PointCase{"Two", {{2, 4}, {1, 2}}, 115},
    PointCase{"FourAtMost", {{2, 4}, {2, 4}, {2, 4}, {2, 4}, {2, 4}}, 179}),
    [](const auto& info) { return std::string(info.param.name); });

// The screen starts each frame black with a clear depth, whichever camera comes first and however it
// clears (a camera covering the whole screen saves that clear).
struct ScreenCase {
    const char* name;
    bool ownImage;  // the first camera draws an image of its own (it has a command list)
    bool first;     // there is a first camera at all
};
class ScreenStart : public CameraDrawTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenStart, ACameraThatClearsNothingFindsABlackScreenWithAClearDepth) {
    // Frame one: a red camera with a near green cube in the middle.
    Camera* red = MakeCamera(Color(1, 0, 0, 1));
    MeshRenderer* nearCube = MakeCube(Vec3(0, 0, 2), Color(0, 1, 0, 1));
    Frame();
    ASSERT_TRUE(test::Near(Pixel(1, 1), {255, 0, 0, 255})) << test::ToString(Pixel(1, 1));
    // Frame two: the red camera sees nothing (or is gone); a later camera that clears nothing draws a
    // far blue cube, which the depth of frame one would hide.
    nearCube->gameObject().SetActive(false);
    if (!GetParam().first) red->gameObject().SetActive(false);
    red->cullingMask = 0;
    red->backgroundColor = Color(1, 1, 0, 1);
    if (GetParam().ownImage) red->AddCommandBuffer(CameraEvent::AfterImageEffects, std::make_shared<CommandBuffer>("Own"));
    Camera* late = MakeCamera(Color(0, 0, 0, 1), 1);
    late->clearFlags = CameraClearFlags::Nothing;
    late->cullingMask = 1u << 9;
    MakeCube(Vec3(0, 0, 8), Color(0, 0, 1, 1), 9);
    Frame();
    EXPECT_TRUE(test::Near(Centre(), {0, 0, 255, 255})) << test::ToString(Centre());
    const Color32 corner = GetParam().first ? Color32{255, 255, 0, 255} : Color32{0, 0, 0, 255};
    EXPECT_TRUE(test::Near(Pixel(1, 1), corner)) << test::ToString(Pixel(1, 1));
}

INSTANTIATE_TEST_SUITE_P(FirstCameras, ScreenStart, ::testing::Values(
    ScreenCase{"DrawingOnTheScreen", false, true},
    ScreenCase{"WithAnImageOfItsOwn", true, true},
    ScreenCase{"None", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
