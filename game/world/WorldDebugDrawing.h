// The game's part of the debug overlay: sight cones, distance spheres with their blending shells,
// junction waypoints with their open directions, and the current music and ambient zones. It reads
// the components and changes nothing.
#pragma once

#include "engine/debug/debug_overlay.h"

namespace game {

class WorldDebugDrawing {
public:
    // Adds the drawing to the overlay as a source; returns the source's token.
    static int Install(engine::DebugOverlay& overlay);
    // One frame's drawing of the loaded scenes' active components.
    static void Draw(engine::DebugDraw& draw);
};

}  // namespace game
