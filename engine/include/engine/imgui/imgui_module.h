// The immediate-mode interface (Dear ImGui): passes that game code adds build it each frame, after the
// scene and the canvases have been drawn; it is drawn over them by our renderer, and fed by the input
// module (keys, mouse, the first finger when there is no mouse, a gamepad for navigation), so scripted
// input and replays drive it like a person does.
//
//   int pass = engine::ImGuiModule::Current()->Add([this] {
//       if (ImGui::Button("Resume")) Resume();
//   });
//   ...
//   engine::ImGuiModule::Current()->Remove(pass);   // in OnDisable
//
// Inside a pass call any ImGui function (include <imgui.h>). Coordinates are screen pixels from the top
// left, as ImGui counts them. Passes run in the order added, in the render step of the frame; headless
// runs without a render device run them too (nothing is drawn).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/engine.h"

struct ImGuiContext;

namespace engine {

class ImGuiModule final : public Module {
public:
    ImGuiModule();
    ~ImGuiModule() override;

    // The engine's module; null when it has none.
    static ImGuiModule* Current();

    // Adds a pass run once a frame; returns its token. Passes may add and remove passes (a pass added
    // during the frame first runs in the next one).
    int Add(std::function<void()> pass);
    void Remove(int token);

    void Render(const FrameTime& frame) override;

    ImGuiContext* context() const { return context_; }
    // The pixel height the default font is made at (scale windows with ImGui::SetWindowFontScale).
    float fontPixelSize() const { return fontPixels_; }
    // Whether the last frame's interface wanted the pointer or the keyboard (the game may ignore them then).
    bool wantsMouse() const { return wantsMouse_; }
    bool wantsKeyboard() const { return wantsKeyboard_; }
    // The last frame's drawing: triangles and draw commands (0 when nothing was shown).
    int lastTriangles() const { return lastTriangles_; }
    int lastCommands() const { return lastCommands_; }

private:
    struct Pass {
        int token;
        std::function<void()> fn;
    };
    void Feed(const FrameTime& frame);
    ImGuiContext* context_ = nullptr;
    std::vector<std::unique_ptr<Pass>> passes_;   // stable while a pass adds another
    int nextToken_ = 1;
    float fontPixels_ = 13;
    bool wantsMouse_ = false, wantsKeyboard_ = false;
    int lastTriangles_ = 0, lastCommands_ = 0;
    std::unique_ptr<class ImGuiRenderer> renderer_;
};

}  // namespace engine
