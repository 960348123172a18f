// The interface drawn over the cameras: canvas-group alpha, the canvas scaler, images and texts.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/rich_text.h"
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/render_fixture.h"

using namespace engine;

namespace {

class UiDrawTest : public test::RenderTest {
protected:
    UiDrawTest() : RenderTest(64, 64) {}
    void SetUp() override {
        RenderTest::SetUp();
        GameObject* cam = CreateGameObject("Cam");
        auto* c = cam->AddComponent<Camera>();
        c->clearFlags = CameraClearFlags::SolidColor;
        c->backgroundColor = Color(0, 0, 0, 1);
        canvas_ = CreateGameObject("Canvas");
        canvas_->AddComponent<ui::Canvas>();
        canvas_->AddComponent<ui::RectTransform>();
    }
    // A rectangle under parent: stretched over it, or of a size at its centre.
    GameObject* Rect(GameObject* parent, Vec2 size = Vec2(-1)) {
        GameObject* go = CreateGameObject("Rect", &parent->transform());
        auto* rt = go->AddComponent<ui::RectTransform>();
        if (size.x < 0) {
            rt->anchorMin = Vec2(0), rt->anchorMax = Vec2(1), rt->sizeDelta = Vec2(0);
        } else {
            rt->sizeDelta = size;
        }
        return go;
    }
    ui::Image* WhiteImage(GameObject* parent, Vec2 size = Vec2(-1)) { return Rect(parent, size)->AddComponent<ui::Image>(); }
    // Lit pixels (any channel above 40) and their mean x.
    int Lit(float* meanX = nullptr, int channel = -1) const {
        int n = 0;
        float sx = 0;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                Color32 p = Pixel(x, y);
                int v = channel == 0 ? p.r : channel == 1 ? p.g : channel == 2 ? p.b : std::max({p.r, p.g, p.b});
                if (v > 40) ++n, sx += float(x);
            }
        if (meanX) *meanX = n ? sx / float(n) : 0;
        return n;
    }
    GameObject* canvas_ = nullptr;
};

TEST_F(UiDrawTest, CanvasGroupAlphaMultipliesThroughNestedGroups) {
    GameObject* panel = Rect(canvas_);
    auto* outer = canvas_->AddComponent<ui::CanvasGroup>();
    outer->alpha = 0.5f;
    WhiteImage(panel);
    Frame();
    EXPECT_TRUE(test::Near(Centre(), {128, 128, 128, 255})) << test::ToString(Centre());
    auto* inner = panel->AddComponent<ui::CanvasGroup>();
    inner->alpha = 0.5f;
    Frame();
    EXPECT_TRUE(test::Near(Centre(), {64, 64, 64, 255})) << test::ToString(Centre());
    inner->ignoreParentGroups = true;
    Frame();
    EXPECT_TRUE(test::Near(Centre(), {128, 128, 128, 255})) << test::ToString(Centre());
    outer->alpha = 0;
    inner->ignoreParentGroups = false;
    Frame();
    EXPECT_EQ(Centre(), (Color32{0, 0, 0, 255}));
}

TEST_F(UiDrawTest, TheScalerMapsCanvasUnitsToPixels) {
    auto* scaler = canvas_->AddComponent<ui::CanvasScaler>();
    scaler->uiScaleMode = ui::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = Vec2(32, 32);
    WhiteImage(canvas_, Vec2(8, 8))->color = Color(0, 1, 0, 1);  // 16 × 16 pixels at the centre
    Frame();
    EXPECT_EQ(Pixel(32 + 7, 32 + 7), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(Pixel(32 - 8, 32 - 8), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(Pixel(32 + 9, 32), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(Lit(), 16 * 16);
}

TEST_F(UiDrawTest, ImagesShowTheirSpriteFilledAndScaledAboutThePivot) {
    auto tex = std::make_shared<Texture2D>(2, 1);
    tex->SetPixel(0, 0, Color::Red());
    tex->SetPixel(1, 0, Color(0, 0, 1, 1));
    tex->SetFilterMode(FilterMode::Point);
    tex->Apply();
    assets::Store(typeid(Sprite), "test/two.png", Sprite::Create(tex));
    ui::Image* img = WhiteImage(canvas_, Vec2(32, 32));
    img->sprite = "test/two.png";
    Frame();
    EXPECT_EQ(Pixel(20, 32), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(44, 32), (Color32{0, 0, 255, 255}));
    img->fillAmount = 0.5f;
    Frame();
    EXPECT_EQ(Pixel(20, 32), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(44, 32), (Color32{0, 0, 0, 255}));
    img->fillAmount = 1;
    img->transform().SetLocalScale(Vec3(2, 2, 1));  // a punch: twice as large about the centre
    Frame();
    EXPECT_EQ(Pixel(2, 60), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(62, 3), (Color32{0, 0, 255, 255}));
}

TEST_F(UiDrawTest, TextsDrawInsideTheirRectangleAlignedAndColouredByTags) {
    ui::Text* t = Rect(canvas_, Vec2(60, 30))->AddComponent<ui::Text>();
    t->text = "HI";
    t->fontSize = 16;
    t->alignment = ui::TextAnchor::MiddleLeft;
    Frame();
    float left = 0;
    EXPECT_GT(Lit(&left), 20);
    for (int y = 0; y < 64; ++y) {
        EXPECT_LT(std::max({Pixel(1, y).r, Pixel(1, y).g}), 40) << y;  // outside the rectangle
        EXPECT_LT(Pixel(40, y).r, 40) << y;
    }
    for (int x = 0; x < 64; ++x) EXPECT_LT(Pixel(x, 62).r, 40) << x;
    t->alignment = ui::TextAnchor::MiddleRight;
    Frame();
    float right = 0;
    Lit(&right);
    EXPECT_GT(right, left + 20);
    t->text = "<color=#FF0000>HI</color>";
    Frame();
    EXPECT_GT(Lit(nullptr, 0), 20);
    EXPECT_EQ(Lit(nullptr, 1), 0);
}

struct RichCase {
    const char* text;
    std::vector<std::string> runs;
    std::vector<bool> coloured;
};
class RichText : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichText, ReadsTagsAndKeepsUnknownOnesAsText) {
    auto runs = ParseRichText(GetParam().text);
    ASSERT_EQ(runs.size(), GetParam().runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].text, GetParam().runs[i]);
        EXPECT_EQ(runs[i].hasColor, GetParam().coloured[i]) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RichText, ::testing::Values(
    RichCase{"plain", {"plain"}, {false}},
    RichCase{"<color=red>Save</color> done", {"Save", " done"}, {true, false}},
    RichCase{"a<color=#00ff0080>b<color=blue>c</color>d</color>e", {"a", "b", "c", "d", "e"}, {false, true, true, true, false}},
    RichCase{"<b>x</b><sprite=0>y<br>z", {"xy\nz"}, {false}},
    RichCase{"1 < 2 <foo> <color=nonsense>", {"1 < 2 <foo> <color=nonsense>"}, {false}}));

TEST(RichTextColor, HexAndNames) {
    Color c;
    ASSERT_TRUE(ParseColor("#FF000080", c));
    EXPECT_NEAR(c.a, 128.0f / 255, 1e-6f);
    ASSERT_TRUE(ParseColor("\"white\"", c));
    EXPECT_EQ(c, Color::White());
    EXPECT_FALSE(ParseColor("#12", c));
    EXPECT_FALSE(ParseColor("#GG0000", c));
}

}  // namespace
