// The debug overlay: wire shapes over the picture and a small panel of the frame's figures, toggled
// with F3 (or forced on by the application). The engine draws what it knows itself (trigger volumes,
// the navigation mesh, the agents' paths); the game adds its own drawings through sources:
//
//   int token = engine::DebugOverlay::Of(engine).AddSource([](engine::DebugDraw& d) {
//       d.Sphere(centre, radius, engine::Color(1, 0.8f, 0));
//       d.PanelLine("music: Level0");
//   });
//   ...
//   engine::DebugOverlay::Of(engine).RemoveSource(token);
//
// Sources run once a frame while the overlay is shown, in the render step before the immediate-mode
// interface draws; they must only read the scene. The shapes are projected with the main camera and
// drawn with Dear ImGui after the scene and the canvases.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/engine.h"

namespace engine {

// One frame's drawing of the overlay: world-space segments and labels, and lines of panel text. The
// buffers keep their capacity from frame to frame.
class DebugDraw {
public:
    struct Segment {
        Vec3 a, b;
        Color colour;
        float width;  // pixels
    };
    struct Label {
        Vec3 at;
        Color colour;
        std::array<char, 48> text;  // cut to fit
    };
    using PanelText = std::array<char, 96>;

    // Every shape takes a line width in pixels.
    void Line(const Vec3& a, const Vec3& b, const Color& c, float width = 1.5f);
    // A circle about centre in the plane square to normal.
    void Circle(const Vec3& centre, const Vec3& normal, float radius, const Color& c, float width = 1.5f, int segments = 32);
    // Three great circles (about the world's axes).
    void Sphere(const Vec3& centre, float radius, const Color& c, float width = 1.5f);
    // A box with the given half sizes, turned by rotation.
    void Box(const Vec3& centre, const Vec3& halfSize, const Quat& rotation, const Color& c, float width = 1.5f);
    // A flat fan: the sector of a circle about up, opening angleDegrees in all around forward, with its
    // two edges (a sight cone seen from above). 360 or more draws the whole circle.
    void Fan(const Vec3& apex, const Vec3& forward, const Vec3& up, float radius, float angleDegrees, const Color& c,
             float width = 1.5f);
    // A line with a small head at b.
    void Arrow(const Vec3& a, const Vec3& b, const Color& c, float width = 1.5f);
    void Text(const Vec3& at, std::string_view text, const Color& c);
    void PanelLine(std::string_view text);

    const std::vector<Segment>& segments() const { return segments_; }
    const std::vector<Label>& labels() const { return labels_; }
    const std::vector<PanelText>& panel() const { return panel_; }
    void Clear();

private:
    std::vector<Segment> segments_;
    std::vector<Label> labels_;
    std::vector<PanelText> panel_;
};

class DebugOverlay final : public Module {
public:
    DebugOverlay();
    ~DebugOverlay() override;

    // The module of the current engine (added on first use when InstallModules did not add it); the
    // pointer form is null without an engine.
    static DebugOverlay& Of(Engine& engine);
    static DebugOverlay* Current();

    bool visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    void Toggle() { visible_ = !visible_; }

    // Adds a source run each frame while the overlay is shown; returns its token.
    int AddSource(std::function<void(DebugDraw&)> source);
    void RemoveSource(int token);

    // Where the panel reads the program's heap allocations (a running count); none: the line says so.
    using AllocationCounter = uint64_t (*)();
    static void SetAllocationCounter(AllocationCounter counter);

    // The figures of the last whole frame.
    struct Figures {
        double frameMs = 0;    // the frame's measured duration
        double updateMs = 0;   // from the frame's input to its drawing
        double renderMs = 0;   // the drawing and the picture shown
        int liveObjects = 0;
        int liveParticles = 0;
        int64_t allocations = -1;  // -1 when no counter is set
    };
    const Figures& figures() const { return figures_; }
    // This frame's drawing (empty while hidden).
    const DebugDraw& drawing() const { return draw_; }

    // Projects a world segment with the view-projection matrix into a viewport (x, y, width, height in
    // pixels, y from the top), cut at the near plane. False when nothing of it is in front.
    static bool ProjectSegment(const Mat4& viewProjection, const Vec4& viewport, const Vec3& a, const Vec3& b, Vec2& outA,
                               Vec2& outB);

    void GatherInput(const FrameTime& frame) override;
    void Render(const FrameTime& frame) override;
    void EndFrame(const FrameTime& frame) override;

private:
    void DrawEngineShapes();
    void Show();
    struct Source {
        int token;
        std::function<void(DebugDraw&)> fn;
    };
    bool visible_ = false;
    std::vector<Source> sources_;
    int nextToken_ = 1;
    int imguiPass_ = 0;
    DebugDraw draw_;
    Figures figures_;
    std::vector<Vec3> navEdges_;
    using Clock = std::chrono::steady_clock;
    Clock::time_point frameStart_{}, renderStart_{};
    uint64_t allocationsAtStart_ = 0;
    double pendingUpdateMs_ = 0;
};

}  // namespace engine
