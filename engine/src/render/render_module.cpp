// The render module: device, window events, the frame's cameras and overlays, screenshots, presenting.
#include "engine/render/render_module.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/camera_fade.h"
#include "engine/render/render_settings.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "src/render/blit.h"
#include "src/render/draw.h"
#include "src/render/effect_chain.h"
#include "src/render/gl.h"
#include "src/render/gpu.h"
#include "src/render/image_io.h"
#include "src/render/program.h"
#include "src/render/render_internal.h"
#include "src/render/ui_draw.h"
#include "engine/ui/canvas.h"

namespace engine {

// Runs a frame from window events to the presented image. Create() opens the device and makes the
// screen target; Render() applies pending size and full-screen changes, then draws the cameras by
// depth and the overlays into that target. EndFrame() saves the screenshots that are due from it,
// and Present() copies it to the window. The event watch only raises atomic flags, which the frame
// code takes with exchange(), so window and GL work stays out of the callback. Without a device
// the module still exists, and drawing calls do nothing.
struct RenderModule::Impl {
    gpu::Device device;
    bool open = false;
    uint32_t windowId = 0;
    std::shared_ptr<RenderTexture> screen;
    RenderStats lastStats;
    std::shared_ptr<RenderTexture> currentImage;  // the camera image image effects draw into
    // Set by the event watch (which may run on another thread for pushed events); read in Render.
    std::atomic<bool> resized{false}, toggleFullScreen{false}, screenshotKey{false};
    bool fullScreen = false;
    std::vector<std::string> pendingShots;
    double everySeconds = 0, nextShot = 0;
    std::string everyDir;
    int everyCount = 0;
    std::vector<Camera*> cameras;

    static int Watch(void* user, SDL_Event* e) {
        auto* self = static_cast<Impl*>(user);
        if (e->type == SDL_WINDOWEVENT && e->window.windowID == self->windowId &&
            (e->window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e->window.event == SDL_WINDOWEVENT_RESIZED))
            self->resized = true;
        // Repeats are left out, so holding F11 toggles once instead of flickering between modes.
        if (e->type == SDL_KEYDOWN && !e->key.repeat) {
            SDL_Keycode k = e->key.keysym.sym;
            bool alt = (e->key.keysym.mod & KMOD_ALT) != 0;
            if (k == SDLK_F11 || ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && alt)) self->toggleFullScreen = true;
            if (k == SDLK_F12) self->screenshotKey = true;
        }
        return 0;
    }
};

namespace {
RenderStats g_lastStats;
}

RenderModule::RenderModule(RenderModuleOptions options) : impl_(std::make_unique<Impl>()), options_(std::move(options)) {}

RenderModule::~RenderModule() {
    if (impl_->open) {
        // The watch holds a pointer to impl_, so it goes first. GL resources are released while
        // the device is still open, and the device is closed last.
        SDL_DelEventWatch(&Impl::Watch, impl_.get());
        draw::ReleaseResources();
        ui_draw::ReleaseResources();
        impl_->screen.reset();
        impl_->currentImage.reset();
        render_lists::SetDrawing(false);
        impl_->device.Close();
    }
}

std::unique_ptr<RenderModule> RenderModule::Create(const RenderModuleOptions& options, std::string* error) {
    auto m = std::unique_ptr<RenderModule>(new RenderModule(options));
    Impl& impl = *m->impl_;
    // No surface is a valid choice, not a failure: the module is returned with open still false.
    // Only a device that cannot be opened gives null, with the reason in error.
    if (options.surface == RenderModuleOptions::Surface::None) return m;
    gpu::DeviceConfig cfg;
    cfg.offscreen = options.surface == RenderModuleOptions::Surface::Offscreen;
    cfg.gles = options.gles;
    cfg.vsync = options.vsync;
    cfg.fullScreen = options.fullScreen;
    cfg.width = std::max(1, options.width);
    cfg.height = std::max(1, options.height);
    cfg.title = options.title;
    std::string why;
    if (!impl.device.Open(cfg, why)) {
        if (error) *error = why;
        return nullptr;
    }
    impl.open = true;
    impl.windowId = SDL_GetWindowID(impl.device.window());
    impl.fullScreen = options.fullScreen && !cfg.offscreen;
    SDL_AddEventWatch(&Impl::Watch, &impl);
    int w = cfg.width, h = cfg.height;
    // The drawable size counts pixels and can differ from the requested window size on
    // high-density displays or in full screen.
    if (!cfg.offscreen) impl.device.DrawableSize(w, h);
    Screen::SetSize(w, h);
    ui::SetScreenSize(Vec2(float(w), float(h)));
    Screen::SetFullScreen(impl.fullScreen);
    impl.screen = std::make_shared<RenderTexture>(w, h, 24);
    render_lists::SetDrawing(true);
    Log(Str("Rendering with ", impl.device.Description()));
    return m;
}

RenderModule* RenderModule::Current() { return Engine::HasCurrent() ? Engine::Current().Get<RenderModule>() : nullptr; }

bool RenderModule::hasDevice() const { return impl_->open; }
std::string RenderModule::deviceDescription() const { return impl_->device.Description(); }
const RenderStats& RenderModule::stats() const { return impl_->lastStats; }
RenderTexture* RenderModule::screenTarget() { return impl_->screen.get(); }
bool RenderModule::fullScreen() const { return impl_->fullScreen; }

void RenderModule::SetResolution(int width, int height) {
    // At least one pixel each way, since LoadCameraConstants() divides by image sizes and an empty
    // target cannot be drawn into.
    width = std::max(1, width);
    height = std::max(1, height);
    if (impl_->open && !impl_->device.offscreen()) SDL_SetWindowSize(impl_->device.window(), width, height);
    Screen::SetSize(width, height);
    ui::SetScreenSize(Vec2(float(width), float(height)));
    if (impl_->screen) impl_->screen->Resize(width, height);
}

void RenderModule::SetFullScreen(bool fullScreen) {
    Screen::SetFullScreen(fullScreen);
    // Without a window to switch, or with nothing to change, only the flag is recorded.
    if (!impl_->open || impl_->device.offscreen() || fullScreen == impl_->fullScreen) {
        impl_->fullScreen = fullScreen;
        return;
    }
    if (SDL_SetWindowFullscreen(impl_->device.window(), fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        LogWarning(Str("Full screen cannot be changed: ", SDL_GetError()));
        // Screen goes back to the real state; otherwise Render() would see the two differ and try
        // the switch again every frame.
        Screen::SetFullScreen(impl_->fullScreen);
        return;
    }
    impl_->fullScreen = fullScreen;
    // Makes the next Render() read the new drawable size, without relying on a window event.
    impl_->resized = true;
}

void RenderModule::OnSceneUnloading(Scene&) {}

namespace {

void LoadCameraConstants(const Camera& cam, int imageW, int imageH) {
    FrameConstants& c = CurrentConstants();
    c.view = cam.worldToCameraMatrix();
    c.proj = cam.projectionMatrix();
    c.viewProj = c.proj * c.view;
    c.cameraPos = Vec4(cam.transform().position(), 1);
    // Size and its reciprocal: 800 x 400 gives (800, 400, 0.00125, 0.0025). With a scaled camera
    // this is the image's size, not the viewport's.
    c.targetSize = Vec4(float(imageW), float(imageH), 1.0f / float(imageW), 1.0f / float(imageH));
    const float t = Time::GameTime();
    // At 10 seconds of game time this is (0.5, 10, 20, 30).
    c.time = Vec4(t / 20, t, t * 2, t * 3);
    const RenderSettings& rs = RenderSettings::Active();
    c.fogColor = rs.fogColor.vec();
    // x is 0 when fog is off, otherwise the fog mode as a number.
    c.fogParams = Vec4(rs.fog ? float(int(rs.fogMode)) : 0.0f, rs.fogDensity, rs.fogStartDistance, rs.fogEndDistance);
    c.ambient = rs.ambientLight.vec();
    // The constants are shared by all cameras, so lights are reset first. A w of 0 means no
    // directional light was found; the loop sets it to 1 with the direction.
    c.lightDir = Vec4(0, 0, 1, 0);
    c.lightColor = Vec4(0);
    for (auto& p : c.pointPos) p = Vec4(0);
    for (auto& p : c.pointColor) p = Vec4(0);
    int points = 0;
    bool directional = false;
    // The first directional light in the list wins and later ones are ignored, as are point lights
    // after the fourth.
    for (Light* l : Light::allLights()) {
        Color col = l->color * l->intensity;
        if (l->type == LightType::Directional && !directional) {
            directional = true;
            c.lightDir = Vec4(l->transform().forward(), 1);
            c.lightColor = col.vec();
        } else if (l->type == LightType::Point && points < 4) {
            // The range travels in w and is kept at 0.001 or more, so a shader dividing by it does
            // not meet zero.
            c.pointPos[points] = Vec4(l->transform().position(), std::max(l->range, 1e-3f));
            c.pointColor[points] = col.vec();
            ++points;
        }
    }
    // Comes last, so programs reload their built-ins for this camera even if they were used for
    // the one before.
    TouchConstants();
}

void Clear(const Camera& cam) {
    GLbitfield bits = 0;
    switch (cam.clearFlags) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor: bits = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT; break;
        case CameraClearFlags::Depth: bits = GL_DEPTH_BUFFER_BIT; break;
        case CameraClearFlags::Nothing: break;
    }
    // With Nothing the camera draws over what its target already holds.
    if (!bits) return;
    gpu::SetDepth(true, CompareFunction::LessEqual, true);  // depth writes must be on for the clear
    const Color& bg = cam.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, bg.a);
    glClear(bits);
}

}  // namespace

void RenderModule::Render(const FrameTime&) {
    // The GI flag counts the frames the active scene has drawn.
    Scene& active = SceneManager::GetActiveScene();
    if (active.handle() != sceneHandle_) {
        sceneHandle_ = active.handle();
        sceneFrames_ = 0;
    }
    // Frames are counted even when nothing can be drawn.
    if (!impl_->open) {
        ++sceneFrames_;
        return;
    }
    Impl& impl = *impl_;
    // A key toggle takes precedence; otherwise a change made through Screen is carried out here.
    if (impl.toggleFullScreen.exchange(false)) SetFullScreen(!impl.fullScreen);
    else if (Screen::fullScreen() != impl.fullScreen) SetFullScreen(Screen::fullScreen());
    // The flag is taken even when offscreen. A size of zero, as a minimised window may report, is
    // skipped and the old target kept.
    if (impl.resized.exchange(false) && !impl.device.offscreen()) {
        int w = 0, h = 0;
        impl.device.DrawableSize(w, h);
        if (w > 0 && h > 0) {
            Screen::SetSize(w, h);
            impl.screen->Resize(w, h);
        }
    }
    // Catches sizes set through Screen without a window event.
    if (impl.screen->width() != Screen::width() || impl.screen->height() != Screen::height())
        impl.screen->Resize(Screen::width(), Screen::height());
    ui::SetScreenSize(Vec2(float(Screen::width()), float(Screen::height())));

    gpu::Stats() = RenderStats{};
    render_lists::AdvanceFrame();
    gpu::ResetState();

    RenderTexture& screen = *impl.screen;
    gpu::BindFramebuffer(screen.NativeFramebuffer());
    gpu::SetViewport(0, 0, screen.width(), screen.height());
    gpu::SetDepth(true, CompareFunction::LessEqual, true);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    auto& cams = impl.cameras;
    cams = Camera::allCameras();
    // By depth, keeping the enabling order of equal depths: an insertion sort (a few cameras), which
    // unlike std::stable_sort asks the heap for nothing.
    for (size_t i = 1; i < cams.size(); ++i)
        for (size_t j = i; j > 0 && cams[j]->depth < cams[j - 1]->depth; --j) std::swap(cams[j], cams[j - 1]);
    for (size_t ci = 0; ci < cams.size(); ++ci) {
        Camera* cam = cams[ci];
        // Handlers may destroy or disable the camera, so it is tested again through the reference
        // before being used.
        Ref<Camera> alive(cam);
        Camera::onPreRender().Invoke(*cam);
        if (!alive || !cam->isActiveAndEnabled()) continue;
        std::shared_ptr<RenderTexture> target = cam->targetTexture ? cam->targetTexture : impl.screen;
        const Vec4 pr = cam->pixelRect();
        const int iw = cam->scaledPixelWidth(), ih = cam->scaledPixelHeight();
        // The camera needs an image of its own when effects will read it or when its resolution
        // differs from its viewport. A 1920 x 1080 viewport with a 960 x 540 scaled size is drawn
        // small and stretched at the end.
        const bool own = cam->hasEffectChain() || iw != int(pr.z) || ih != int(pr.w);
        std::shared_ptr<RenderTexture> image;
        if (own) {
            image = Pool().Get(iw, ih, 24, TextureFormat::RGBA32, FilterMode::Bilinear);
            gpu::BindFramebuffer(image->NativeFramebuffer());
            gpu::SetViewport(0, 0, iw, ih);
            gpu::SetScissor(false);
        } else {
            gpu::BindFramebuffer(target->NativeFramebuffer());
            gpu::SetViewport(int(pr.x), int(pr.y), int(pr.z), int(pr.w));
            // glClear ignores the viewport, so the scissor keeps the camera's clear inside its own
            // rectangle.
            gpu::SetScissor(true, int(pr.x), int(pr.y), int(pr.z), int(pr.w));
        }
        LoadCameraConstants(*cam, iw, ih);
        Clear(*cam);
        draw::DrawRenderers(*cam);
        ui_draw::DrawCameraCanvases(*cam, own ? Vec4(0, 0, float(iw), float(ih)) : pr);
        gpu::SetScissor(false);
        // Drawn straight into the target, so there is nothing to process or copy.
        if (!own) continue;

        for (auto& cb : cam->GetCommandBuffers(CameraEvent::BeforeImageEffects)) ExecuteCommandBuffer(*cb, image);
        // Each enabled effect reads the last result and writes a fresh image. With two effects,
        // the camera image goes to a second one and returns to the pool, then the second is the
        // source for the next. Components run in their order on the object.
        for (auto& comp : cam->gameObject().components()) {
            auto* effect = dynamic_cast<ImageEffect*>(comp.get());
            if (!effect || !comp->enabled()) continue;
            auto next = Pool().Get(iw, ih, 24, TextureFormat::RGBA32, FilterMode::Bilinear);
            // Graphics::Blit() without a destination draws here, so an effect need not name its
            // target.
            impl.currentImage = next;
            effect->OnRenderImage(*image, *next);
            Pool().Release(image);
            image = next;
        }
        impl.currentImage = image;
        for (auto& cb : cam->GetCommandBuffers(CameraEvent::AfterImageEffects)) ExecuteCommandBuffer(*cb, image);
        // From here on a Graphics::Blit() without a destination does nothing until the next effect
        // sets an image.
        impl.currentImage.reset();
        // The image goes into the camera's viewport on its target.
        const uint32_t readFbo = image->NativeFramebuffer(), drawFbo = target->NativeFramebuffer();
        glBindFramebuffer(GL_READ_FRAMEBUFFER, readFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFbo);
        // Only colour is copied. Equal sizes use nearest filtering for an exact copy; others are
        // smoothed.
        glBlitFramebuffer(0, 0, iw, ih, int(pr.x), int(pr.y), int(pr.x + pr.z), int(pr.y + pr.w), GL_COLOR_BUFFER_BIT,
                          (iw == int(pr.z) && ih == int(pr.w)) ? GL_NEAREST : GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // The raw framebuffer calls above go around the gpu helpers, so their state is reset
        // before they are used again.
        gpu::ResetState();
        Pool().Release(image);
    }

    // Screen overlays: the interface, then the fades of the loaded scenes over everything.
    ui_draw::DrawCanvases(screen);
    for (CameraFade* f : CameraFade::allFades())
        if (f->color().a > 0) blit::FillColor(screen, f->color(), 0, 0, screen.width(), screen.height());

    Pool().EndFrame();
    // Taken after the overlays so that they are counted too; the global copy serves
    // Graphics::stats(), which has no module to ask.
    impl.lastStats = gpu::Stats();
    g_lastStats = impl.lastStats;
    ++sceneFrames_;
}

void RenderModule::EndFrame(const FrameTime&) {
    if (!impl_->open) return;
    Impl& impl = *impl_;
    // Presses between two frames set the same flag and give one screenshot.
    if (impl.screenshotKey.exchange(false)) {
        std::string dir = options_.screenshotDir;
        if (dir.empty()) {
            const std::string& data = Engine::Current().config().dataDir;
            dir = data.empty() ? std::string("screenshots") : data + "/screenshots";
        }
        std::time_t now = std::time(nullptr);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
        std::string path = Str(dir, "/screenshot-", stamp, ".png");
        // A second shot within the same second gets "-2", the next "-3", so no earlier file is
        // overwritten.
        for (int k = 2; std::filesystem::exists(path); ++k) path = Str(dir, "/screenshot-", stamp, "-", k, ".png");
        impl.pendingShots.push_back(path);
    }
    for (const std::string& p : impl.pendingShots)
        if (SaveScreenshot(p)) Log(Str("Screenshot written to ", p));
    // Failed paths are dropped as well; SaveScreenshot() has logged the reason.
    impl.pendingShots.clear();
    if (impl.everySeconds > 0) {
        const double now = Engine::Current().clock().realTime;
        // One shot is taken however late the frame is, and missed times are skipped: with an
        // interval of 1, a shot due at 5 and the clock at 7.3, the next is due at 8.
        if (now >= impl.nextShot) {
            char name[32];
            std::snprintf(name, sizeof name, "shot-%04d.png", ++impl.everyCount);
            SaveScreenshot(impl.everyDir + "/" + name);
            while (impl.nextShot <= now) impl.nextShot += impl.everySeconds;
        }
    }
    Present();
}

void RenderModule::Present() {
    // An offscreen device has no window to show the picture in.
    if (!impl_->open || impl_->device.offscreen()) return;
    int w = 0, h = 0;
    impl_->device.DrawableSize(w, h);
    RenderTexture& screen = *impl_->screen;
    const uint32_t readFbo = screen.NativeFramebuffer();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, screen.width(), screen.height(), 0, 0, w, h, GL_COLOR_BUFFER_BIT,
                      (w == screen.width() && h == screen.height()) ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    gpu::ResetState();
    impl_->device.Swap();
}

// Only queued here; EndFrame() writes it once the frame has been drawn.
void RenderModule::RequestScreenshot(const std::string& path) { impl_->pendingShots.push_back(path); }

void RenderModule::ScreenshotEvery(double seconds, const std::string& dir) {
    // Zero or a negative interval turns the series off. Otherwise the first shot comes one
    // interval from now: 2 seconds set at 10 means 12.
    impl_->everySeconds = seconds > 0 ? seconds : 0;
    impl_->everyDir = dir;
    impl_->everyCount = 0;
    impl_->nextShot = (Engine::HasCurrent() ? Engine::Current().clock().realTime : 0.0) + impl_->everySeconds;
}

std::vector<uint8_t> RenderModule::ReadScreen(int& width, int& height) {
    width = height = 0;
    if (!impl_->open) return {};
    RenderTexture& s = *impl_->screen;
    std::vector<uint8_t> up = s.ReadPixels();
    width = s.width(), height = s.height();
    std::vector<uint8_t> down(up.size());
    const size_t row = size_t(width) * 4;
    // GL hands rows out bottom first, so they are reversed to start at the top: with three rows,
    // row 0 is taken from row 2.
    for (int y = 0; y < height; ++y) std::memcpy(&down[size_t(y) * row], &up[size_t(height - 1 - y) * row], row);
    return down;
}

bool RenderModule::SaveScreenshot(const std::string& path) {
    if (!impl_->open) {
        LogError(Str("Screenshot \"", path, "\" not written: nothing is drawn without a render device"));
        return false;
    }
    RenderTexture& s = *impl_->screen;
    std::vector<uint8_t> px = s.ReadPixels();
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;  // the picture as seen: opaque
    std::string error;
    if (!image_io::WritePng(path, s.width(), s.height(), px.data(), error)) {
        LogError(Str("Screenshot \"", path, "\" not written: ", error));
        return false;
    }
    return true;
}

// --- Graphics ---

void Graphics::Blit(Texture& source, RenderTexture* destination, Material* material, int pass) {
    RenderModule* m = RenderModule::Current();
    if (!m || !m->hasDevice()) return;
    RenderTexture* dst = destination;
    // No destination means the image of the effect now running; outside the effect chain there is
    // none and the blit is dropped.
    if (!dst) dst = m->impl_->currentImage.get();
    if (!dst) return;
    blit::Draw(source, *dst, material, pass);
}

const RenderStats& Graphics::stats() { return g_lastStats; }
void Graphics::ExecuteCommandBuffer(const CommandBuffer& buffer, const std::shared_ptr<RenderTexture>& cameraImage) {
    if (!gpu::HasDevice()) return;
    engine::ExecuteCommandBuffer(buffer, cameraImage);
}

void Graphics::Finish() {
    // Blocks until the GPU has completed all earlier commands, which is useful for timing but
    // costly within a frame.
    if (gpu::HasDevice()) glFinish();
}

void Graphics::SetCopyElision(bool enabled) { CurrentChainOptions().elideCopies = enabled; }
bool Graphics::copyElision() { return CurrentChainOptions().elideCopies; }

}  // namespace engine
