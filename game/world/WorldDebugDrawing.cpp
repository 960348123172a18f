// The game's shapes and panel lines for the debug overlay.
#include "game/world/WorldDebugDrawing.h"

#include <cmath>
#include <cstdio>

#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"
#include "game/audio/AudioFadeSphere.h"
#include "game/audio/MusicLevel.h"
#include "game/audio/TwoAmbientSoundsManager.h"
#include "game/characters/LineOfSight.h"
#include "game/characters/SightCone.h"
#include "game/characters/Waypoint.h"
#include "game/world/DistanceSphere.h"

namespace game {

namespace {

// Draws the game's debug shapes and panel lines. Install hands Draw to the overlay; Draw writes
// the music line first, then visits the components and picks a drawing by dynamic type. Distance
// and ambient spheres share Shell and differ in colour, and ClipName supplies the clip text for
// the panel. Text is formatted into fixed stack buffers, so long names are cut short.
constexpr engine::Color kConeIdle(1.0f, 0.6f, 0.1f, 0.9f);
constexpr engine::Color kConeSeeing(1.0f, 0.15f, 0.15f, 1.0f);
constexpr engine::Color kSphereOuter(0.95f, 0.3f, 0.95f, 0.8f);
constexpr engine::Color kSphereInner(0.95f, 0.3f, 0.95f, 0.35f);
constexpr engine::Color kAmbientOuter(0.3f, 1.0f, 0.45f, 0.8f);
constexpr engine::Color kAmbientInner(0.3f, 1.0f, 0.45f, 0.35f);
constexpr engine::Color kWaypoint(1.0f, 1.0f, 1.0f, 0.9f);

// The sphere at its radius and the inner surface of its blending shell (radius − shell depth), with
// the object's name beside it.
void Shell(engine::DebugDraw& draw, const engine::Component& c, float radius, float inner, const engine::Color& outer,
           const engine::Color& shell) {
    // Without a positive radius the label is left out as well as the spheres.
    if (radius <= 0) return;
    const engine::Vec3 at = c.transform().position();
    draw.Sphere(at, radius, outer, 2.0f);
    // The second sphere needs to lie strictly inside the first: with radius 10, an inner of 7
    // draws two spheres, while 0 or 10 draws one.
    if (inner > 0 && inner < radius) draw.Sphere(at, inner, shell, 1.5f);
    char text[48];
    // Whole numbers, inner before outer, such as 7/10 after the type name.
    std::snprintf(text, sizeof text, "%s %.0f/%.0f", c.type().name.c_str(), inner, radius);
    draw.Text(at + engine::Vec3(0, 1.5f, 0), text, outer);
}

// A null source and a source without a clip both give the placeholder, so callers can pass an
// unresolved reference straight in.
const char* ClipName(const engine::AudioSource* source) {
    return source && source->clip ? source->clip->path().c_str() : "(no clip)";
}

}  // namespace

int WorldDebugDrawing::Install(engine::DebugOverlay& overlay) { return overlay.AddSource(&WorldDebugDrawing::Draw); }

void WorldDebugDrawing::Draw(engine::DebugDraw& draw) {
    char line[96];
    if (const MusicLevel* music = MusicLevel::I()) {
        std::snprintf(line, sizeof line, "music: %s  %s", music->gameObject().name().c_str(), ClipName(music->Source()));
        draw.PanelLine(line);
    } else {
        draw.PanelLine("music: none");
    }
    engine::ForEachComponent([&](engine::Component& c) {
        if (!c.isActiveAndEnabled()) return;
        // The chain ends at the first type that matches, so a component gets one drawing. A class
        // derived from one tested here would have to be tested ahead of its base to get a drawing
        // of its own.
        if (auto* cone = dynamic_cast<SightCone*>(&c)) {
            const engine::Transform& t = cone->transform();
            const auto* bare = dynamic_cast<LineOfSight*>(cone);
            // A LineOfSight using 2D physics gets the Z axis as the fan's normal, which lays the
            // fan in the XY plane; other cones use their own up direction.
            const engine::Vec3 up = bare && bare->Use2DPhysics ? engine::Vec3(0, 0, 1) : t.up();
            draw.Fan(t.position(), t.forward(), up, cone->viewRadius, cone->viewAngle, cone->FirstTarget() ? kConeSeeing : kConeIdle, 3.0f);
        } else if (auto* sphere = dynamic_cast<DistanceSphere*>(&c)) {
            Shell(draw, c, sphere->Radius, sphere->Difference, kSphereOuter, kSphereInner);
        } else if (auto* fade = dynamic_cast<AudioFadeSphere*>(&c)) {
            Shell(draw, c, fade->Radius, fade->Difference, kAmbientOuter, kAmbientInner);
            // The sphere itself is drawn either way; the panel line appears only while Player is
            // set.
            if (fade->Player) {
                std::snprintf(line, sizeof line, "ambient sphere: %s  volume %.2f", c.gameObject().name().c_str(), fade->UpdateVolume);
                draw.PanelLine(line);
            }
        } else if (auto* two = dynamic_cast<TwoAmbientSoundsManager*>(&c)) {
            if (two->inside) {
                std::snprintf(line, sizeof line, "ambient zone: %s  %s", c.gameObject().name().c_str(), ClipName(two->sourceToTurnOn.get()));
                draw.PanelLine(line);
            }
        } else if (auto* junction = dynamic_cast<Waypoint*>(&c)) {
            const engine::Vec3 at = junction->transform().position();
            draw.Box(at, engine::Vec3(0.3f), engine::Quat(1, 0, 0, 0), kWaypoint);
            // Headings are in degrees from +Z towards +X: Right at 90 gives sin 1 and cos 0, so
            // its arrow points along +X and ends 1.5 units from the waypoint.
            const std::pair<bool, float> open[] = {{junction->Up, 0.0f}, {junction->Right, 90.0f}, {junction->Down, 180.0f}, {junction->Left, 270.0f}};
            for (auto [isOpen, heading] : open) {
                if (!isOpen) continue;
                const float a = heading * engine::kDeg2Rad;
                draw.Arrow(at, at + engine::Vec3(std::sin(a), 0, std::cos(a)) * 1.5f, kWaypoint, 2.5f);
            }
        }
    });
}

}  // namespace game
