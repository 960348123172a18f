// Internal: running a camera's command lists against its image, and where the camera's picture ends.
#pragma once

#include <memory>

#include "engine/render/command_buffer.h"

namespace engine {

class RenderTexture;
class Texture;

struct ChainOptions {
    // Plain copies into fresh temporaries may be skipped: a same-size copy shares the source's pixels,
    // and a nearest-neighbour enlargement read only by texel-mapped passes reads the small source
    // directly. Results are identical either way; tests turn this off to compare.
    bool elideCopies = true;
};
ChainOptions& CurrentChainOptions();

// The picture of one camera on its way into its viewport (CameraTarget of the lists run after the
// image effects). Until a list writes it, it is the image; a list that writes it draws straight into
// the target when the viewport is the whole target, else into a texture of the viewport's size.
class CameraOutput {
public:
    // image: what the camera drew; the picture ends in the rectangle (x, y, width, height) of target.
    CameraOutput(std::shared_ptr<RenderTexture> image, std::shared_ptr<RenderTexture> target, int x, int y, int width, int height);
    ~CameraOutput();
    CameraOutput(const CameraOutput&) = delete;
    CameraOutput& operator=(const CameraOutput&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // The picture's pixels as they are now without making anything, or null when reading them needs the
    // image stretched first.
    const std::shared_ptr<Texture>& Peek();
    // The picture to read (stretching the image into the picture's storage when their sizes differ).
    Texture& Read();
    // The picture's storage to draw into; keep: it must hold the picture so far (blending passes).
    RenderTexture& Write(bool keep);
    // Puts the picture into the viewport, unless a list drew it there already.
    void Finish();

private:
    bool SameSize() const;
    RenderTexture& Storage(bool keep);

    std::shared_ptr<RenderTexture> image_, target_;
    int x_, y_, width_, height_;
    std::shared_ptr<RenderTexture> written_;  // the picture once made: the target itself, or a pooled texture
    std::shared_ptr<Texture> peek_;
    bool finished_ = false;
};

// Runs the commands on a camera's image: CurrentActive is `image`; CameraTarget is `output`'s picture,
// or the image too without one (lists before the image effects, tools).
void ExecuteCommandBuffer(const CommandBuffer& buffer, const std::shared_ptr<RenderTexture>& image, CameraOutput* output = nullptr);

}  // namespace engine
