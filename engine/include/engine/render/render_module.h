// The render module: the window (or offscreen surface), the GL device, and the frame's drawing.
//
// Render(): for each enabled camera in depth order, pre-render hooks, drawing, then its effect chain;
// then the screen overlays (interface, "CameraFade"). EndFrame(): pending screenshots, then the
// picture is shown. Window and key events reach it through an SDL event watch (the input module owns
// the event queue): window resize, F11 and Alt+Enter toggle full screen, F12 writes a screenshot.
#pragma once

#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/render/graphics.h"

namespace engine {

class RenderTexture;

struct RenderModuleOptions {
    enum class Surface {
        None,       // no device: bookkeeping only (the GI flag, overlays), nothing is drawn
        Window,     // a desktop window
        Offscreen,  // SDL's offscreen video driver (EGL, no display needed)
    };
    Surface surface = Surface::Window;
    int width = 1280, height = 720;
    bool fullScreen = false;
    bool gles = false;      // an OpenGL ES 3.0 context instead of OpenGL 3.3 core
    bool vsync = true;
    std::string title;          // the window's title
    std::string screenshotDir;  // F12 screenshots; empty: "<data dir>/screenshots"
};

class RenderModule final : public Module {
public:
    explicit RenderModule(RenderModuleOptions options);
    ~RenderModule() override;

    // Makes the module; on a device failure returns null and the reason in error.
    static std::unique_ptr<RenderModule> Create(const RenderModuleOptions& options, std::string* error);
    // The module of the current engine, or null.
    static RenderModule* Current();

    bool hasDevice() const;
    const RenderModuleOptions& options() const { return options_; }
    // "OpenGL 3.3 ... / renderer", for logs.
    std::string deviceDescription() const;

    void Render(const FrameTime& frame) override;
    void EndFrame(const FrameTime& frame) override;
    void OnSceneUnloading(Scene&) override;

    // Resizes the drawing surface (the window too, when there is one).
    void SetResolution(int width, int height);
    void SetFullScreen(bool fullScreen);
    bool fullScreen() const;

    // Writes the next presented frame to a PNG file; false when there is nothing to capture.
    void RequestScreenshot(const std::string& path);
    // Writes a screenshot into dir every `seconds` of real time ("shot-0001.png", ...); 0 stops.
    void ScreenshotEvery(double seconds, const std::string& dir);
    // Writes the frame drawn last, now. False and an error line when it cannot be written.
    bool SaveScreenshot(const std::string& path);
    // The frame drawn last (RGBA, top row first); empty without a device.
    std::vector<uint8_t> ReadScreen(int& width, int& height);
    // The picture every camera without a target draws into.
    RenderTexture* screenTarget();

    // Frames the active scene has drawn since it became active.
    int activeSceneFrames() const { return sceneFrames_; }
    const RenderStats& stats() const;

    // Shows the frame (EndFrame does this).
    void Present();

private:
    friend struct Graphics;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    RenderModuleOptions options_;
    int sceneFrames_ = 0;
    int sceneHandle_ = -1;
};

}  // namespace engine
