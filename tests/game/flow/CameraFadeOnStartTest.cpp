// The black start of a level and its fade-in; putting a fallen player back.
#include <gtest/gtest.h>

#include "engine/render/camera_fade.h"
#include "engine/render/render_module.h"
#include "engine/render/render_settings.h"
#include "engine/scene/game_object.h"
#include "game/flow/CameraFadeOnStart.h"
#include "game/flow/CheckIfBelowLevel.h"
#include "game/register.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

using namespace engine;
using game::CameraFadeOnStart;

namespace {

// Checks the black screen a level starts with, the fade that lifts it, and the return of a player
// who has fallen too low. Objects are built inactive, given their fields and then activated, so
// the start-up code sees the chosen flags. Results are read from the shared CameraFade and from
// the log, where the order of the lines stands for the order of the steps. The second fixture
// derives from the first to reuse its modules and its fade maker.
class CameraFadeOnStartTest : public test::EngineTest {
protected:
    CameraFadeOnStartTest() {
        game::RegisterGameTypes();
        // A render module without a device: the GI flag counts the scene's frames.
        RenderModuleOptions o;
        o.surface = RenderModuleOptions::Surface::None;
        engine_->AddModule(RenderModule::Create(o, nullptr));
    }
    CameraFadeOnStart* MakeFade(bool fadeIn, bool waitGI) {
        GameObject* go = CreateGameObject("Main Camera");
        // Activation alone logs "black screen", so the object has to be inactive while the
        // component is added; otherwise the fade would act on its default flags before the two
        // below are set.
        go->SetActive(false);
        auto* f = go->AddComponent<CameraFadeOnStart>();
        f->fadeInWhenSceneStarts = fadeIn;
        f->WaitUntilGI = waitGI;
        go->SetActive(true);
        return f;
    }
    test::LogCapture log_;
};

TEST_F(CameraFadeOnStartTest, StartsBlackAndFadesInOnceTheIlluminationHasConverged) {
    CameraFadeOnStart* f = MakeFade(true, true);
    EXPECT_EQ(log_.Texts(), (std::vector<std::string>{"black screen"}));
    ASSERT_TRUE(f->fade);
    EXPECT_EQ(CameraFade::Instance().color(), Color::Black());
    // The flag converges after the scene has drawn a few frames; the fade starts in the first frame it reads so.
    for (int i = 0; i < DynamicGI::kFramesToConverge; ++i) {
        Step();
        EXPECT_FALSE(f->GILoaded) << i;
    }
    // One frame beyond the converging count: the loop's frames bring the flag up, and this one is
    // the first to read it.
    Step();
    EXPECT_TRUE(f->GILoaded);
    // The waiting callback is dropped once it has done its work. Were it still called, "fading"
    // would be logged more than once in the 7.5 s stepped below.
    EXPECT_FALSE(f->updateFunction);
    EXPECT_EQ(log_.Texts(), (std::vector<std::string>{"black screen", "gi is converged", "fading"}));
    EXPECT_TRUE(CameraFade::Instance().fading());
    Step(0.25, 30);
    EXPECT_EQ(log_.Count("fading"), 1);
    EXPECT_FLOAT_EQ(CameraFade::Instance().color().a, 0.0f);
}

TEST_F(CameraFadeOnStartTest, WithoutWaitingTheFadeStartsWithTheBlackScreen) {
    MakeFade(true, false);
    // No step has run yet, so all three lines come from the activation itself.
    EXPECT_EQ(log_.Texts(), (std::vector<std::string>{"black screen", "startfade", "fading"}));
    EXPECT_TRUE(CameraFade::Instance().fading());
}

TEST_F(CameraFadeOnStartTest, WithBothFlagsClearedTheScreenStaysBlackUntilAFadeIsAskedFor) {
    CameraFadeOnStart* f = MakeFade(false, false);
    // 20 steps of 0.25 s are 5 s in which nothing may lift the black. After the explicit Fade,
    // 6.25 s are enough to clear it.
    Step(0.25, 20);
    EXPECT_EQ(CameraFade::Instance().color(), Color::Black());
    EXPECT_EQ(log_.Texts(), (std::vector<std::string>{"black screen"}));
    f->Fade();
    Step(0.25, 25);
    EXPECT_FLOAT_EQ(CameraFade::Instance().color().a, 0.0f);
}

TEST_F(CameraFadeOnStartTest, EnablingAgainInTheSameSceneDoesNotBlackTheScreenAgain) {
    CameraFadeOnStart* f = MakeFade(true, false);
    Step(0.25, 30);
    f->SetEnabled(false);
    f->SetEnabled(true);
    Step();
    EXPECT_EQ(log_.Count("black screen"), 1);
    EXPECT_FLOAT_EQ(CameraFade::Instance().color().a, 0.0f);
}

class CheckIfBelowLevelTest : public CameraFadeOnStartTest {
protected:
    game::CheckIfBelowLevel* MakePlayer(const Vec3& start) {
        GameObject* go = CreateGameObject("Player");
        // The position is set before activation, because that is when the component takes it as
        // the place to return to.
        go->transform().SetPosition(start);
        go->SetActive(false);
        auto* c = go->AddComponent<game::CheckIfBelowLevel>();
        go->SetActive(true);
        return c;
    }
};

TEST_F(CheckIfBelowLevelTest, ExactlyAtTheLimitStaysAndJustBelowGoesBackWithAFade) {
    MakeFade(false, false);
    game::CheckIfBelowLevel* c = MakePlayer(Vec3(1, 2, 3));
    EXPECT_EQ(c->startingPosition, Vec3(1, 2, 3));
    // Removes the "black screen" line of the fade's start, so the exact comparison further down
    // holds only what the fall logs.
    log_.Clear();
    // The comparison is strict: a height of -100 stays where it is, while -100.01 goes back to (1,
    // 2, 3).
    c->transform().SetPosition(Vec3(5, -100, 5));
    Step();
    EXPECT_EQ(c->transform().position(), Vec3(5, -100, 5));
    c->transform().SetPosition(Vec3(5, -100.01f, 5));
    Step();
    EXPECT_EQ(c->transform().position(), Vec3(1, 2, 3));
    EXPECT_EQ(log_.Texts(), (std::vector<std::string>{"Player fell below level", "fading"}));
    EXPECT_TRUE(CameraFade::Instance().fading());
}

TEST_F(CheckIfBelowLevelTest, WithoutTheCameraFadeThePlayerIsPutBackWithAWarning) {
    game::CheckIfBelowLevel* c = MakePlayer(Vec3(0, 1, 0));
    c->transform().SetPosition(Vec3(0, -500, 0));
    Step();
    EXPECT_EQ(c->transform().position(), Vec3(0, 1, 0));
    EXPECT_TRUE(log_.Has("CheckIfBelowLevel couldn't find a CameraFadeOnStart on the main camera", LogLevel::Warning));
    // Without fading on reset nothing is looked for.
    c->fadeInOnReset = false;
    log_.Clear();
    c->transform().SetPosition(Vec3(0, -500, 0));
    Step();
    EXPECT_EQ(log_.Texts(), (std::vector<std::string>{"Player fell below level"}));
}

}  // namespace
