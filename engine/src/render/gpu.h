// Internal: the live GL device, a small cache of GL state, shared GL objects and the frame's counters.
#pragma once

#include <cstdint>
#include <string>

#include "engine/render/graphics.h"
#include "engine/render/shader.h"

struct SDL_Window;

namespace engine {

class Shader;
class Material;

namespace gpu {

// Each device gets a new generation; GL names made under an older one are stale and never used again.
uint32_t Generation();
bool HasDevice();
bool IsGles();

struct DeviceConfig {
    bool offscreen = false;
    bool gles = false;
    bool vsync = true;
    bool fullScreen = false;
    int width = 1280, height = 720;
    std::string title;
};

class Device {
public:
    // Opens the window (or offscreen surface) and the GL context; false and the reason in error.
    bool Open(const DeviceConfig& config, std::string& error);
    void Close();
    ~Device() { Close(); }

    SDL_Window* window() const { return window_; }
    bool offscreen() const { return offscreen_; }
    void DrawableSize(int& w, int& h) const;
    void Swap();
    std::string Description() const;

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool offscreen_ = false;
    bool gles_ = false;
    bool videoInit_ = false;
};

// State cache: only changed state reaches GL.
void ResetState();
void SetBlend(BlendMode mode);
void SetDepth(bool test, CompareFunction func, bool write);
void SetCull(CullMode mode);
void SetScissor(bool enabled, int x = 0, int y = 0, int w = 0, int h = 0);
void BindFramebuffer(uint32_t fbo);
void SetViewport(int x, int y, int w, int h);
void UseProgram(uint32_t program);
void BindVertexArray(uint32_t vao);
void BindTexture(int unit, uint32_t texture);
// An empty vertex array for the full-screen triangle (vertices made from gl_VertexID).
uint32_t EmptyVertexArray();

RenderStats& Stats();

// Drops a GL object if it belongs to the live device.
void DeleteTexture(uint32_t& name, uint32_t generation);
void DeleteBuffer(uint32_t& name, uint32_t generation);
void DeleteVertexArray(uint32_t& name, uint32_t generation);
void DeleteFramebuffer(uint32_t& name, uint32_t generation);
void DeleteRenderbuffer(uint32_t& name, uint32_t generation);
void DeleteProgram(uint32_t& name, uint32_t generation);

// Engine shaders that the renderer itself needs ("Hidden/BlitCopy", "Hidden/ScreenColor", ...): loaded from
// the assets, or from the built-in text when the file is missing.
std::shared_ptr<Shader> BuiltinShader(std::string_view name);

}  // namespace gpu
}  // namespace engine
