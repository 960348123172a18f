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

// Draws interface elements on a 64 × 64 target and judges them by their pixels, then checks the
// rich-text and colour parsers directly, without drawing. SetUp makes a camera that clears to
// opaque black and a canvas; tests hang rectangles, images and texts under that canvas and call
// Frame() after each change. Pixel y counts upwards. Lit() and Bands() reduce a frame to a count
// or to lines of text, so the text tests need no exact glyph shapes.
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
        // A negative width, the default, asks for stretching; the height is not looked at. With
        // the anchors on the parent's corners sizeDelta is added to the parent's size, so zero
        // matches it exactly. With the default anchors sizeDelta is the size itself.
        if (size.x < 0) {
            rt->anchorMin = Vec2(0), rt->anchorMax = Vec2(1), rt->sizeDelta = Vec2(0);
        } else {
            rt->sizeDelta = size;
        }
        return go;
    }
    // No colour is set here: the tests count on a new image being white, and tint the returned one
    // when they need another colour.
    ui::Image* WhiteImage(GameObject* parent, Vec2 size = Vec2(-1)) { return Rect(parent, size)->AddComponent<ui::Image>(); }
    // Lit pixels (any channel above 40) and their mean x.
    int Lit(float* meanX = nullptr, int channel = -1) const {
        int n = 0;
        float sx = 0;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                Color32 p = Pixel(x, y);
                // Channels 0, 1 and 2 look at red, green or blue alone; any other number, such as
                // the default -1, takes the brightest of the three.
                int v = channel == 0 ? p.r : channel == 1 ? p.g : channel == 2 ? p.b : std::max({p.r, p.g, p.b});
                if (v > 40) ++n, sx += float(x);
            }
        // With nothing lit the mean is reported as 0 instead of dividing by zero, so check the
        // count before trusting it.
        if (meanX) *meanX = n ? sx / float(n) : 0;
        return n;
    }
    // Lines of text on the screen: bands of rows with lit pixels, top first, each with its leftmost lit column.
    struct Band {
        // Rows are visited from the top down, so first is the higher y and last the lower one.
        int first, last, left;
    };
    std::vector<Band> Bands() const {
        std::vector<Band> bands;
        bool inBand = false;
        for (int y = height_ - 1; y >= 0; --y) {
            int left = -1;
            for (int x = 0; x < width_ && left < 0; ++x)
                if (std::max({Pixel(x, y).r, Pixel(x, y).g, Pixel(x, y).b}) > 40) left = x;
            // A lit row after an unlit one opens a band, and further lit rows extend it. Rows 40
            // to 30 and 28 to 18 lit, with 29 dark, give two bands. The next line can use back()
            // because a lit row has either just opened a band or continues one.
            if (left >= 0 && !inBand) bands.push_back({y, y, left});
            if (left >= 0) bands.back().last = y, bands.back().left = std::min(bands.back().left, left);
            inBand = left >= 0;
        }
        return bands;
    }
    GameObject* canvas_ = nullptr;
};

TEST_F(UiDrawTest, CanvasGroupAlphaMultipliesThroughNestedGroups) {
    GameObject* panel = Rect(canvas_);
    // The outer group sits on the canvas and the inner one on the panel between it and the image,
    // so the image has two groups above it. White over black shows the product: 0.5 gives 128, 0.5
    // × 0.5 gives 64.
    auto* outer = canvas_->AddComponent<ui::CanvasGroup>();
    outer->alpha = 0.5f;
    WhiteImage(panel);
    Frame();
    EXPECT_TRUE(test::Near(Centre(), {128, 128, 128, 255})) << test::ToString(Centre());
    auto* inner = panel->AddComponent<ui::CanvasGroup>();
    inner->alpha = 0.5f;
    Frame();
    EXPECT_TRUE(test::Near(Centre(), {64, 64, 64, 255})) << test::ToString(Centre());
    // Cutting off the parents leaves the inner 0.5 alone, so the grey returns to 128.
    inner->ignoreParentGroups = true;
    Frame();
    EXPECT_TRUE(test::Near(Centre(), {128, 128, 128, 255})) << test::ToString(Centre());
    outer->alpha = 0;
    // Both values change before the frame: the outer 0 can only blacken the image once the inner
    // group listens to its parents again.
    inner->ignoreParentGroups = false;
    Frame();
    EXPECT_EQ(Centre(), (Color32{0, 0, 0, 255}));
}

TEST_F(UiDrawTest, TheScalerMapsCanvasUnitsToPixels) {
    auto* scaler = canvas_->AddComponent<ui::CanvasScaler>();
    scaler->uiScaleMode = ui::ScaleMode::ScaleWithScreenSize;
    // A 32-unit reference on a 64-pixel screen scales by 2, so the 8-unit image covers pixels 24
    // to 39. The checks take both end pixels and one just outside.
    scaler->referenceResolution = Vec2(32, 32);
    WhiteImage(canvas_, Vec2(8, 8))->color = Color(0, 1, 0, 1);  // 16 × 16 pixels at the centre
    Frame();
    EXPECT_EQ(Pixel(32 + 7, 32 + 7), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(Pixel(32 - 8, 32 - 8), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(Pixel(32 + 9, 32), (Color32{0, 0, 0, 255}));
    // The exact count shows that the edges fall on whole pixels, with no partly covered border and
    // nothing else lit.
    EXPECT_EQ(Lit(), 16 * 16);
}

TEST_F(UiDrawTest, ImagesShowTheirSpriteFilledAndScaledAboutThePivot) {
    auto tex = std::make_shared<Texture2D>(2, 1);
    tex->SetPixel(0, 0, Color::Red());
    tex->SetPixel(1, 0, Color(0, 0, 1, 1));
    tex->SetFilterMode(FilterMode::Point);
    tex->Apply();
    // An image names its sprite by a string, so the sprite is stored under that name and its type
    // before the frame that needs it.
    assets::Store(typeid(Sprite), "test/two.png", Sprite::Create(tex));
    ui::Image* img = WhiteImage(canvas_, Vec2(32, 32));
    img->sprite = "test/two.png";
    Frame();
    // The image spans pixels 16 to 47, with the seam between red and blue at 32. Filling by half
    // then cuts away everything right of the seam, while 20 stays red.
    EXPECT_EQ(Pixel(20, 32), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(44, 32), (Color32{0, 0, 255, 255}));
    img->fillAmount = 0.5f;
    Frame();
    EXPECT_EQ(Pixel(20, 32), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(44, 32), (Color32{0, 0, 0, 255}));
    img->fillAmount = 1;
    img->transform().SetLocalScale(Vec3(2, 2, 1));  // a punch: twice as large about the centre
    Frame();
    // Doubled about its centre the image grows from 32 to 64 pixels and fills the screen, so
    // points near the corners, dark before, now show its colours.
    EXPECT_EQ(Pixel(2, 60), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(62, 3), (Color32{0, 0, 255, 255}));
}

TEST_F(UiDrawTest, TextsDrawInsideTheirRectangleAlignedAndColouredByTags) {
    // Centred on the screen, the rectangle covers columns 2 to 61 and rows 17 to 46. Column 1 and
    // row 62 are therefore outside it, and column 40 is inside but beyond the end of the short
    // left-aligned text.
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
    // The mean x of the lit pixels stands for the text's position, so the check depends on the
    // shift and not on where a glyph's edge falls.
    EXPECT_GT(right, left + 20);
    t->text = "<color=#FF0000>HI</color>";
    Frame();
    EXPECT_GT(Lit(nullptr, 0), 20);
    // White text would light green as well. None at all means the tag's colour replaced it and the
    // tag's own characters were not drawn.
    EXPECT_EQ(Lit(nullptr, 1), 0);
}

struct WrapCase {
    const char* name;
    const char* text;
    float width;
    // Expected number of lit bands, which equals the number of lines as long as the letters have
    // ink in each row of their height; a lowercase i would split into two bands at its dot.
    size_t lines;
};
class TextLines : public UiDrawTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(TextLines, BreakAtLineBreaksAndWrapAtTheLastSpaceThatFits) {
    GameObject* r = Rect(canvas_, Vec2(GetParam().width, 60));
    ui::Text* t = r->AddComponent<ui::Text>();
    t->text = GetParam().text;
    t->fontSize = 12;
    Frame();
    const std::vector<Band> bands = Bands();
    // This has to be an ASSERT, since the loop below reads bands[0]. The message handles an empty
    // list itself because it is built when the check fails.
    ASSERT_EQ(bands.size(), GetParam().lines) << "lit rows from " << (bands.empty() ? -1 : bands[0].first);
    // Every line starts at the rectangle's left edge (a wrapped one too: the space that broke it is dropped).
    for (const Band& b : bands) EXPECT_NEAR(b.left, bands[0].left, 1) << GetParam().text;
}

// At width 30 two words fit on a line, so three words take two lines; at 24 only one fits, so five
// words take five. A word without spaces is not split, even though it is wider than its rectangle.
// Both <br> and a newline character break a line.
INSTANTIATE_TEST_SUITE_P(Texts, TextLines, ::testing::Values(
    WrapCase{"OneLine", "HI HI", 60, 1},
    WrapCase{"Wrapped", "HI HI HI", 30, 2},
    WrapCase{"WrappedTwice", "HI HI HI HI HI", 24, 5},
    WrapCase{"Breaks", "HI<br>HI\nHI", 60, 3},
    WrapCase{"NoSpaceToWrapAt", "HIHIHIHI", 24, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiDrawTest, TurningRichTextOffShowsTheTagsAndBackOnHidesThem) {
    ui::Text* t = Rect(canvas_, Vec2(60, 30))->AddComponent<ui::Text>();
    t->text = "<b>I</b>";
    t->fontSize = 12;
    Frame();
    const int tagsRead = Lit();
    t->richText = false;
    Frame();
    const int tagsShown = Lit();
    // With tags off all eight characters of the string are drawn instead of a single bold I, hence
    // the wide margin.
    EXPECT_GT(tagsShown, 3 * tagsRead);
    t->richText = true;
    Frame();
    // An exact match shows that switching back restores the first picture, although only the flag
    // changed and the string was never set again.
    EXPECT_EQ(Lit(), tagsRead);
}

struct RichCase {
    const char* text;
    std::vector<std::string> runs;
    // Runs parallel to runs: entry i says whether run i carries a colour from a tag, so both lists
    // need the same length.
    std::vector<bool> coloured;
};
class RichText : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichText, ReadsTagsAndKeepsUnknownOnesAsText) {
    auto runs = ParseRichText(GetParam().text);
    // Stops on a wrong count, because the loop indexes the expected lists by the parsed runs.
    ASSERT_EQ(runs.size(), GetParam().runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].text, GetParam().runs[i]);
        EXPECT_EQ(runs[i].hasColor, GetParam().coloured[i]) << i;
    }
}

// Only colour changes split the text here. In the nested case closing blue returns to the outer
// green, so "d" is still coloured and "e" is not. Bold and sprite tags vanish without starting a
// run, <br> becomes a newline, and an unknown tag or unreadable colour stays as its characters.
INSTANTIATE_TEST_SUITE_P(Cases, RichText, ::testing::Values(
    RichCase{"plain", {"plain"}, {false}},
    RichCase{"<color=red>Save</color> done", {"Save", " done"}, {true, false}},
    RichCase{"a<color=#00ff0080>b<color=blue>c</color>d</color>e", {"a", "b", "c", "d", "e"}, {false, true, true, true, false}},
    RichCase{"<b>x</b><sprite=0>y<br>z", {"xy\nz"}, {false}},
    RichCase{"1 < 2 <foo> <color=nonsense>", {"1 < 2 <foo> <color=nonsense>"}, {false}}));

TEST(RichTextColor, HexAndNames) {
    Color c;
    ASSERT_TRUE(ParseColor("#FF000080", c));
    // The last two hex digits are the alpha: 80 is 128 of 255.
    EXPECT_NEAR(c.a, 128.0f / 255, 1e-6f);
    ASSERT_TRUE(ParseColor("\"white\"", c));
    EXPECT_EQ(c, Color::White());
    EXPECT_FALSE(ParseColor("#12", c));
    EXPECT_FALSE(ParseColor("#GG0000", c));
    // These two have the right length, so a length check alone would let them through. General
    // number parsers such as strtol skip leading spaces and accept a sign, which is why both are
    // tried.
    EXPECT_FALSE(ParseColor("# 10000", c));  // only hex digits, no spaces or signs
    EXPECT_FALSE(ParseColor("#-10000", c));
}

}  // namespace
