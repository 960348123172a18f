// The debug overlay: gathering the frame's shapes, projecting them and drawing them with ImGui.
//
// Design notes: the overlay reads the scene and never writes it. Everything is gathered in the render
// step (after the frame's updates and the agents' moves), into buffers that keep their capacity, and
// drawn by an ImGui pass the module adds to the immediate-mode module on first use. The timings are of
// the previous whole frame: input to drawing (updates) and drawing to the picture shown (render).
#include "engine/debug/debug_overlay.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/imgui/imgui_module.h"
#include "engine/input/input.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_module.h"
#include "engine/particles/particles_module.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {

// Shared by the whole process, not held per overlay. While it is null, allocations are reported as
// -1.
DebugOverlay::AllocationCounter g_allocationCounter = nullptr;

constexpr Color kTriggerColour(0.2f, 0.9f, 1.0f, 0.35f);
constexpr Color kNavColour(0.2f, 0.4f, 1.0f, 0.45f);
constexpr Color kPathColour(1.0f, 1.0f, 0.2f, 1.0f);

// Clamping keeps an overbright channel from spilling into its neighbour's bits, and the added half
// rounds to the nearest step: 0.5 becomes 128.
ImU32 ToImGui(const Color& c) {
    auto byte = [](float v) { return int(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

// Any unit vector square to n.
Vec3 Perpendicular(const Vec3& n) {
    // Switches helper axis when n is close to vertical, as the cross product with a nearly
    // parallel vector would be too short to normalise.
    const Vec3 other = std::fabs(n.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    return glm::normalize(glm::cross(n, other));
}

// Counts t itself and all its descendants, so a root with two childless children gives 3.
int CountObjects(const Transform& t) {
    int n = 1;
    for (size_t i = 0; i < t.childCount(); ++i) n += CountObjects(*t.GetChild(i));
    return n;
}

}  // namespace

// --- DebugDraw ---

void DebugDraw::Line(const Vec3& a, const Vec3& b, const Color& c, float width) { segments_.push_back({a, b, c, width}); }

// Walks a closed polygon in the plane spanned by u and v, with at least three sides. A zero normal
// falls back to the y axis.
void DebugDraw::Circle(const Vec3& centre, const Vec3& normal, float radius, const Color& c, float width, int segments) {
    const Vec3 n = glm::length(normal) > 0 ? glm::normalize(normal) : Vec3(0, 1, 0);
    const Vec3 u = Perpendicular(n), v = glm::cross(n, u);
    segments = std::max(segments, 3);
    Vec3 previous = centre + u * radius;
    for (int i = 1; i <= segments; ++i) {
        const float a = 2.0f * kPi * float(i) / float(segments);
        const Vec3 p = centre + (u * std::cos(a) + v * std::sin(a)) * radius;
        Line(previous, p, c, width);
        previous = p;
    }
}

void DebugDraw::Sphere(const Vec3& centre, float radius, const Color& c, float width) {
    Circle(centre, Vec3(1, 0, 0), radius, c, width);
    Circle(centre, Vec3(0, 1, 0), radius, c, width);
    Circle(centre, Vec3(0, 0, 1), radius, c, width);
}

// The low three bits of a corner's index choose the signs of x, y and z: corner 5 (binary 101) is
// at +x, -y, +z.
void DebugDraw::Box(const Vec3& centre, const Vec3& halfSize, const Quat& rotation, const Color& c, float width) {
    Vec3 corner[8];
    for (int i = 0; i < 8; ++i) {
        const Vec3 s((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
        corner[i] = centre + rotation * (s * halfSize);
    }
    // Joins each corner to those that differ by setting one clear bit, so the twelve edges are
    // drawn once each. Corner 5 links only to 7, and corner 7 starts none.
    for (int i = 0; i < 8; ++i)
        for (int bit : {1, 2, 4})
            if (!(i & bit)) Line(corner[i], corner[i | bit], c, width);
}

// The angle is the full opening, half to each side of forward. Forward is flattened into the plane
// square to up, so a sloping direction still gives a flat fan.
void DebugDraw::Fan(const Vec3& apex, const Vec3& forward, const Vec3& up, float radius, float angleDegrees, const Color& c,
                    float width) {
    const Vec3 n = glm::length(up) > 0 ? glm::normalize(up) : Vec3(0, 1, 0);
    Vec3 f = forward - n * glm::dot(forward, n);
    if (glm::length(f) < 1e-5f) f = Perpendicular(n);
    f = glm::normalize(f);
    // A full turn needs no straight sides, so only the rim is drawn.
    if (angleDegrees >= 360.0f) {
        Circle(apex, n, radius, c, width);
        return;
    }
    const float half = std::max(angleDegrees, 0.0f) * 0.5f * kDeg2Rad;
    // One rim segment per ten degrees, but at least two: 90 degrees gives 9 and 15 degrees gives
    // 2.
    const int steps = std::max(2, int(angleDegrees / 10.0f));
    auto at = [&](float a) { return apex + glm::angleAxis(a, n) * f * radius; };
    Vec3 previous = at(-half);
    Line(apex, previous, c, width);
    for (int i = 1; i <= steps; ++i) {
        const Vec3 p = at(-half + 2.0f * half * float(i) / float(steps));
        Line(previous, p, c, width);
        previous = p;
    }
    Line(apex, previous, c, width);
}

void DebugDraw::Arrow(const Vec3& a, const Vec3& b, const Color& c, float width) {
    Line(a, b, c, width);
    const Vec3 d = b - a;
    const float length = glm::length(d);
    // Without a length there is no direction to hang the two barbs on. They scale with the arrow,
    // reaching back 0.3 and out 0.15 of its length.
    if (length < 1e-5f) return;
    const Vec3 dir = d / length;
    const Vec3 side = Perpendicular(dir) * (0.15f * length);
    Line(b, b - dir * (0.3f * length) + side, c, width);
    Line(b, b - dir * (0.3f * length) - side, c, width);
}

// Copies the text into the label's fixed buffer, so the caller's string need not outlive the call.
// Longer text is cut to leave room for the terminator that AddText relies on.
void DebugDraw::Text(const Vec3& at, std::string_view text, const Color& c) {
    Label l{at, c, {}};
    const size_t n = std::min(text.size(), l.text.size() - 1);
    std::memcpy(l.text.data(), text.data(), n);
    l.text[n] = '\0';
    labels_.push_back(l);
}

// Cuts and terminates like Text, but the line goes into the panel and so shows even without a
// camera.
void DebugDraw::PanelLine(std::string_view text) {
    PanelText line{};
    const size_t n = std::min(text.size(), line.size() - 1);
    std::memcpy(line.data(), text.data(), n);
    line[n] = '\0';
    panel_.push_back(line);
}

void DebugDraw::Clear() {
    segments_.clear();
    labels_.clear();
    panel_.clear();
}

// --- DebugOverlay ---

DebugOverlay::DebugOverlay() = default;
DebugOverlay::~DebugOverlay() = default;

DebugOverlay& DebugOverlay::Of(Engine& engine) {
    if (DebugOverlay* o = engine.Get<DebugOverlay>()) return *o;
    return *engine.AddModule(std::make_unique<DebugOverlay>());
}

// Unlike Of, this never adds the module; it gives null when there is no engine or no overlay.
DebugOverlay* DebugOverlay::Current() { return Engine::HasCurrent() ? Engine::Current().Get<DebugOverlay>() : nullptr; }

// The returned token is what RemoveSource matches. The counter only moves up, so removing one
// source does not hand its token to the next.
int DebugOverlay::AddSource(std::function<void(DebugDraw&)> source) {
    sources_.push_back({nextToken_, std::move(source)});
    return nextToken_++;
}

void DebugOverlay::RemoveSource(int token) {
    std::erase_if(sources_, [token](const Source& s) { return s.token == token; });
}

void DebugOverlay::SetAllocationCounter(AllocationCounter counter) { g_allocationCounter = counter; }

// Projects a world segment to screen points. The viewport holds x, y, width and height. False
// means both ends lie behind the near limit, and the outputs are then left untouched.
bool DebugOverlay::ProjectSegment(const Mat4& viewProjection, const Vec4& viewport, const Vec3& a, const Vec3& b, Vec2& outA,
                                  Vec2& outB) {
    // Dividing by a w at or below zero would mirror or blow up points behind the camera, so the
    // cut comes before the divide. With w of -0.99 at a and 1.01 at b, the factor is 1.0 / 2.0,
    // and a moves halfway to b, where w is 0.01.
    constexpr float kNearW = 0.01f;
    Vec4 ca = viewProjection * Vec4(a, 1), cb = viewProjection * Vec4(b, 1);
    if (ca.w < kNearW && cb.w < kNearW) return false;
    // Cut the part behind the camera off where w reaches the near limit.
    if (ca.w < kNearW) ca = cb + (ca - cb) * ((cb.w - kNearW) / (cb.w - ca.w));
    else if (cb.w < kNearW) cb = ca + (cb - ca) * ((ca.w - kNearW) / (ca.w - cb.w));
    // Clip y points up but screen y runs down, hence the opposite sign: y = 1 lands on the
    // viewport's top edge.
    auto toScreen = [&](const Vec4& c) {
        const float x = c.x / c.w, y = c.y / c.w;
        return Vec2(viewport.x + (x * 0.5f + 0.5f) * viewport.z, viewport.y + (0.5f - y * 0.5f) * viewport.w);
    };
    outA = toScreen(ca);
    outB = toScreen(cb);
    return true;
}

// Closes the previous frame's measurement and opens the next. The first call has no start to
// measure from, so it only records one.
void DebugOverlay::GatherInput(const FrameTime&) {
    const Clock::time_point now = Clock::now();
    if (frameStart_ != Clock::time_point{}) figures_.frameMs = std::chrono::duration<double, std::milli>(now - frameStart_).count();
    frameStart_ = now;
    if (g_allocationCounter) {
        const uint64_t count = g_allocationCounter();
        // A zero start count is taken as no sample yet, which keeps the counter's whole total from
        // showing up as one frame's allocations.
        figures_.allocations = allocationsAtStart_ ? int64_t(count - allocationsAtStart_) : 0;
        allocationsAtStart_ = count;
    } else {
        figures_.allocations = -1;
    }
    if (Input::GetKeyDown(Key::F3)) Toggle();
}

// The timing and the clearing come before the visibility test, so a hidden overlay still measures
// frames and holds no old shapes.
void DebugOverlay::Render(const FrameTime&) {
    renderStart_ = Clock::now();
    pendingUpdateMs_ = std::chrono::duration<double, std::milli>(renderStart_ - frameStart_).count();
    draw_.Clear();
    if (!visible_) return;
    // Registers the pass once and retries on each visible frame while there is no ImGui module.
    // The callback looks the overlay up again instead of capturing this, so it does nothing if the
    // overlay is gone.
    if (!imguiPass_)
        if (ImGuiModule* gui = ImGuiModule::Current()) imguiPass_ = gui->Add([] {
            if (DebugOverlay* overlay = Current()) overlay->Show();
        });
    int objects = 0;
    for (int i = 0; i < SceneManager::sceneCount(); ++i)
        for (const GameObject* root : SceneManager::GetSceneAt(i).rootObjects()) objects += CountObjects(root->transform());
    for (const GameObject* root : SceneManager::PersistentScene().rootObjects()) objects += CountObjects(root->transform());
    figures_.liveObjects = objects;
    figures_.liveParticles = Engine::Current().Get<ParticlesModule>() ? Engine::Current().Get<ParticlesModule>()->liveParticles() : 0;
    DrawEngineShapes();
    // Sources run after the engine's own shapes, into the same buffers, and must add their shapes
    // again each frame because Render clears them.
    for (size_t i = 0; i < sources_.size(); ++i) sources_[i].fn(draw_);
}

// The update time waits in pendingUpdateMs_ until the render time is known, so the panel does not
// pair figures from two different frames.
void DebugOverlay::EndFrame(const FrameTime&) {
    figures_.updateMs = pendingUpdateMs_;
    if (renderStart_ != Clock::time_point{}) figures_.renderMs = std::chrono::duration<double, std::milli>(Clock::now() - renderStart_).count();
}

void DebugOverlay::DrawEngineShapes() {
    // Without a navigation module there is no mesh and no agent to draw (asking would add the module
    // in the middle of the frame).
    const bool navigation = Engine::Current().Get<NavModule>() != nullptr;
    navEdges_.clear();
    if (navigation) NavMesh::Outline(navEdges_);
    // The outline is a flat list in which each two points form one edge; the bound also stops
    // before an unpaired last point.
    for (size_t i = 0; i + 1 < navEdges_.size(); i += 2)
        draw_.Line(navEdges_[i] + Vec3(0, 0.05f, 0), navEdges_[i + 1] + Vec3(0, 0.05f, 0), kNavColour);
    ForEachComponent([this, navigation](Component& c) {
        if (!c.enabled()) return;
        if (auto* agent = dynamic_cast<NavMeshAgent*>(&c)) {
            if (!navigation) return;
            // Holds at most eight corners. On a longer path the lines stop at the last one
            // fetched, while the sphere still marks the real destination.
            std::array<Vec3, 8> corners;
            const int n = agent->PathCorners(corners);
            Vec3 from = agent->transform().position();
            for (int i = 0; i < n; ++i) {
                draw_.Line(from, corners[size_t(i)], kPathColour, 3.0f);
                from = corners[size_t(i)];
            }
            if (n > 0) draw_.Sphere(agent->destination(), 0.3f, kPathColour, 2.0f);
            return;
        }
        auto* collider = dynamic_cast<Collider*>(&c);
        if (!collider || !collider->isTrigger) return;
        const Transform& t = collider->transform();
        if (auto* box = dynamic_cast<BoxCollider*>(collider)) {
            // A mirrored scale is negative, and abs keeps the half size positive: size 2 under
            // scale -3 gives 3.
            draw_.Box(t.TransformPoint(box->center), box->size * 0.5f * glm::abs(t.lossyScale()), t.rotation(), kTriggerColour, 1.0f);
        } else if (auto* sphere = dynamic_cast<SphereCollider*>(collider)) {
            const Vec3 s = glm::abs(t.lossyScale());
            // A sphere has one radius, so the largest axis scale decides it: radius 0.5 under
            // scale (1, 2, -3) gives 1.5.
            draw_.Sphere(t.TransformPoint(sphere->center), sphere->radius * std::max({s.x, s.y, s.z}), kTriggerColour, 1.0f);
        } else {
            // Other collider shapes are shown by their bounds, drawn without rotation. Zero
            // extents mean there is nothing to outline.
            const Bounds b = collider->bounds();
            if (b.extents != Vec3(0)) draw_.Box(b.center, b.extents, Quat(1, 0, 0, 0), kTriggerColour);
        }
    });
}

// Runs inside the ImGui pass and draws what Render gathered. Visibility is tested again because
// the registered pass stays in place after the overlay is hidden.
void DebugOverlay::Show() {
    if (!visible_) return;
    ImGuiModule* gui = ImGuiModule::Current();
    // Brings the text to 15 pixels whatever size the font was built at: a 30-pixel font is scaled
    // by 0.5.
    const float fontScale = gui ? 15.0f / gui->fontPixelSize() : 1.0f;
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    // Without a main camera nothing can be projected, so shapes and labels are skipped but the
    // panel below still appears.
    if (Camera* camera = Camera::main()) {
        const ImVec2 display = ImGui::GetIO().DisplaySize;
        const Vec4 viewport(0, 0, display.x, display.y);
        const Mat4 vp = camera->viewProjectionMatrix();
        Vec2 a, b;
        for (const DebugDraw::Segment& s : draw_.segments())
            if (ProjectSegment(vp, viewport, s.a, s.b, a, b)) list->AddLine(ImVec2(a.x, a.y), ImVec2(b.x, b.y), ToImGui(s.colour), s.width);
        // A label is projected as a segment of no length, which reuses the behind-the-camera test
        // to hide it.
        for (const DebugDraw::Label& l : draw_.labels())
            if (ProjectSegment(vp, viewport, l.at, l.at, a, b))
                list->AddText(ImGui::GetFont(), 15.0f, ImVec2(a.x, a.y), ToImGui(l.colour), l.text.data());
    }
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.7f);
    ImGui::Begin("Debug", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoFocusOnAppearing |
                     ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoInputs);
    ImGui::SetWindowFontScale(fontScale);
    const Figures& f = figures_;
    ImGui::Text("frame %.2f ms  (updates %.2f, render %.2f)", f.frameMs, f.updateMs, f.renderMs);
    ImGui::Text("objects %d   particles %d", f.liveObjects, f.liveParticles);
    if (f.allocations >= 0) ImGui::Text("heap allocations last frame %lld", (long long)f.allocations);
    else ImGui::TextUnformatted("heap allocations: not counted in this build");
    // TextUnformatted prints a percent sign as it stands, where Text would read it as a format.
    for (const DebugDraw::PanelText& line : draw_.panel()) ImGui::TextUnformatted(line.data());
    ImGui::End();
}

}  // namespace engine
