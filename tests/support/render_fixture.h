// A test engine with an offscreen render module (SDL's offscreen driver through EGL, no display needed).
// Creating the GL context is a requirement: when it fails the test fails with the reason.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/render_module.h"
#include "engine/render/texture.h"
#include "tests/support/engine_fixture.h"

namespace test {

class RenderTest : public EngineTest {
protected:
    explicit RenderTest(int width = 64, int height = 64, bool gles = false);
    void SetUp() override;
    void TearDown() override;

    // Draws one frame of dt seconds and reads the screen back.
    void Frame(double dt = 1.0 / 60.0);
    // Pixel of the last frame read back; (0, 0) is the bottom-left corner.
    engine::Color32 Pixel(int x, int y) const;
    engine::Color32 Centre() const { return Pixel(width_ / 2, height_ / 2); }

    engine::RenderModule* render_ = nullptr;
    int width_, height_;
    bool gles_;
    std::vector<uint8_t> pixels_;  // bottom row first
};

// "r g b a" for failure messages.
std::string ToString(const engine::Color32& c);
// True when every channel differs by at most tolerance.
bool Near(const engine::Color32& a, const engine::Color32& b, int tolerance = 1);

}  // namespace test
