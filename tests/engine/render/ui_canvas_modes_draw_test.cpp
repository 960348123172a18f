// Where canvases are drawn: rectangle masks clip, camera canvases fill their camera's view on a plane
// in front of it (hidden by what is nearer), world canvases stand where their object is and follow the
// camera's layers, and a control's state colour reaches the pixels.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/render_fixture.h"

using namespace engine;

namespace {

const Color32 kModesBlack{0, 0, 0, 255}, kModesRed{255, 0, 0, 255}, kModesGreen{0, 255, 0, 255};

class CanvasModes : public test::RenderTest {
protected:
    CanvasModes() : RenderTest(64, 64) {}
    void SetUp() override {
        RenderTest::SetUp();
        GameObject* go = CreateGameObject("Cam");
        cam = go->AddComponent<Camera>();
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = Color(0, 0, 0, 1);
        cam->fieldOfView = 60;
    }
    ui::Canvas* MakeCanvas(ui::RenderMode mode) {
        GameObject* go = CreateGameObject("Canvas");
        auto* c = go->AddComponent<ui::Canvas>();
        c->renderMode = mode;
        go->AddComponent<ui::RectTransform>();
        return c;
    }
    // An image under parent: stretched over it, or of a size at its centre.
    ui::Image* ImageIn(GameObject* parent, Color color, Vec2 size = Vec2(-1)) {
        GameObject* go = CreateGameObject("Image", &parent->transform());
        auto* rt = go->AddComponent<ui::RectTransform>();
        if (size.x < 0) rt->anchorMin = Vec2(0), rt->anchorMax = Vec2(1), rt->sizeDelta = Vec2(0);
        else rt->sizeDelta = size;
        auto* img = go->AddComponent<ui::Image>();
        img->color = color;
        return img;
    }
    Camera* cam = nullptr;
};

TEST_F(CanvasModes, AMaskClipsWhatLiesBelowIt) {
    ui::Canvas* canvas = MakeCanvas(ui::RenderMode::ScreenSpaceOverlay);
    ui::Image* panel = ImageIn(&canvas->gameObject(), Color(0, 0, 0, 0), Vec2(20, 20));  // 22..42 both ways
    panel->gameObject().AddComponent<ui::RectMask2D>();
    ImageIn(&panel->gameObject(), Color(1, 0, 0, 1), Vec2(60, 60));
    Frame();
    EXPECT_EQ(Pixel(23, 23), kModesRed);
    EXPECT_EQ(Pixel(41, 41), kModesRed);
    EXPECT_EQ(Pixel(20, 32), kModesBlack);
    EXPECT_EQ(Pixel(32, 44), kModesBlack);
    EXPECT_EQ(Pixel(5, 5), kModesBlack);
    // Without the mask the child covers most of the screen.
    panel->GetComponent<ui::RectMask2D>()->SetEnabled(false);
    Frame();
    EXPECT_EQ(Pixel(5, 5), kModesRed);
}

TEST_F(CanvasModes, ACameraCanvasFillsItsCameraViewBehindNearerThings) {
    ui::Canvas* canvas = MakeCanvas(ui::RenderMode::ScreenSpaceCamera);
    canvas->worldCamera = cam;
    canvas->planeDistance = 10;
    ImageIn(&canvas->gameObject(), Color(0, 1, 0, 1));
    ui::Image* square = ImageIn(&canvas->gameObject(), Color(1, 0, 0, 1), Vec2(canvas->size().x / 4, canvas->size().y / 4));
    Frame();
    EXPECT_EQ(Pixel(1, 1), kModesGreen);
    EXPECT_EQ(Pixel(62, 62), kModesGreen);
    EXPECT_EQ(Centre(), kModesRed);
    EXPECT_EQ(Pixel(32 + 10, 32), kModesGreen);  // the red square is 16 of 64 pixels wide
    // Half way towards the camera (its local z in canvas units, negative towards the viewer) it shows
    // twice as wide.
    const float unitsToPlane = canvas->size().y / (2 * std::tan(30 * kDeg2Rad));  // 10 world units in canvas units
    square->transform().SetLocalPosition(Vec3(0, 0, -unitsToPlane / 2));
    Frame();
    EXPECT_EQ(Pixel(32 + 12, 32), kModesRed);
    EXPECT_EQ(Pixel(32 + 18, 32), kModesGreen);
    square->transform().SetLocalPosition(Vec3(0));
    // A wall nearer than the plane hides it; one behind it does not.
    GameObject* wall = CreateGameObject("Wall");
    wall->transform().SetLocalScale(Vec3(100, 100, 1));
    wall->AddComponent<MeshFilter>()->mesh = Mesh::Quad();
    auto m = std::make_shared<Material>(Shader::Find("Unlit/Color"));
    m->SetColor(Color(0, 0, 1, 1));
    wall->AddComponent<MeshRenderer>()->SetSharedMaterial(m);
    wall->transform().SetPosition(Vec3(0, 0, 20));
    Frame();
    EXPECT_EQ(Centre(), kModesRed);
    wall->transform().SetPosition(Vec3(0, 0, 5));
    Frame();
    EXPECT_EQ(Centre(), (Color32{0, 0, 255, 255}));
    // Without its camera it draws as an overlay.
    canvas->worldCamera = nullptr;
    Frame();
    EXPECT_EQ(Centre(), kModesRed);
}

TEST_F(CanvasModes, AWorldCanvasStandsWhereItsObjectIsOnTheCamerasLayers) {
    ui::Canvas* canvas = MakeCanvas(ui::RenderMode::WorldSpace);
    canvas->worldCamera = cam;
    auto* rt = canvas->GetComponent<ui::RectTransform>();
    rt->sizeDelta = Vec2(100, 100);
    canvas->transform().SetPosition(Vec3(0, 0, 5));
    canvas->transform().SetLocalScale(Vec3(0.02f));  // 2 units across, 5 units away
    ImageIn(&canvas->gameObject(), Color(1, 0, 0, 1));
    Frame();
    // 2 of the 2 × 5 × tan 30° = 5.77 units the view shows at that distance: about 22 of 64 pixels.
    EXPECT_EQ(Centre(), kModesRed);
    EXPECT_EQ(Pixel(32 + 9, 32 - 9), kModesRed);
    EXPECT_EQ(Pixel(32 + 13, 32), kModesBlack);
    EXPECT_EQ(Pixel(32, 32 - 13), kModesBlack);
    // Moved right by a unit: about 11 pixels.
    canvas->transform().SetPosition(Vec3(1, 0, 5));
    Frame();
    EXPECT_EQ(Pixel(32 + 19, 32), kModesRed);
    EXPECT_EQ(Pixel(32 - 3, 32), kModesBlack);
    // A camera that does not see the canvas's layer does not draw it.
    canvas->gameObject().SetLayer(5);
    cam->cullingMask = ~(1u << 5);
    Frame();
    EXPECT_EQ(Pixel(32 + 11, 32), kModesBlack);
}

TEST_F(CanvasModes, AControlsStateColourReachesThePixels) {
    ui::Canvas* canvas = MakeCanvas(ui::RenderMode::ScreenSpaceOverlay);
    ui::Image* img = ImageIn(&canvas->gameObject(), Color::White());
    auto* button = img->gameObject().AddComponent<ui::Button>();
    button->targetGraphic = img;
    button->colors.disabledColor = Color(1, 0, 0, 1);
    button->colors.fadeDuration = 0;
    Frame();
    EXPECT_EQ(Centre(), (Color32{255, 255, 255, 255}));
    button->interactable = false;
    Frame();
    EXPECT_EQ(Centre(), kModesRed);
}

TEST_F(CanvasModes, RawImagesAndSharedMaterialsShowTheirPartOfTheTexture) {
    auto tex = std::make_shared<Texture2D>(2, 1);
    tex->SetFilterMode(FilterMode::Point);
    tex->SetPixel(0, 0, Color(1, 0, 0, 1));
    tex->SetPixel(1, 0, Color(0, 1, 0, 1));
    tex->Apply();
    ui::Canvas* canvas = MakeCanvas(ui::RenderMode::ScreenSpaceOverlay);
    GameObject* left = CreateGameObject("Left", &canvas->transform());
    auto* lrt = left->AddComponent<ui::RectTransform>();
    lrt->anchorMin = Vec2(0), lrt->anchorMax = Vec2(0.5f, 1), lrt->sizeDelta = Vec2(0);
    auto* raw = left->AddComponent<ui::RawImage>();
    raw->texture = tex;
    raw->uvRect = Vec4(0.5f, 0, 0.5f, 1);  // the right half of the texture: green
    GameObject* right = CreateGameObject("Right", &canvas->transform());
    auto* rrt = right->AddComponent<ui::RectTransform>();
    rrt->anchorMin = Vec2(0.5f, 0), rrt->anchorMax = Vec2(1), rrt->sizeDelta = Vec2(0);
    auto* img = right->AddComponent<ui::RawImage>();
    auto material = std::make_shared<Material>(Shader::Find("UI/Default"));
    material->SetMainTexture(tex);
    img->material = material;  // no texture of its own: the material's
    Frame();
    EXPECT_EQ(Pixel(16, 32), kModesGreen);
    EXPECT_EQ(Pixel(40, 32), kModesRed);  // the whole texture: its left half over the left of the rectangle
    EXPECT_EQ(Pixel(60, 32), kModesGreen);
    // Moving the material's texture moves every picture drawn with it.
    material->SetTextureScale("_MainTex", Vec2(0.5f, 1));
    material->SetTextureOffset("_MainTex", Vec2(0.5f, 0));
    Frame();
    EXPECT_EQ(Pixel(40, 32), kModesGreen);
    EXPECT_EQ(Pixel(60, 32), kModesGreen);
}

}  // namespace
