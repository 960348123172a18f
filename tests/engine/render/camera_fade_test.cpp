// The screen-fade overlay "CameraFade": made once per scene, set at once, faded on game time.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/camera_fade.h"
#include "engine/scene/game_object.h"
#include "tests/support/render_fixture.h"

using namespace engine;

namespace {

// Drives the screen overlay through its static calls and checks its colour, its fading state and
// its callback, then the pixels it leaves over a camera's picture. The timing tests start a fade,
// advance the clock with Step and read the alpha back between steps. The drawing test renders
// frames on a 16 by 16 screen and reads the centre instead.
class CameraFadeTest : public test::EngineTest {};

TEST_F(CameraFadeTest, IsMadeOnFirstUseOncePerScene) {
    EXPECT_FALSE(CameraFade::Existing());
    CameraFade::SetScreenOverlayColor(Color::Black());
    GameObject* go = Find("CameraFade");
    ASSERT_TRUE(go);
    CameraFade::SetScreenOverlayColor(Color::Red());
    // The overlay is the only object in the scene, so a second one made by the second call would
    // raise this count to 2.
    EXPECT_EQ(FindGameObjectsWithTag("Untagged").size(), 1u);
    EXPECT_EQ(CameraFade::Instance().color(), Color::Red());
    // A new scene has none until it is used again.
    LoadSceneText("Next", R"({"objects": []})");
    EXPECT_FALSE(CameraFade::Existing());
}

TEST_F(CameraFadeTest, FadesInAfterTheDelayAndCallsBackOnce) {
    int done = 0;
    CameraFade::StartAlphaFade(Color::Black(), true, 2.0f, 1.0f, [&] { ++done; });
    CameraFade& f = CameraFade::Instance();
    EXPECT_EQ(f.color(), Color::Black());
    Step(0.25, 4);  // the delay
    EXPECT_FLOAT_EQ(f.color().a, 1.0f);
    Step(0.25, 4);  // about half the fade
    // One second into a two-second fade; the tolerance of 0.2 leaves room for one step more or
    // less, which is 0.125 of alpha.
    EXPECT_NEAR(f.color().a, 0.5f, 0.2f);
    EXPECT_TRUE(f.fading());
    EXPECT_EQ(done, 0);
    // 1.25 s for the remaining 1 s, so the end is passed whichever step the fade began on.
    Step(0.25, 5);
    EXPECT_FLOAT_EQ(f.color().a, 0.0f);
    EXPECT_FALSE(f.fading());
    EXPECT_EQ(done, 1);
    Step(0.25, 4);
    EXPECT_EQ(done, 1);
}

TEST_F(CameraFadeTest, FadeOutReachesTheColourAndStandsStillWhilePaused) {
    CameraFade::StartAlphaFade(Color(1, 0, 0, 1), false, 1.0f);
    CameraFade& f = CameraFade::Instance();
    EXPECT_FLOAT_EQ(f.color().a, 0.0f);
    Step(0.25);
    const float a = f.color().a;
    EXPECT_GT(a, 0.0f);
    Time::SetTimeScale(0);
    Step(0.25, 4);
    EXPECT_FLOAT_EQ(f.color().a, a);
    Time::SetTimeScale(1);
    // Only 0.25 s of the 1 s fade has counted, so 1.25 s more completes it.
    Step(0.25, 5);
    EXPECT_EQ(f.color(), Color(1, 0, 0, 1));
}

TEST_F(CameraFadeTest, SettingAColourStopsARunningFade) {
    int done = 0;
    CameraFade::StartAlphaFade(Color::Black(), true, 1.0f, 0, [&] { ++done; });
    Step(0.25);
    CameraFade::SetScreenOverlayColor(Color(0, 0, 1, 1));
    // Two seconds, well past the end of the stopped fade, so a late callback or colour change
    // would show.
    Step(0.5, 4);
    EXPECT_EQ(CameraFade::Instance().color(), Color(0, 0, 1, 1));
    EXPECT_EQ(done, 0);
}

class CameraFadeDraw : public test::RenderTest {
protected:
    CameraFadeDraw() : RenderTest(16, 16) {}
};

TEST_F(CameraFadeDraw, IsDrawnOverEveryCamera) {
    GameObject* go = CreateGameObject("Cam");
    auto* cam = go->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(1, 1, 1, 1);
    CameraFade::SetScreenOverlayColor(Color(0, 0, 0, 1));
    Frame();
    EXPECT_EQ(Centre(), (Color32{0, 0, 0, 255}));
    CameraFade::SetScreenOverlayColor(Color(0, 0, 0, 0.5f));
    Frame();
    // Half-opaque black over white leaves 255 · 0.5 = 127.5, hence the tolerance of 1.
    EXPECT_TRUE(test::Near(Centre(), {128, 128, 128, 255}, 1)) << test::ToString(Centre());
}

}  // namespace
