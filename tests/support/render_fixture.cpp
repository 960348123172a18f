// The offscreen render fixture.
#include "tests/support/render_fixture.h"

#include <cstdlib>

#include "engine/render/screen.h"
#include "engine/render/shader.h"
#include "engine/ui/canvas.h"

namespace test {

// Adds an offscreen render module to the test engine, runs frames through it and copies the screen
// into memory, where tests read single pixels. Frame needs the module made by SetUp, and Pixel
// answers from the last Frame.
RenderTest::RenderTest(int width, int height, bool gles) : width_(width), height_(height), gles_(gles) {}

void RenderTest::SetUp() {
    engine::RenderModuleOptions o;
    o.surface = engine::RenderModuleOptions::Surface::Offscreen;
    o.width = width_;
    o.height = height_;
    o.gles = gles_;
    std::string error;
    auto m = engine::RenderModule::Create(o, &error);
    // GoogleTest skips the test body after a fatal failure in SetUp, so no test goes on with a
    // null render_.
    ASSERT_TRUE(m) << "the offscreen GL context could not be made: " << error;
    render_ = engine_->AddModule(std::move(m));
}

void RenderTest::TearDown() {
    // The surface size, scale and globals are process-wide: leave them as a fresh start has them.
    engine::Screen::SetSize(1280, 720);
    engine::Screen::SetFullScreen(false);
    engine::ScalableBufferManager::ResizeBuffers(1, 1);
    engine::Shader::ClearGlobals();
    engine::ui::SetScreenSize(engine::Vec2(1920, 1080));
}

void RenderTest::Frame(double dt) {
    engine_->Frame(dt);
    pixels_ = render_->screenTarget()->ReadPixels();
}

engine::Color32 RenderTest::Pixel(int x, int y) const {
    // Four bytes a pixel, row after row: at width 64, pixel (2, 1) starts at (64 + 2) * 4 = 264.
    size_t i = (size_t(y) * size_t(width_) + size_t(x)) * 4;
    // Before the first frame the buffer is empty, and a default colour comes back.
    if (i + 3 >= pixels_.size()) return {};
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

std::string ToString(const engine::Color32& c) {
    return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b) + " " + std::to_string(c.a);
}

bool Near(const engine::Color32& a, const engine::Color32& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

}  // namespace test
