// The render module: the GI flag, resizing, screenshots and frames without a device.
#include <gtest/gtest.h>

#include <filesystem>

#include <SDL2/SDL.h>

#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "tests/support/render_fixture.h"

using namespace engine;

namespace {

// Drives the render module a frame at a time on a 24 by 16 target and checks its state, pixels and
// files. Full-screen requests made through Screen, key presses and periodic screenshots are
// carried out during Frame(), so those tests look at the result only after a frame has run. A
// second fixture adds the module without a device, where frames still count towards the GI flag
// but no screenshot can be saved.
class RenderModuleTest : public test::RenderTest {
protected:
    RenderModuleTest() : RenderTest(24, 16) {}
    // With nothing else in the scene the clear colour fills the picture, so any pixel can be
    // compared with bg.
    Camera* MakeCamera(const Color& bg) {
        GameObject* go = CreateGameObject("Cam");
        auto* cam = go->AddComponent<Camera>();
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = bg;
        return cam;
    }
};

TEST_F(RenderModuleTest, GlobalIlluminationConvergesAfterAFewFramesOfEachScene) {
    for (int i = 0; i < DynamicGI::kFramesToConverge; ++i) {
        // Checked before each frame, so the flag must turn true with the last of the
        // kFramesToConverge frames and no earlier.
        EXPECT_FALSE(DynamicGI::isConverged()) << i;
        Frame();
    }
    EXPECT_TRUE(DynamicGI::isConverged());
    LoadSceneText("Other", R"({"objects": []})");  // the load's own frame draws the old scene
    Frame();
    EXPECT_FALSE(DynamicGI::isConverged());
}

TEST_F(RenderModuleTest, ResizingChangesTheSurfaceAndTheCamerasPixelSize) {
    Camera* cam = MakeCamera(Color(0, 1, 0, 1));
    Frame();
    EXPECT_EQ(cam->pixelWidth(), 24);
    render_->SetResolution(40, 30);
    EXPECT_EQ(Screen::width(), 40);
    EXPECT_EQ(cam->pixelWidth(), 40);
    EXPECT_EQ(cam->pixelHeight(), 30);
    // The fixture keeps its own copy of the size, which SetResolution does not update, so it is
    // brought into step before the next frame.
    width_ = 40, height_ = 30;
    Frame();
    EXPECT_EQ(render_->screenTarget()->width(), 40);
    // The far corner of the 40 by 30 surface lies outside the old 24 by 16 one, so it is green
    // only if the whole new area was cleared.
    EXPECT_EQ(Pixel(39, 29), (Color32{0, 255, 0, 255}));
}

TEST_F(RenderModuleTest, AFullScreenRequestIsCarriedOutAtTheNextFrame) {
    EXPECT_FALSE(render_->fullScreen());
    Screen::SetFullScreen(true);
    EXPECT_FALSE(render_->fullScreen());
    Frame();
    EXPECT_TRUE(render_->fullScreen());
    // Unlike the request through Screen, this call on the module takes effect at once, without a
    // frame.
    render_->SetFullScreen(false);
    EXPECT_FALSE(Screen::fullScreen());
}

// The keys reach the module through its event watch (the input module owns the queue).
TEST_F(RenderModuleTest, KeysToggleFullScreenAndWriteScreenshots) {
    // SDL_PushEvent copies the event, so a local variable is enough.
    auto press = [](SDL_Keycode key, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    };
    press(SDLK_F11);
    Frame();
    EXPECT_TRUE(render_->fullScreen());
    press(SDLK_RETURN, KMOD_LALT);
    Frame();
    EXPECT_FALSE(render_->fullScreen());
    press(SDLK_RETURN);  // Enter alone does nothing
    Frame();
    EXPECT_FALSE(render_->fullScreen());
    press(SDLK_F12);
    Frame();
    // SDL's event queue is shared by the whole process, so leftover key presses are dropped before
    // another test can see them.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    int shots = 0;
    // The iterator throws if the directory is missing, so the test also fails when no screenshot
    // was ever written.
    for (auto& f : std::filesystem::directory_iterator(dataDir_ + "/screenshots")) shots += f.path().extension() == ".png";
    EXPECT_EQ(shots, 1);
}

TEST_F(RenderModuleTest, ScreenshotsAreWrittenAsPngFilesOfTheFrame) {
    MakeCamera(Color(1, 0, 0, 1));
    Frame();
    // The test never creates the shots directory, so SaveScreenshot has to.
    const std::string path = dataDir_ + "/shots/one.png";
    ASSERT_TRUE(render_->SaveScreenshot(path));
    auto back = Texture2D::LoadFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 24);
    EXPECT_EQ(back->height(), 16);
    EXPECT_EQ(back->GetPixel32(3, 3), (Color32{255, 0, 0, 255}));
    // Periodic screenshots follow the real-time clock of the frames.
    const std::string dir = dataDir_ + "/every";
    render_->ScreenshotEvery(1.0, dir);
    // Ten frames of 0.25 s make 2.5 s, enough for two one-second intervals; a third shot would be
    // due at 3 s.
    for (int i = 0; i < 10; ++i) Frame(0.25);
    EXPECT_TRUE(std::filesystem::exists(dir + "/shot-0001.png"));
    EXPECT_TRUE(std::filesystem::exists(dir + "/shot-0002.png"));
    EXPECT_FALSE(std::filesystem::exists(dir + "/shot-0003.png"));
}

TEST_F(RenderModuleTest, AnUnwritableScreenshotPathIsAnError) {
    Frame();
    std::filesystem::create_directories(dataDir_ + "/file");
    EXPECT_FALSE(render_->SaveScreenshot(dataDir_ + "/file"));  // a directory, not a file
}

// Without a device the module still counts the frames of the scene.
class RenderModuleWithoutDevice : public test::EngineTest {};

TEST_F(RenderModuleWithoutDevice, CountsFramesForTheGIFlag) {
    EXPECT_TRUE(DynamicGI::isConverged());  // nothing renders: nothing to wait for
    RenderModuleOptions o;
    o.surface = RenderModuleOptions::Surface::None;
    auto* m = engine_->AddModule(RenderModule::Create(o, nullptr));
    EXPECT_FALSE(m->hasDevice());
    EXPECT_FALSE(DynamicGI::isConverged());
    // Advances as many frames as the flag needs, so a module that counted only drawn frames would
    // stay unconverged.
    Step(1.0 / 60, DynamicGI::kFramesToConverge);
    EXPECT_TRUE(DynamicGI::isConverged());
    EXPECT_FALSE(m->SaveScreenshot(dataDir_ + "/x.png"));
}

}  // namespace
