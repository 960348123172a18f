// Rich text as drawn: bold, italic and size tags change the glyphs, inline sprite glyphs sit in the
// line (untinted unless asked), and a tag that cannot be read is drawn as the plain characters with one
// warning.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_glyphs.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/log_capture.h"
#include "tests/support/render_fixture.h"

using namespace engine;

namespace {

// A picture of the lit pixels (any channel above 100) of the last frame.
struct Ink {
    int count = 0;
    int minX = 1 << 20, maxX = -1, minY = 1 << 20, maxY = -1;
    float meanXTop = 0, meanXBottom = 0;  // mean x of the upper and the lower half of the ink
    int height() const { return maxY - minY + 1; }
};

class RichTextDraw : public test::RenderTest {
protected:
    RichTextDraw() : RenderTest(160, 64) {}
    void SetUp() override {
        RenderTest::SetUp();
        auto* c = CreateGameObject("Cam")->AddComponent<Camera>();
        c->clearFlags = CameraClearFlags::SolidColor;
        c->backgroundColor = Color(0, 0, 0, 1);
        GameObject* canvas = CreateGameObject("Canvas");
        canvas->AddComponent<ui::Canvas>();
        canvas->AddComponent<ui::RectTransform>();
        GameObject* go = CreateGameObject("Label", &canvas->transform());
        auto* rt = go->AddComponent<ui::RectTransform>();
        rt->anchorMin = Vec2(0), rt->anchorMax = Vec2(1), rt->sizeDelta = Vec2(-8, -8);
        text = go->AddComponent<ui::Text>();
        text->fontSize = 24;
        text->alignment = ui::TextAnchor::MiddleLeft;
        // Two glyph pictures: red and white squares.
        auto atlas = std::make_shared<SpriteGlyphAtlas>();
        for (Color c : {Color(1, 0, 0, 1), Color::White()}) {
            auto tex = std::make_shared<Texture2D>(8, 8);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) tex->SetPixel(x, y, c);
            tex->Apply();
            atlas->glyphs.push_back({c.g > 0 ? "white" : "item", Sprite::Create(tex)});
        }
        assets::Store(typeid(SpriteGlyphAtlas), "test/glyphs.json", atlas);
        text->spriteAsset = "test/glyphs.json";
    }
    Ink Draw(const std::string& s, int channel = -1) {
        text->text = s;
        Frame();
        Ink ink;
        float top = 0, bottom = 0;
        int nTop = 0, nBottom = 0;
        std::vector<std::pair<int, int>> lit;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const Color32 p = Pixel(x, y);
                const int v = channel == 0 ? p.r : channel == 1 ? p.g : channel == 2 ? p.b : std::max({p.r, p.g, p.b});
                if (v <= 100) continue;
                ++ink.count;
                ink.minX = std::min(ink.minX, x), ink.maxX = std::max(ink.maxX, x);
                ink.minY = std::min(ink.minY, y), ink.maxY = std::max(ink.maxY, y);
                lit.push_back({x, y});
            }
        const int mid = (ink.minY + ink.maxY) / 2;
        for (auto [x, y] : lit) {
            if (y > mid) top += float(x), ++nTop;
            else bottom += float(x), ++nBottom;
        }
        ink.meanXTop = nTop ? top / float(nTop) : 0;
        ink.meanXBottom = nBottom ? bottom / float(nBottom) : 0;
        return ink;
    }
    std::vector<uint8_t> Picture(const std::string& s, bool rich) {
        text->text = s;
        text->richText = rich;
        Frame();
        text->richText = true;
        return pixels_;
    }
    ui::Text* text = nullptr;
};

TEST_F(RichTextDraw, BoldItalicAndSizeChangeTheGlyphs) {
    const Ink plain = Draw("I");
    const Ink bold = Draw("<b>I</b>");
    const Ink italic = Draw("<i>I</i>");
    const Ink big = Draw("<size=48>I</size>");
    const Ink relative = Draw("<size=200%>I</size>");
    ASSERT_GT(plain.count, 20);
    EXPECT_GT(bold.count, plain.count * 6 / 5);        // a thicker stroke
    EXPECT_EQ(bold.height(), plain.height());
    EXPECT_NEAR(plain.meanXTop, plain.meanXBottom, 0.6f);  // upright
    EXPECT_GT(italic.meanXTop, italic.meanXBottom + 1.5f);  // leaning right
    EXPECT_GT(big.height(), plain.height() * 9 / 5);
    EXPECT_EQ(relative.height(), big.height());
    // Tags close: what follows is plain again.
    const Ink after = Draw("<size=48>I</size>I");
    EXPECT_GT(after.count, big.count);
    EXPECT_LT(after.count, big.count + plain.count + 10);
}

TEST_F(RichTextDraw, SpriteGlyphsSitInTheLineUntintedUnlessAsked) {
    const Ink letters = Draw("II");
    const Ink withItem = Draw("I<sprite=0>I");
    const Ink red = Draw("I<sprite=0>I", 0);
    const Ink green = Draw("I<sprite=0>I", 1);  // the letters are white: green marks them alone
    // A red picture about as tall as the letters stands between them.
    const int picture = red.count - green.count;
    EXPECT_GT(picture, 12 * 12);
    EXPECT_GT(withItem.maxX - withItem.minX, letters.maxX - letters.minX + 8);
    EXPECT_LE(red.height(), 25);  // no taller than the font at 24 pixels, ascent to descent
    // Untinted by the text's colour; tinted with tint=1; by name too.
    text->color = Color(0, 1, 0, 1);
    EXPECT_GT(Draw("<sprite=0>", 0).count, 100);
    EXPECT_EQ(Draw("<sprite name=\"white\" tint=1>", 0).count, 0);
    EXPECT_GT(Draw("<sprite name=\"white\" tint=1>", 1).count, 100);
    EXPECT_GT(Draw("<sprite name=white>", 0).count, 100);
}

struct BadCase {
    const char* text;
    const char* warning;
};
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.text; }
class BadRichText : public RichTextDraw, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadRichText, IsDrawnAsItsCharactersWithOneWarning) {
    test::LogCapture warnings(LogLevel::Warning);
    const std::vector<uint8_t> literal = Picture(GetParam().text, false);
    const std::vector<uint8_t> drawn = Picture(GetParam().text, true);
    Frame();
    Frame();
    EXPECT_TRUE(drawn == literal);
    EXPECT_EQ(warnings.Texts(), (std::vector<std::string>{GetParam().warning}));
}

INSTANTIATE_TEST_SUITE_P(Cases, BadRichText, ::testing::Values(
    BadCase{"a<foo>b", "Text \"Canvas/Label\": <foo> is not a rich-text tag; it is drawn as text"},
    BadCase{"<sprite=2>", "Text \"Canvas/Label\": <sprite=2> names no glyph of \"test/glyphs.json\" (it has 2); it is drawn as text"},
    BadCase{"x<sprite name=\"pad\">", "Text \"Canvas/Label\": <sprite name=\"pad\"> names no glyph of \"test/glyphs.json\" (it has 2); it is drawn as text"},
    BadCase{"<color=nonsense>c", "Text \"Canvas/Label\": <color=nonsense> has a colour that cannot be read; it is drawn as text"}));

TEST_F(RichTextDraw, ASpriteTagWithoutGlyphsIsTextAndAFullStopIsNoTag) {
    test::LogCapture warnings(LogLevel::Warning);
    text->spriteAsset.clear();
    Draw("<sprite=0>");
    Draw("1 < 2 > 0");  // not a tag at all: no warning
    EXPECT_EQ(warnings.Texts(),
              (std::vector<std::string>{"Text \"Canvas/Label\": <sprite=0> names a sprite glyph, but the text has no sprite glyphs; it is drawn as text"}));
}

}  // namespace
