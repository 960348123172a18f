// Immediate drawing for image effects, and the counters of the last frame drawn.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class Material;
class Texture;
class RenderTexture;

struct RenderStats {
    int drawCalls = 0;        // draw commands issued (a batch of sprites or a particle system is one)
    int batches = 0;          // sprite batches among them
    int instancedDraws = 0;   // particle systems among them
    int64_t triangles = 0;
    int renderTargetSwitches = 0;
    int blits = 0;            // full-screen passes and copies
};

class CommandBuffer;

struct Graphics {
    // Draws source into destination (null: the current camera's image) as CommandBuffer::Blit does.
    static void Blit(Texture& source, RenderTexture* destination, Material* material = nullptr, int pass = -1);
    // Counters of the last frame the render module drew.
    static const RenderStats& stats();
    // Command lists skip plain copies whose result they can read another way (same pixels either way);
    // off makes every copy happen, for comparisons.
    static void SetCopyElision(bool enabled);
    static bool copyElision();
    // Sprites of one material but different textures that cannot share a pixel are drawn in one batch
    // (same pixels either way); off keeps every sprite in sorted order, for comparisons.
    static void SetSpriteRegrouping(bool enabled);
    static bool spriteRegrouping();
    // Runs a command list now, with cameraImage as its CameraTarget (tools and measurements).
    static void ExecuteCommandBuffer(const CommandBuffer& buffer, const std::shared_ptr<RenderTexture>& cameraImage);
    // Waits until the device has finished everything asked of it so far.
    static void Finish();
};

}  // namespace engine
