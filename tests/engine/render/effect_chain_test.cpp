// Command lists on a camera: temporaries, blits through passes, globals, and the copies they may skip.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "tests/support/log_capture.h"
#include "tests/support/render_fixture.h"

using namespace engine;

namespace {

// Inverts the colour it reads at its own pixel.
constexpr const char* kInvert = R"(
@property _MainTex texture white
@pass Invert
@zwrite off
@ztest always
@cull off
@texelmapped
@fragment
uniform sampler2D _MainTex;
void main() {
    vec4 c = texelFetch(_MainTex, gw_MapTexel(textureSize(_MainTex, 0)), 0);
    gw_FragColor = vec4(1.0 - c.rgb, 1.0);
}
@pass Tint
@zwrite off
@ztest always
@cull off
@fragment
uniform sampler2D _MainTex;
uniform vec4 pn_tint;
in vec2 v_uv;
void main() { gw_FragColor = texture(_MainTex, v_uv) * pn_tint; }
@pass HalfRed
@blend alpha
@zwrite off
@ztest always
@cull off
@fragment
void main() { gw_FragColor = vec4(1.0, 0.0, 0.0, 0.5); }
)";

// An image effect on the camera: inverts the picture through the test shader's first pass.
class InvertEffect : public Behaviour, public ImageEffect {
public:
    std::shared_ptr<Material> material;
    void OnRenderImage(RenderTexture& source, RenderTexture& destination) override {
        Graphics::Blit(source, &destination, material.get(), 0);
    }
};

class EffectChainTest : public test::RenderTest {
protected:
    EffectChainTest() : RenderTest(40, 24) {}
    void SetUp() override {
        RenderTest::SetUp();
        GameObject* go = CreateGameObject("Cam");
        go->transform().SetPosition(Vec3(0, 0, -10));
        cam_ = go->AddComponent<Camera>();
        cam_->clearFlags = CameraClearFlags::SolidColor;
        cam_->orthographic = true;
        cam_->orthographicSize = 1;
        // A picture with detail in every pixel: a texture of varied colours over the whole view.
        auto tex = std::make_shared<Texture2D>(40, 24);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 40; ++x) tex->SetPixel(x, y, Color(float(x) / 39, float(y) / 23, float((x * 7 + y * 3) % 11) / 10, 1));
        tex->SetFilterMode(FilterMode::Point);
        tex->Apply();
        GameObject* quad = CreateGameObject("Picture");
        quad->transform().SetLocalScale(Vec3(40.0f / 12, 2, 1));
        quad->AddComponent<MeshFilter>()->mesh = Mesh::Quad();
        auto m = std::make_shared<Material>(Shader::Find("Unlit/Texture"));
        m->SetMainTexture(tex);
        quad->AddComponent<MeshRenderer>()->SetSharedMaterial(m);
        std::string error;
        effect_ = std::make_shared<Material>(Shader::FromSource("Test/Invert", kInvert, &error));
        ASSERT_TRUE(effect_->shader()) << error;
    }
    void TearDown() override {
        Graphics::SetCopyElision(true);
        RenderTest::TearDown();
    }
    // Copy, reduce with point filtering, enlarge, then draw back inverted: the chain of the pixel look.
    std::shared_ptr<CommandBuffer> PixelChain() {
        auto cb = std::make_shared<CommandBuffer>("Test chain");
        cb->GetTemporaryRT("Source", -1, -1);
        cb->Blit(BuiltinTarget::CameraTarget, "Source");
        cb->GetTemporaryRT("Big", -1, -1);
        cb->GetTemporaryRT("Small", 13, 7, 0, FilterMode::Point);
        cb->Blit("Source", "Small");
        cb->Blit("Small", "Big");
        cb->ReleaseTemporaryRT("Small");
        cb->Blit("Big", BuiltinTarget::CameraTarget, effect_, 0);
        cb->ReleaseTemporaryRT("Big");
        cb->ReleaseTemporaryRT("Source");
        return cb;
    }
    Camera* cam_ = nullptr;
    std::shared_ptr<Material> effect_;
};

TEST_F(EffectChainTest, SkippedCopiesGiveTheSamePixelsWithFewerPasses) {
    cam_->AddCommandBuffer(CameraEvent::AfterImageEffects, PixelChain());
    Graphics::SetCopyElision(false);
    Frame();
    const std::vector<uint8_t> full = pixels_;
    const int fullBlits = Graphics::stats().blits;
    Graphics::SetCopyElision(true);
    Frame();
    EXPECT_EQ(pixels_, full);
    // Four passes become two: the same-size copy and the enlargement are read through.
    EXPECT_EQ(fullBlits, 4);
    EXPECT_EQ(Graphics::stats().blits, 2);
    // The result is the inverted 13 × 7 picture enlarged without smoothing: blocks of equal pixels.
    EXPECT_EQ(Pixel(0, 0), Pixel(2, 2));
    Color32 c = Pixel(39, 23);
    EXPECT_GT(int(c.r) + c.g, 0);
}

TEST_F(EffectChainTest, ImageEffectsRunBeforeTheListsAttachedAfterThem) {
    Frame();
    const Color32 plain = Pixel(30, 20);
    auto* effect = cam_->gameObject().AddComponent<InvertEffect>();
    effect->material = effect_;
    Frame();
    EXPECT_EQ(Pixel(30, 20), (Color32{uint8_t(255 - plain.r), uint8_t(255 - plain.g), uint8_t(255 - plain.b), 255}));
    // A list after the image effects sees the inverted picture and inverts it back.
    auto cb = std::make_shared<CommandBuffer>("Back");
    cb->GetTemporaryRT("Copy", -1, -1);
    cb->Blit(BuiltinTarget::CameraTarget, "Copy");
    cb->Blit("Copy", BuiltinTarget::CameraTarget, effect_, 0);
    cb->ReleaseTemporaryRT("Copy");
    cam_->AddCommandBuffer(CameraEvent::AfterImageEffects, cb);
    Frame();
    EXPECT_EQ(Pixel(30, 20), plain);
    effect->SetEnabled(false);
    Frame();
    EXPECT_EQ(Pixel(30, 20), (Color32{uint8_t(255 - plain.r), uint8_t(255 - plain.g), uint8_t(255 - plain.b), 255}));
}

TEST_F(EffectChainTest, GlobalsSetByTheListReachThePass) {
    auto cb = std::make_shared<CommandBuffer>("Tint");
    cb->SetGlobalVector("pn_tint", Vec4(0, 1, 0, 1));
    cb->GetTemporaryRT("Copy", -1, -1);
    cb->Blit(BuiltinTarget::CameraTarget, "Copy");
    cb->Blit("Copy", BuiltinTarget::CameraTarget, effect_, 1);
    cb->ReleaseTemporaryRT("Copy");
    cam_->AddCommandBuffer(CameraEvent::AfterImageEffects, cb);
    Frame();
    Color32 p = Pixel(30, 20);
    EXPECT_EQ(p.r, 0);
    EXPECT_EQ(p.b, 0);
    EXPECT_GT(p.g, 0);
    EXPECT_EQ(Shader::GetGlobalVector("pn_tint"), Vec4(0, 1, 0, 1));
}

TEST_F(EffectChainTest, ReadingATemporaryNeverMadeIsAnErrorAndLeavesThePicture) {
    Frame();
    const std::vector<uint8_t> plain = pixels_;
    auto cb = std::make_shared<CommandBuffer>("Broken");
    cb->Blit("Nowhere", BuiltinTarget::CameraTarget, effect_, 0);
    cam_->AddCommandBuffer(CameraEvent::AfterImageEffects, cb);
    test::LogCapture log(LogLevel::Error);
    Frame();
    const std::vector<std::string> errors = log.Texts();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"Nowhere\""), std::string::npos);
    EXPECT_EQ(pixels_, plain);
}

TEST_F(EffectChainTest, ADynamicResolutionScaleDrawsSmallerAndFillsTheViewport) {
    cam_->allowDynamicResolution = true;
    ScalableBufferManager::ResizeBuffers(0.5f, 0.5f);
    EXPECT_EQ(cam_->pixelWidth(), 40);
    EXPECT_EQ(cam_->scaledPixelWidth(), 20);
    EXPECT_EQ(cam_->scaledPixelHeight(), 12);
    Frame();
    // The half-size picture is stretched over the whole screen: no black border.
    EXPECT_GT(int(Pixel(39, 23).r) + Pixel(39, 23).g, 0);
    EXPECT_GT(int(Pixel(0, 23).g), 0);
}

// Where the picture of a camera ends: a list writing CameraTarget draws it there, the image drawn by
// the camera (CurrentActive) staying as it was.
struct OutputCase {
    const char* name;
    Vec4 rect;          // the camera's viewport
    float scale;        // dynamic-resolution scale (1: none)
};
class CameraOutputTest : public EffectChainTest, public ::testing::WithParamInterface<OutputCase> {
protected:
    void SetUp() override {
        EffectChainTest::SetUp();
        cam_->rect = GetParam().rect;
        if (GetParam().scale != 1) {
            cam_->allowDynamicResolution = true;
            ScalableBufferManager::ResizeBuffers(GetParam().scale, GetParam().scale);
        }
        // A list on the camera keeps it drawing an image of its own.
        cam_->AddCommandBuffer(CameraEvent::BeforeImageEffects, std::make_shared<CommandBuffer>("Nothing"));
    }
    std::vector<uint8_t> Draw(std::shared_ptr<CommandBuffer> list) {
        if (list) cam_->AddCommandBuffer(CameraEvent::AfterImageEffects, list);
        Frame();
        if (list) cam_->RemoveCommandBuffer(CameraEvent::AfterImageEffects, list);
        return pixels_;
    }
    static std::vector<uint8_t> Inverted(std::vector<uint8_t> p, const std::vector<uint8_t>& outside, const Vec4& rect, int w, int h) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const size_t i = (size_t(y) * size_t(w) + size_t(x)) * 4;
                const bool inside = float(x) >= rect.x * float(w) && float(x) < (rect.x + rect.z) * float(w) &&
                                    float(y) >= rect.y * float(h) && float(y) < (rect.y + rect.w) * float(h);
                for (int c = 0; c < 3; ++c) p[i + size_t(c)] = inside ? uint8_t(255 - p[i + size_t(c)]) : outside[i + size_t(c)];
            }
        return p;
    }
};

TEST_P(CameraOutputTest, APassIntoTheCameraTargetDrawsThePictureInItsViewport) {
    const std::vector<uint8_t> plain = Draw(nullptr);
    // Reading the picture before anything wrote it reads what the camera shows; the pass writes it back inverted.
    auto invert = std::make_shared<CommandBuffer>("Invert");
    invert->GetTemporaryRT("Copy", cam_->pixelWidth(), cam_->pixelHeight());
    invert->Blit(BuiltinTarget::CameraTarget, "Copy");
    invert->Blit("Copy", BuiltinTarget::CameraTarget, effect_, 0);
    invert->ReleaseTemporaryRT("Copy");
    const std::vector<uint8_t> inverted = Draw(invert);
    EXPECT_EQ(inverted, Inverted(plain, plain, GetParam().rect, width_, height_));
    // The camera's own image is untouched by the write: drawing it over the picture again shows it plain.
    auto back = std::make_shared<CommandBuffer>("Back");
    back->Blit(BuiltinTarget::CameraTarget, BuiltinTarget::CameraTarget, effect_, 0);
    back->Blit(BuiltinTarget::CurrentActive, BuiltinTarget::CameraTarget);
    if (GetParam().scale == 1) {
        EXPECT_EQ(Draw(back), plain);
    }
    // A blending pass lays over the picture as it is.
    auto red = std::make_shared<CommandBuffer>("Red");
    red->Blit(BuiltinTarget::CurrentActive, BuiltinTarget::CameraTarget, effect_, 2);
    const std::vector<uint8_t> tinted = Draw(red);
    for (int y = 0; y < height_; y += 3)
        for (int x = 0; x < width_; x += 3) {
            const size_t i = (size_t(y) * size_t(width_) + size_t(x)) * 4;
            const bool inside = float(x) >= GetParam().rect.x * float(width_) && float(x) < (GetParam().rect.x + GetParam().rect.z) * float(width_);
            const int expectR = inside ? (255 + plain[i]) / 2 : plain[i];
            const int expectG = inside ? plain[i + 1] / 2 : plain[i + 1];
            EXPECT_NEAR(tinted[i], expectR, 1) << x << "," << y;
            EXPECT_NEAR(tinted[i + 1], expectG, 1) << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Viewports, CameraOutputTest, ::testing::Values(
    OutputCase{"WholeScreen", Vec4(0, 0, 1, 1), 1},
    OutputCase{"RightHalf", Vec4(0.5f, 0, 0.5f, 1), 1},
    OutputCase{"HalfResolution", Vec4(0, 0, 1, 1), 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
