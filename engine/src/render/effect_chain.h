// Internal: running a camera's command lists against its image.
#pragma once

#include <memory>

#include "engine/render/command_buffer.h"

namespace engine {

class RenderTexture;

struct ChainOptions {
    // Plain copies into fresh temporaries may be skipped: a same-size copy shares the source's pixels,
    // and a nearest-neighbour enlargement read only by texel-mapped passes reads the small source
    // directly. Results are identical either way; tests turn this off to compare.
    bool elideCopies = true;
};
ChainOptions& CurrentChainOptions();

// Runs the commands with CameraTarget being `camera` (the camera's image).
void ExecuteCommandBuffer(const CommandBuffer& buffer, const std::shared_ptr<RenderTexture>& camera);

}  // namespace engine
