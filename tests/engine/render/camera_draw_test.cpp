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

}  // namespace
