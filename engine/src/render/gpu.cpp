// The GL device (SDL window or offscreen surface with a GL 3.3 core or GLES 3.0 context) and the state cache.
#include "src/render/gpu.h"

#include <SDL2/SDL.h>

#include <vector>

#include "engine/core/log.h"
#include "src/render/gl.h"

namespace engine::gpu {
namespace {

// Opens and closes the window and GL context, and filters GL state changes through a cache so that
// repeated settings cost no GL call. Device::Open makes a context current, gives it a generation
// number and calls ResetState, which brings GL and g_state to the same known values. From then on
// the setters compare against g_state, so state changed by direct GL calls must be put back or
// followed by ResetState. The Delete functions compare generations, because a GL name means
// nothing in another context; generation 0 means no device. All of this is global to the process
// and describes one current context.
uint32_t g_generation = 0;
// Counts up for each new context, so names from a destroyed context do not match a later one.
uint32_t g_nextGeneration = 1;
bool g_gles = false;

// The defaults must agree with what ResetState sends to GL, or the setters would skip calls that
// are needed.
struct State {
    BlendMode blend = BlendMode::Off;
    bool depthTest = false;
    CompareFunction depthFunc = CompareFunction::Less;
    bool depthWrite = true;
    CullMode cull = CullMode::Off;
    bool scissor = false;
    int sx = 0, sy = 0, sw = 0, sh = 0;
    uint32_t fbo = 0;
    // ResetState sends no viewport; the empty rectangle here makes the first SetViewport with a
    // real size reach GL.
    int vx = 0, vy = 0, vw = 0, vh = 0;
    uint32_t program = 0;
    uint32_t vao = 0;
    uint32_t textures[16] = {};
    int activeUnit = 0;
    bool valid = false;
};
State g_state;
RenderStats g_stats;
uint32_t g_emptyVao = 0;
// The context g_emptyVao was made in; a parked surface can bring an older generation back, so the
// name alone is not enough.
uint32_t g_emptyVaoGen = 0;

// Offscreen surfaces are kept for the next device of the same kind instead of being destroyed: tests
// make one device after another, and tearing a context down leaves memory of the system's libraries
// unreachable once they are unloaded. A kept context keeps its generation, so its GL objects stay valid.
struct Parked {
    SDL_Window* window;
    void* context;
    uint32_t generation;
    bool gles;
};
std::vector<Parked>& ParkedSurfaces() {
    static std::vector<Parked> parked;
    return parked;
}

GLenum GlCompare(CompareFunction f) {
    switch (f) {
        case CompareFunction::Never: return GL_NEVER;
        case CompareFunction::Less: return GL_LESS;
        case CompareFunction::Equal: return GL_EQUAL;
        case CompareFunction::LessEqual: return GL_LEQUAL;
        case CompareFunction::Greater: return GL_GREATER;
        case CompareFunction::NotEqual: return GL_NOTEQUAL;
        case CompareFunction::GreaterEqual: return GL_GEQUAL;
        case CompareFunction::Always: return GL_ALWAYS;
    }
    return GL_LEQUAL;
}

}  // namespace

uint32_t Generation() { return g_generation; }
bool HasDevice() { return g_generation != 0; }
bool IsGles() { return g_gles; }

bool Device::Open(const DeviceConfig& config, std::string& error) {
    // Closing first parks an offscreen surface, so reopening with the same GL kind can take that
    // very context up again below.
    Close();
    if (config.offscreen) {
        // The offscreen driver draws through EGL without a display; it must be chosen before video starts.
        if (SDL_WasInit(SDL_INIT_VIDEO)) {
            // The driver hint has no effect on video that already runs, so another driver is an
            // error here.
            const char* current = SDL_GetCurrentVideoDriver();
            if (!current || std::string(current) != "offscreen") {
                error = Str("offscreen drawing asked for, but SDL video already runs on \"", current ? current : "?", "\"");
                return false;
            }
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = Str("SDL video cannot start: ", SDL_GetError());
        return false;
    }
    // SDL counts its subsystem starts; this flag records that Close owes one SDL_QuitSubSystem.
    videoInit_ = true;
    offscreen_ = config.offscreen;
    gles_ = config.gles;

    if (config.offscreen) {
        auto& parked = ParkedSurfaces();
        for (size_t i = 0; i < parked.size(); ++i) {
            // Only the GL kind has to match: the size is set again below, and an offscreen surface
            // already has its swap interval at 0.
            if (parked[i].gles != config.gles) continue;
            window_ = parked[i].window;
            context_ = parked[i].context;
            g_generation = parked[i].generation;
            parked.erase(parked.begin() + long(i));
            // Must come before ResetState, whose GL calls act on the current context.
            SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
            SDL_SetWindowSize(window_, config.width, config.height);
            g_gles = config.gles;
            g_state = State{};
            ResetState();
            return true;
        }
    }

    // SDL keeps these attributes globally and reads them while making the window and the context,
    // so they are cleared and set before both.
    SDL_GL_ResetAttributes();
    if (config.gles) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // every camera draws into targets of the engine's own

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!config.offscreen) flags |= SDL_WINDOW_RESIZABLE;
    if (config.fullScreen && !config.offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (config.offscreen) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               config.width, config.height, flags);
    if (!window_) {
        // The message is taken before Close, whose SDL calls could replace the error text. With
        // context_ still null, Close destroys what was made instead of parking it.
        error = Str("window cannot be made: ", SDL_GetError());
        Close();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = Str(config.gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core", " context cannot be made: ", SDL_GetError());
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // The swap interval belongs to the current context, so it is set only after
    // SDL_GL_MakeCurrent.
    if (!config.offscreen) SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);
    else SDL_GL_SetSwapInterval(0);

    g_generation = g_nextGeneration++;
    g_gles = config.gles;
    g_state = State{};
    // The old name came from another context; zero makes EmptyVertexArray generate one in this
    // context.
    g_emptyVao = 0;
    ResetState();
    return true;
}

// Parks a complete offscreen surface and destroys anything else, context before window before
// video. Either way the generation drops to 0, after which the Delete functions only clear the
// names they are given. A second call finds nothing to do.
void Device::Close() {
    if (offscreen_ && context_ && window_) {
        ParkedSurfaces().push_back({window_, context_, g_generation, gles_});
        context_ = nullptr;
        window_ = nullptr;
        g_generation = 0;
        videoInit_ = false;  // video stays up for the kept surface
        return;
    }
    if (context_) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
        context_ = nullptr;
        g_generation = 0;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (videoInit_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoInit_ = false;
    }
}

// Gives pixels, which can exceed the window's size on high-density displays, or 0 by 0 without a
// window.
void Device::DrawableSize(int& w, int& h) const {
    w = h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
}

void Device::Swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

std::string Device::Description() const {
    if (!context_) return "no device";
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return Str(version ? version : "?", " / ", renderer ? renderer : "?", offscreen_ ? " (offscreen)" : "");
}

// Needs a current context. Call it after code that changed GL state directly, since the setters
// trust the cache.
void ResetState() {
    g_state = State{};
    g_state.valid = true;
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CW);  // clockwise triangles face the viewer (left-handed convention)
    glCullFace(GL_BACK);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glUseProgram(0);
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE0);
    // Rows are tightly packed: an Alpha8 row 5 pixels wide takes 5 bytes, where GL's default
    // alignment of 4 would step 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
}

void SetBlend(BlendMode mode) {
    if (g_state.blend == mode) return;
    if (mode == BlendMode::Off) {
        glDisable(GL_BLEND);
    } else {
        if (g_state.blend == BlendMode::Off) glEnable(GL_BLEND);
        switch (mode) {
            // Alpha has its own source factor of one so that coverage builds up: 0.5 over 0.5
            // gives 0.5 + 0.5 * 0.5 = 0.75, where GL_SRC_ALPHA would give 0.5.
            case BlendMode::Alpha: glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
            // The zero and one factors leave the target's alpha as it was; Multiply does the same.
            case BlendMode::Additive: glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE); break;
            case BlendMode::Premultiplied: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
            case BlendMode::Multiply: glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE); break;
            case BlendMode::Off: break;
        }
    }
    g_state.blend = mode;
}

void SetDepth(bool test, CompareFunction func, bool write) {
    if (g_state.depthTest != test) {
        if (test) glEnable(GL_DEPTH_TEST);
        else glDisable(GL_DEPTH_TEST);
        g_state.depthTest = test;
    }
    // While the test is off a new function is neither sent nor cached, so the cache still holds
    // what GL has and the next call with the test on sends the difference.
    if (test && g_state.depthFunc != func) {
        glDepthFunc(GlCompare(func));
        g_state.depthFunc = func;
    }
    // GL writes no depth while the test is off, whatever the mask; a pass that only writes depth
    // needs the test on with CompareFunction::Always.
    if (g_state.depthWrite != write) {
        glDepthMask(write ? GL_TRUE : GL_FALSE);
        g_state.depthWrite = write;
    }
}

void SetCull(CullMode mode) {
    if (g_state.cull == mode) return;
    if (mode == CullMode::Off) {
        glDisable(GL_CULL_FACE);
    } else {
        // Blending and culling are enabled only when coming from Off; between two active modes
        // just the factors or the face change.
        if (g_state.cull == CullMode::Off) glEnable(GL_CULL_FACE);
        glCullFace(mode == CullMode::Back ? GL_BACK : GL_FRONT);
    }
    g_state.cull = mode;
}

void SetScissor(bool enabled, int x, int y, int w, int h) {
    if (enabled != g_state.scissor) {
        if (enabled) glEnable(GL_SCISSOR_TEST);
        else glDisable(GL_SCISSOR_TEST);
        g_state.scissor = enabled;
    }
    // The rectangle is compared only while the scissor is on; while off, the cache keeps the last
    // one sent.
    if (enabled && (x != g_state.sx || y != g_state.sy || w != g_state.sw || h != g_state.sh)) {
        glScissor(x, y, w, h);
        g_state.sx = x, g_state.sy = y, g_state.sw = w, g_state.sh = h;
    }
}

void BindFramebuffer(uint32_t fbo) {
    if (g_state.fbo == fbo) return;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    g_state.fbo = fbo;
    // Counts real switches only, as a repeated bind has returned above.
    ++g_stats.renderTargetSwitches;
}

// The viewport belongs to the context and not to the framebuffer, so it stays in force across
// BindFramebuffer and must be set for targets of another size.
void SetViewport(int x, int y, int w, int h) {
    if (x == g_state.vx && y == g_state.vy && w == g_state.vw && h == g_state.vh) return;
    glViewport(x, y, w, h);
    g_state.vx = x, g_state.vy = y, g_state.vw = w, g_state.vh = h;
}

void UseProgram(uint32_t program) {
    if (g_state.program == program) return;
    glUseProgram(program);
    g_state.program = program;
}

void BindVertexArray(uint32_t vao) {
    if (g_state.vao == vao) return;
    glBindVertexArray(vao);
    g_state.vao = vao;
}

void BindTexture(int unit, uint32_t texture) {
    if (unit < 0 || unit >= 16) return;
    // On this return the active unit may be a different one, so callers cannot count on `unit`
    // being active for direct GL texture calls.
    if (g_state.textures[unit] == texture) return;
    if (g_state.activeUnit != unit) {
        glActiveTexture(GLenum(GL_TEXTURE0 + unit));
        g_state.activeUnit = unit;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    g_state.textures[unit] = texture;
}

// A core profile draws nothing without a vertex array bound, even when the shader reads no
// attributes. This returns the name without binding it.
uint32_t EmptyVertexArray() {
    if (g_emptyVaoGen != g_generation || !g_emptyVao) {
        glGenVertexArrays(1, &g_emptyVao);
        g_emptyVaoGen = g_generation;
    }
    return g_emptyVao;
}

RenderStats& Stats() { return g_stats; }

// GL objects are dropped only while the device they came from lives; the texture unit cache forgets them.
void DeleteTexture(uint32_t& name, uint32_t generation) {
    if (name && generation == g_generation && g_generation) {
        // GL may hand a deleted name out again; a stale entry would make BindTexture skip binding
        // the new texture.
        for (auto& t : g_state.textures)
            if (t == name) t = 0;
        glDeleteTextures(1, &name);
    }
    // Cleared even when nothing was deleted, so a second call does nothing.
    name = 0;
}
void DeleteBuffer(uint32_t& name, uint32_t generation) {
    if (name && generation == g_generation && g_generation) glDeleteBuffers(1, &name);
    name = 0;
}
void DeleteVertexArray(uint32_t& name, uint32_t generation) {
    if (name && generation == g_generation && g_generation) {
        // Unbinding through the cache keeps g_state in step with GL, which drops the binding of a
        // deleted object by itself.
        if (g_state.vao == name) BindVertexArray(0);
        glDeleteVertexArrays(1, &name);
    }
    name = 0;
}
void DeleteFramebuffer(uint32_t& name, uint32_t generation) {
    if (name && generation == g_generation && g_generation) {
        if (g_state.fbo == name) BindFramebuffer(0);
        glDeleteFramebuffers(1, &name);
    }
    name = 0;
}
void DeleteRenderbuffer(uint32_t& name, uint32_t generation) {
    if (name && generation == g_generation && g_generation) glDeleteRenderbuffers(1, &name);
    name = 0;
}
void DeleteProgram(uint32_t& name, uint32_t generation) {
    if (name && generation == g_generation && g_generation) {
        // GL puts off deleting a program that is in use, so it is released first.
        if (g_state.program == name) UseProgram(0);
        glDeleteProgram(name);
    }
    name = 0;
}

}  // namespace engine::gpu
