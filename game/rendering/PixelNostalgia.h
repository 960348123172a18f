// The camera effect of the pixel look: low resolution, few bits per channel, ordered dithering.
#pragma once

#include <memory>

#include "engine/render/camera.h"
#include "engine/render/command_buffer.h"
#include "engine/scene/component.h"
#include "game/rendering/PixelNostalgiaSettings.h"

namespace game {

class PixelNostalgia : public engine::Behaviour {
public:
    std::shared_ptr<PixelNostalgiaSettings> _settings;
    glm::ivec2 cameraPixelDim{0, 0};
    struct RenderContext {
        engine::Ref<engine::Camera> camera;
        bool isSceneView = false;
        std::shared_ptr<engine::CommandBuffer> commandBuffer;
        engine::RenderTargetId source, destination;
    } renderContext;

    // The settings record, made with its default values when none was given.
    PixelNostalgiaSettings& settings();
    // Rebuilds the camera's drawing commands from the current settings.
    void UpdateEffectSettings();

    static void Describe(engine::TypeBuilder<PixelNostalgia>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Init();
    // The low resolution of the look for the camera's pixel size in cameraPixelDim.
    glm::ivec2 LowResolution();
    void AppendChain(engine::CommandBuffer& cb, const engine::RenderTargetId& source, const engine::RenderTargetId& destination);
};

}  // namespace game
