// The pixel look drawn offscreen, compared with the CPU reference of its passes.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "game/rendering/PixelNostalgia.h"
#include "game/rendering/PixelNostalgiaReference.h"
#include "tests/support/render_fixture.h"

using namespace engine;
using game::PixelNostalgia;
using game::PixelNostalgiaSettings;
namespace ref = game::pixel_reference;

namespace {

// Draws a known picture through a small orthographic camera, adds the pixel effect to that camera
// and compares the screen with the same settings run through a CPU reference. The fixture keeps
// the picture twice, as the texture on a quad and as the reference's input, so both sides start
// from equal bytes. Each case supplies a function that changes the settings before the effect is
// enabled. The derived looks fixture reuses this scene but compares two drawn frames with each
// other, without the reference.
struct DrawCase {
    const char* name;
    std::function<void(PixelNostalgiaSettings&)> setup;
    bool gles = false;
};

constexpr int kScreenW = 96, kScreenH = 54;

class PixelNostalgiaDraw : public test::RenderTest, public ::testing::WithParamInterface<DrawCase> {
protected:
    PixelNostalgiaDraw() : RenderTest(kScreenW, kScreenH, GetParam().gles) {}
    // A fatal failure in the base SetUp returns only from that function, so it is checked here
    // before any graphics objects are made.
    void SetUp() override {
        RenderTest::SetUp();
        if (HasFatalFailure()) return;
        // The known picture: smooth ramps and a hard pattern, one texel per screen pixel.
        image_ = ref::Image(kScreenW, kScreenH);
        auto tex = std::make_shared<Texture2D>(kScreenW, kScreenH);
        for (int y = 0; y < kScreenH; ++y)
            for (int x = 0; x < kScreenW; ++x) {
                uint8_t* p = image_.at(x, y);
                p[0] = uint8_t(x * 255 / (kScreenW - 1));
                p[1] = uint8_t(y * 255 / (kScreenH - 1));
                // Blue switches between a flat 200 and a ramp in blocks 3 wide and 5 high: x = 3,
                // y = 0 gives 200, while x = 6, y = 0 gives 42. The hard edges show up a sampling
                // position that is slightly off.
                p[2] = uint8_t(((x / 3 + y / 5) % 2) ? 200 : (x * 7 + y * 13) % 256);
                p[3] = 255;
                std::copy_n(p, 4, &tex->rawData()[(size_t(y) * kScreenW + size_t(x)) * 4]);
            }
        tex->SetFilterMode(FilterMode::Point);
        tex->Apply();
        GameObject* cam = CreateGameObject("Main Camera");
        cam->transform().SetPosition(Vec3(0, 0, -10));
        camera_ = cam->AddComponent<Camera>();
        camera_->clearFlags = CameraClearFlags::SolidColor;
        camera_->orthographic = true;
        // An orthographic size of 1 makes the view 2 units high and 2 * 96 / 54 wide. The quad is
        // scaled to just that, so it fills the screen and texels line up with pixels.
        camera_->orthographicSize = 1;
        GameObject* quad = CreateGameObject("Picture");
        quad->transform().SetLocalScale(Vec3(2.0f * kScreenW / kScreenH, 2, 1));
        quad->AddComponent<MeshFilter>()->mesh = Mesh::Quad();
        auto m = std::make_shared<Material>(Shader::Find("Unlit/Texture"));
        m->SetMainTexture(tex);
        quad->AddComponent<MeshRenderer>()->SetSharedMaterial(m);
    }
    void TearDown() override {
        // The switch is static and one test turns it off, so it is turned on again here even when
        // that test stops early.
        Graphics::SetCopyElision(true);
        RenderTest::TearDown();
    }
    PixelNostalgia* AddEffect() {
        GameObject& go = camera_->gameObject();
        // The object is inactive while the effect is added, so the settings are in place when
        // activation enables it. Set later, they would need a call to UpdateEffectSettings.
        go.SetActive(false);
        auto* e = go.AddComponent<PixelNostalgia>();
        // The default cases carry an empty function, and calling one would throw.
        if (GetParam().setup) GetParam().setup(e->settings());
        go.SetActive(true);
        return e;
    }
    // Largest difference of any channel against the reference, and where.
    int Compare(const ref::Image& expected, std::string& where) const {
        // Alpha is left out of the comparison. Since only a strictly larger difference replaces
        // the worst, where names the first pixel in row order that reaches it, and stays untouched
        // when the pictures are equal.
        int worst = 0;
        for (int y = 0; y < kScreenH; ++y)
            for (int x = 0; x < kScreenW; ++x)
                for (int c = 0; c < 3; ++c) {
                    const uint8_t got[3] = {Pixel(x, y).r, Pixel(x, y).g, Pixel(x, y).b};
                    int diff = std::abs(int(got[c]) - int(expected.at(x, y)[c]));
                    if (diff > worst) {
                        worst = diff;
                        where = "pixel " + std::to_string(x) + "," + std::to_string(y) + " channel " + std::to_string(c) + ": " +
                                std::to_string(got[c]) + " instead of " + std::to_string(expected.at(x, y)[c]);
                    }
                }
        return worst;
    }
    ref::Image image_;
    Camera* camera_ = nullptr;
};

TEST_P(PixelNostalgiaDraw, MatchesTheReferencePixelForPixel) {
    // The first frame, without the effect, must equal the picture exactly. Otherwise a fault in
    // the scene would look like one in the effect, which is allowed a difference of 1 per channel.
    Frame();
    std::string where;
    ASSERT_EQ(Compare(image_, where), 0) << "the camera's own picture is off: " << where;
    PixelNostalgia* effect = AddEffect();
    const ref::Image expected = ref::Chain(image_, effect->settings());
    Frame();
    EXPECT_LE(Compare(expected, where), 1) << where;
    // The camera draws at the look's low resolution, and the look costs two passes: the reduction and
    // the enlargement straight into the screen.
    EXPECT_TRUE(camera_->drawsReduced());
    EXPECT_EQ(Graphics::stats().blits, 2);
    // Every copy made for real gives the same bytes.
    Graphics::SetCopyElision(false);
    Frame();
    EXPECT_LE(Compare(expected, where), 1) << where;
}

INSTANTIATE_TEST_SUITE_P(Settings, PixelNostalgiaDraw, ::testing::Values(
    DrawCase{"Defaults", {}},
    DrawCase{"FiveBitsFourByFour", [](PixelNostalgiaSettings& s) {
        // Five bits leave steps of 8 in each channel. The scale of 0.3 turns 96 x 54 into 28.8 x
        // 16.2, so the enlargement is not by a whole number.
        s.rBitDepth = s.gBitDepth = s.bBitDepth = 5;
        s.bayerIndex = 2;
        s.ditherSeparation = 64;
        s.scalarSize = 0.3f;
    }},
    DrawCase{"StrongDitherThreeByThree", [](PixelNostalgiaSettings& s) {
        s.rBitDepth = 3, s.gBitDepth = 2, s.bBitDepth = 4;
        s.bayerIndex = 1;
        s.ditherSeparation = 9;
    }},
    DrawCase{"PlainThreeBits", [](PixelNostalgiaSettings& s) {
        s.doDithering = false;
        s.rBitDepth = s.gBitDepth = s.bBitDepth = 3;
    }},
    DrawCase{"GreyTwoByTwo", [](PixelNostalgiaSettings& s) {
        s.grayscale = true;
        s.grayscaleDepth = 2;
        s.bayerIndex = 0;
        s.ditherSeparation = 100;
    }},
    DrawCase{"FixedWindow", [](PixelNostalgiaSettings& s) {
        s.matchCameraSize = false;
        // 96 / 20 = 4.8 and 54 / 11 is about 4.9, so the blocks differ in size across the screen.
        s.windowSize = Vec2(20, 11);
        s.rBitDepth = s.gBitDepth = s.bBitDepth = 4;
    }},
    DrawCase{"HalfSize", [](PixelNostalgiaSettings& s) {  // enlarged by two both ways
        s.scalarSize = 0.5f;
        s.rBitDepth = s.gBitDepth = s.bBitDepth = 4;
    }},
    DrawCase{"FixedWindowByFourAndTwo", [](PixelNostalgiaSettings& s) {
        s.matchCameraSize = false;
        // 96 / 24 = 4 and 54 / 27 = 2, so the two directions are enlarged by different whole
        // numbers.
        s.windowSize = Vec2(24, 27);
    }},
    DrawCase{"FiveBitsOnGles", [](PixelNostalgiaSettings& s) {
        s.rBitDepth = s.gBitDepth = s.bBitDepth = 5;
        s.ditherSeparation = 32;
    }, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The text and tube looks run and change the picture (their exact look is not fixed).
class PixelNostalgiaLooks : public PixelNostalgiaDraw {};

TEST_P(PixelNostalgiaLooks, DrawSomethingOtherThanThePlainLook) {
    PixelNostalgia* effect = AddEffect();
    Frame();
    const std::vector<uint8_t> plain = pixels_;
    // The case name picks the look, and any name other than "Ascii" turns on the tube look. The
    // plain frame is copied first because the next Frame replaces pixels_.
    if (std::string(GetParam().name) == "Ascii") effect->settings().doAscii = true;
    else effect->settings().doCRT = true;
    effect->UpdateEffectSettings();
    Frame();
    EXPECT_NE(pixels_, plain);
    // A black screen would also differ from the plain look, so some colour must remain. The sum
    // skips alpha, which could make it positive on a black picture.
    long sum = 0;
    for (size_t i = 0; i < pixels_.size(); i += 4) sum += pixels_[i] + pixels_[i + 1] + pixels_[i + 2];
    EXPECT_GT(sum, 0);
}

INSTANTIATE_TEST_SUITE_P(Looks, PixelNostalgiaLooks, ::testing::Values(DrawCase{"Ascii", {}}, DrawCase{"Crt", {}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
