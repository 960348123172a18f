// A camera drawing its image at a reduced size gives the picture a nearest-neighbour reduction of the
// full-size image would: each reduced pixel samples the scene inside the full-size pixel it stands for.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "tests/support/render_fixture.h"

using namespace engine;

namespace {

// Reads the source at this pixel's nearest texel and writes it unchanged.
constexpr const char* kPointSample = R"(
@property _MainTex texture white
@pass Point
@zwrite off
@ztest always
@cull off
@texelmapped
@fragment
uniform sampler2D _MainTex;
void main() { gw_FragColor = texelFetch(_MainTex, gw_MapTexel(textureSize(_MainTex, 0)), 0); }
)";

constexpr int kW = 48, kH = 24;

struct ReducedCase {
    const char* name;
    int width, height;  // the reduction
    // Edges a quarter pixel into the pixels instead of on their edges: only sampling at the very
    // points the reduction reads (whole ratios) gives the same picture then.
    bool edgesInsidePixels = false;
};

class ReducedImageTest : public test::RenderTest, public ::testing::WithParamInterface<ReducedCase> {
protected:
    ReducedImageTest() : RenderTest(kW, kH) {}
    void SetUp() override {
        RenderTest::SetUp();
        if (HasFatalFailure()) return;
        // One world unit is one pixel: the quads' edges lie on pixel edges (or a quarter pixel in), so
        // no sample point of either drawing lies on one.
        GameObject* go = CreateGameObject("Cam");
        go->transform().SetPosition(Vec3(0, 0, -10));
        cam_ = go->AddComponent<Camera>();
        cam_->clearFlags = CameraClearFlags::SolidColor;
        cam_->backgroundColor = Color(0.1f, 0.2f, 0.3f, 1);
        cam_->orthographic = true;
        cam_->orthographicSize = kH / 2.0f;
        Quad(Vec2(-17, -7), Vec2(5, 9), 1, Color(1, 0, 0, 1));
        Quad(Vec2(-3, -12), Vec2(20, 2), 2, Color(0, 1, 0, 1));
        Quad(Vec2(9, -5), Vec2(14, 12), 0, Color(0, 0, 1, 1));
        Quad(Vec2(-24, 10), Vec2(-22, 12), 0, Color(1, 1, 0, 1));
        std::string error;
        point_ = std::make_shared<Material>(Shader::FromSource("Test/PointSample", kPointSample, &error));
        ASSERT_TRUE(point_->shader()) << error;
        // Point-sample the picture down, then enlarge it back into the camera's picture.
        auto list = std::make_shared<CommandBuffer>("Reduce");
        list->GetTemporaryRT("Low", GetParam().width, GetParam().height, 0, FilterMode::Point);
        list->Blit(BuiltinTarget::CurrentActive, "Low", point_, 0);
        list->Blit("Low", BuiltinTarget::CameraTarget);
        list->ReleaseTemporaryRT("Low");
        cam_->AddCommandBuffer(CameraEvent::AfterImageEffects, list);
    }
    // A flat quad from lo to hi (pixels from the centre), nearer for a smaller z.
    void Quad(Vec2 lo, Vec2 hi, float z, const Color& c) {
        if (GetParam().edgesInsidePixels) lo += Vec2(0.25f), hi += Vec2(0.25f);
        GameObject* go = CreateGameObject("Quad");
        go->transform().SetPosition(Vec3((lo + hi) * 0.5f, z));
        go->transform().SetLocalScale(Vec3(hi - lo, 1));
        go->AddComponent<MeshFilter>()->mesh = Mesh::Quad();
        auto m = std::make_shared<Material>(Shader::Find("Unlit/Color"));
        m->SetColor(c);
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(m);
    }
    Camera* cam_ = nullptr;
    std::shared_ptr<Material> point_;
};

TEST_P(ReducedImageTest, DrawsThePictureTheReductionOfTheFullImageWouldGive) {
    Frame();
    const std::vector<uint8_t> full = pixels_;
    cam_->SetReducedImageSize(GetParam().width, GetParam().height);
    ASSERT_TRUE(cam_->drawsReduced());
    Frame();
    EXPECT_EQ(pixels_, full);
    // Every colour of the scene survives somewhere, so the comparison saw the quads.
    int red = 0, green = 0, blue = 0;
    for (size_t i = 0; i < pixels_.size(); i += 4) red += pixels_[i] > 200, green += pixels_[i + 1] > 200, blue += pixels_[i + 2] > 200;
    EXPECT_GT(red, 0);
    EXPECT_GT(green, 0);
    EXPECT_GT(blue, 0);
}

INSTANTIATE_TEST_SUITE_P(Ratios, ReducedImageTest, ::testing::Values(
    ReducedCase{"Quarter", 12, 6},        // 4: samples half a pixel off the reduced pixels' centres
    ReducedCase{"QuarterEdgesInside", 12, 6, true},
    ReducedCase{"Third", 16, 8},          // 3: on them
    ReducedCase{"ThirdEdgesInside", 16, 8, true},
    ReducedCase{"Uneven", 13, 7},         // no whole ratio
    ReducedCase{"WideAndFlat", 24, 5},
    ReducedCase{"FullSize", kW, kH}),
    [](const auto& info) { return std::string(info.param.name); });

// What keeps a camera from drawing reduced: a size larger than its viewport, or anything that would
// see the reduced picture before the list that asked (image effects, lists before them).
class ReducedImageRules : public test::RenderTest {
protected:
    ReducedImageRules() : RenderTest(40, 20) {}
};

class SeesTheImage : public Behaviour, public ImageEffect {
public:
    void OnRenderImage(RenderTexture& source, RenderTexture& destination) override { Graphics::Blit(source, &destination); }
};

TEST_F(ReducedImageRules, OnlyAReductionSeenFirstByTheListCounts) {
    Camera* cam = CreateGameObject("Cam")->AddComponent<Camera>();
    EXPECT_FALSE(cam->drawsReduced());
    cam->SetReducedImageSize(10, 5);
    EXPECT_TRUE(cam->drawsReduced());
    cam->SetReducedImageSize(41, 5);
    EXPECT_FALSE(cam->drawsReduced());
    cam->SetReducedImageSize(10, 5);
    auto before = std::make_shared<CommandBuffer>("Before");
    cam->AddCommandBuffer(CameraEvent::BeforeImageEffects, before);
    EXPECT_FALSE(cam->drawsReduced());
    cam->RemoveCommandBuffer(CameraEvent::BeforeImageEffects, before);
    auto* effect = cam->gameObject().AddComponent<SeesTheImage>();
    EXPECT_FALSE(cam->drawsReduced());
    effect->SetEnabled(false);
    EXPECT_TRUE(cam->drawsReduced());
    cam->SetReducedImageSize(0, 0);
    EXPECT_FALSE(cam->drawsReduced());
}

}  // namespace
