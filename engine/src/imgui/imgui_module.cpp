// The immediate-mode interface: ImGui's context, its input from the input module, the passes, drawing.
#include "engine/imgui/imgui_module.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/input/input_module.h"
#include "engine/render/render_module.h"
#include "src/imgui/imgui_renderer.h"

namespace engine {
namespace {

// Runs one ImGui context per module object, from font loading to drawing. Callers register passes
// as callbacks; Render then drives a whole frame by feeding the input, running the passes,
// building the draw data and handing it to the renderer. ImGui's calls act on whichever context is
// current, so the constructor and Render switch to this module's own before using them, and put
// another owner's context back afterwards. The capture flags and draw counts are copied out at the
// end of Render, so between frames they describe the last one rendered.
constexpr float kFontPixels = 48;

void MapKeys(ImGuiIO& io) {
    const std::pair<ImGuiKey_, Key> keys[] = {
        {ImGuiKey_Tab, Key::Tab},           {ImGuiKey_LeftArrow, Key::LeftArrow}, {ImGuiKey_RightArrow, Key::RightArrow},
        {ImGuiKey_UpArrow, Key::UpArrow},   {ImGuiKey_DownArrow, Key::DownArrow}, {ImGuiKey_PageUp, Key::PageUp},
        {ImGuiKey_PageDown, Key::PageDown}, {ImGuiKey_Home, Key::Home},           {ImGuiKey_End, Key::End},
        {ImGuiKey_Insert, Key::Insert},     {ImGuiKey_Delete, Key::Delete},       {ImGuiKey_Backspace, Key::Backspace},
        {ImGuiKey_Space, Key::Space},       {ImGuiKey_Enter, Key::Return},        {ImGuiKey_Escape, Key::Escape},
        {ImGuiKey_KeyPadEnter, Key::KeypadEnter}, {ImGuiKey_A, Key::A},           {ImGuiKey_C, Key::C},
        {ImGuiKey_V, Key::V},               {ImGuiKey_X, Key::X},                 {ImGuiKey_Y, Key::Y},
        {ImGuiKey_Z, Key::Z}};
    // KeyMap holds indices into KeysDown, and Feed fills KeysDown by our Key numbers. The two must
    // use the same numbering, or ImGui would read the wrong key for Tab, the arrows and the rest.
    for (auto& [imgui, ours] : keys) io.KeyMap[imgui] = int(ours);
}

}  // namespace

ImGuiModule::ImGuiModule() : renderer_(std::make_unique<ImGuiRenderer>()) {
    // Another context may be in use while this one is built. It is put back at the end; with none
    // before, the new one stays current.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing written beside the executable
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard | ImGuiConfigFlags_NavEnableGamepad;
    io.BackendPlatformName = "engine input";
    io.BackendRendererName = "engine renderer";
    MapKeys(io);
    // The interface's font at a size that scales down cleanly; ImGui's own when the system has none.
    const char* dejavu = GW_DEJAVU_DIR "/DejaVuSans.ttf";
    std::error_code ec;
    // The file is tested first because ImGui treats a font file it cannot open as a programming
    // error and may assert. The error_code overload keeps the test itself from throwing.
    if (std::filesystem::exists(dejavu, ec) && io.Fonts->AddFontFromFileTTF(dejavu, kFontPixels)) {
        fontPixels_ = kFontPixels;
    } else {
        io.Fonts->AddFontDefault();
        // ImGui's built-in font is 13 pixels high.
        fontPixels_ = 13;
    }
    // Needs the fonts added above and this context still current, since it reads them through
    // ImGui::GetIO.
    renderer_->BuildFontTexture();
    ImGui::SetCurrentContext(previous ? previous : context_);
}

ImGuiModule::~ImGuiModule() {
    // Only our own context is unset, so that no current pointer to it outlives it; another one
    // stays current.
    if (ImGui::GetCurrentContext() == context_) ImGui::SetCurrentContext(nullptr);
    ImGui::DestroyContext(context_);
}

ImGuiModule* ImGuiModule::Current() { return Engine::HasCurrent() ? Engine::Current().Get<ImGuiModule>() : nullptr; }

int ImGuiModule::Add(std::function<void()> pass) {
    const int token = nextToken_++;
    // Each pass has its own heap object, so a running pass can add more: the vector may move its
    // pointers, but not the function being executed.
    passes_.push_back(std::make_unique<Pass>(Pass{token, std::move(pass)}));
    return token;
}

// Only marks the pass, since erasing here could destroy a function that is still running and shift
// the indices Render loops over. A pass marked before its turn is already skipped in the same
// frame. An unknown token changes nothing.
void ImGuiModule::Remove(int token) {
    for (auto& p : passes_)
        if (p->token == token) p->token = 0;  // dropped after the frame's passes
}

void ImGuiModule::Feed(const FrameTime& frame) {
    ImGuiIO& io = ImGui::GetIO();
    const float w = float(std::max(Screen::width(), 1)), h = float(std::max(Screen::height(), 1));
    io.DisplaySize = ImVec2(w, h);
    io.DisplayFramebufferScale = ImVec2(1, 1);
    // ImGui demands a positive time step, so a frame with none counts as a sixtieth of a second.
    io.DeltaTime = frame.unscaledDeltaTime > 0 ? frame.unscaledDeltaTime : 1.0f / 60;
    // Everything is released before any device is read, so a missing input module or an unplugged
    // device cannot leave a button or key held.
    for (bool& down : io.MouseDown) down = false;
    io.MouseWheel = io.MouseWheelH = 0;
    // ImGui's value for "no mouse position".
    io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
    for (bool& down : io.KeysDown) down = false;
    for (float& v : io.NavInputs) v = 0;
    InputModule* input = Engine::Current().Get<InputModule>();
    if (!input) return;
    const DeviceState& d = input->devices();
    // Positions: ours count from the bottom, ImGui's from the top.
    if (d.mouse.present) {
        // With a height of 1080, a mouse at y = 1000 from the bottom becomes y = 80 from the top.
        io.MousePos = ImVec2(d.mouse.position.x, h - d.mouse.position.y);
        for (int b = 0; b < 3; ++b) io.MouseDown[b] = d.mouse.buttons.down(size_t(b));
        io.MouseWheel = d.mouse.wheel.y;
        io.MouseWheelH = d.mouse.wheel.x;
    } else if (!d.touches.empty()) {
        // Without a mouse, the first touch acts as the left button. On its last frame it keeps its
        // position with the button up, so the release lands on the widget under the finger.
        const Touch& t = d.touches.front();
        io.MousePos = ImVec2(t.position.x, h - t.position.y);
        io.MouseDown[0] = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    }
    const auto& keys = d.keyboard.keys;
    // Stops at the shorter of the two key ranges, and skips key 0, which keyboard maps cannot bind
    // either.
    for (int k = 1; k < kKeyCount && k < int(IM_ARRAYSIZE(io.KeysDown)); ++k) io.KeysDown[k] = keys.down(size_t(k));
    io.KeyCtrl = keys.down(size_t(Key::LeftControl)) || keys.down(size_t(Key::RightControl));
    io.KeyShift = keys.down(size_t(Key::LeftShift)) || keys.down(size_t(Key::RightShift));
    io.KeyAlt = keys.down(size_t(Key::LeftAlt)) || keys.down(size_t(Key::RightAlt));
    io.KeySuper = false;
    // The first gamepad navigates.
    if (d.gamepads.empty()) {
        io.BackendFlags &= ~ImGuiBackendFlags_HasGamepad;
        return;
    }
    io.BackendFlags |= ImGuiBackendFlags_HasGamepad;
    const GamepadState& g = d.gamepads.front();
    auto button = [&](ImGuiNavInput_ nav, GamepadButton b) { io.NavInputs[nav] = g.buttons.down(size_t(b)) ? 1.0f : 0.0f; };
    button(ImGuiNavInput_Activate, GamepadButton::South);
    button(ImGuiNavInput_Cancel, GamepadButton::East);
    button(ImGuiNavInput_Menu, GamepadButton::West);
    button(ImGuiNavInput_Input, GamepadButton::North);
    button(ImGuiNavInput_DpadLeft, GamepadButton::DPadLeft);
    button(ImGuiNavInput_DpadRight, GamepadButton::DPadRight);
    button(ImGuiNavInput_DpadUp, GamepadButton::DPadUp);
    button(ImGuiNavInput_DpadDown, GamepadButton::DPadDown);
    button(ImGuiNavInput_FocusPrev, GamepadButton::LeftShoulder);
    button(ImGuiNavInput_FocusNext, GamepadButton::RightShoulder);
    // A quarter of the travel is dead zone and the rest is stretched to 0..1: 0.25 gives 0, 0.625
    // gives 0.5 and 1 gives 1. Negative values clamp to 0, so passing x and -x splits one axis
    // into two directions.
    auto stick = [&](ImGuiNavInput_ nav, float v) { io.NavInputs[nav] = std::clamp((v - 0.25f) / 0.75f, 0.0f, 1.0f); };
    const float x = g.axes[size_t(GamepadAxis::LeftX)], y = g.axes[size_t(GamepadAxis::LeftY)];
    stick(ImGuiNavInput_LStickLeft, -x);
    stick(ImGuiNavInput_LStickRight, x);
    stick(ImGuiNavInput_LStickUp, y);
    stick(ImGuiNavInput_LStickDown, -y);
}

void ImGuiModule::Render(const FrameTime& frame) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    Feed(frame);
    ImGui::NewFrame();
    // The count is fixed before the loop, so passes added by a pass first run in the next frame.
    const size_t n = passes_.size();
    for (size_t i = 0; i < n; ++i) {
        Pass* p = passes_[i].get();
        if (p->token != 0) p->fn();
    }
    ImGui::Render();
    // No pass is running any more, so the marked ones can be destroyed.
    std::erase_if(passes_, [](const std::unique_ptr<Pass>& p) { return p->token == 0; });
    ImDrawData* data = ImGui::GetDrawData();
    const ImGuiIO& io = ImGui::GetIO();
    wantsMouse_ = io.WantCaptureMouse;
    wantsKeyboard_ = io.WantCaptureKeyboard;
    // Three indices make one triangle.
    lastTriangles_ = data ? data->TotalIdxCount / 3 : 0;
    lastCommands_ = 0;
    if (data)
        for (int i = 0; i < data->CmdListsCount; ++i) lastCommands_ += data->CmdLists[i]->CmdBuffer.Size;
    RenderModule* render = RenderModule::Current();
    // Without a device or a screen target only the drawing is left out; the passes have run and
    // the flags and counts are up to date.
    if (data && render && render->hasDevice() && render->screenTarget()) renderer_->Draw(*data, *render->screenTarget());
    ImGui::SetCurrentContext(previous && previous != context_ ? previous : context_);
}

}  // namespace engine
