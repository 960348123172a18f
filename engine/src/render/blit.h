// Internal: full-screen passes and copies, and the pool of temporary render targets.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

class Material;

namespace blit {

// Draws source into destination (its whole area): without material a copy that honours the source's
// filter when sizes differ (a plain memory copy when they match), else each chosen pass of material.
void Draw(Texture& source, RenderTexture& destination, const Material* material, int pass);
// Copies source into the whole of destination by nearest neighbour (floor((x + 0.5) · source /
// destination)), whatever the source's filter: the fastest way that gives exactly those texels.
void NearestCopy(Texture& source, RenderTexture& destination);
// Copies the whole of source into the rectangle (x, y, w, h) of destination: pixel for pixel when the
// sizes match, else stretched with smoothing.
void Stretch(RenderTexture& source, RenderTexture& destination, int x, int y, int w, int h);
// Fills the whole target with a colour through the screen-colour shader (blended when alpha < 1).
void FillColor(RenderTexture& destination, const Color& color, int x, int y, int w, int h);
// True when every pass a blit with this material and pass index runs is marked @texelmapped.
bool TexelMapped(const Material* material, int pass);
// True when a pass the blit runs blends with what the destination holds.
bool Blends(const Material* material, int pass);

}  // namespace blit

// Temporary targets, reused across frames by size, depth and format; ones unused for a while are freed.
class TargetPool {
public:
    std::shared_ptr<RenderTexture> Get(int width, int height, int depthBits, TextureFormat format, FilterMode filter);
    void Release(const std::shared_ptr<RenderTexture>& rt);
    // Frees targets unused for more than `frames` frames.
    void EndFrame(int frames = 30);
    size_t size() const { return entries_.size(); }
    size_t inUse() const;

private:
    struct Entry {
        std::shared_ptr<RenderTexture> rt;
        bool used = false;
        uint64_t lastFrame = 0;
    };
    std::vector<Entry> entries_;
    uint64_t frame_ = 0;
};

TargetPool& Pool();

}  // namespace engine
