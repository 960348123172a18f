// The pixel look on a camera: a command list run after the image effects, rebuilt only when the
// settings or the camera's size change.
#include "game/rendering/PixelNostalgia.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "game/rendering/AsciiLut.h"

namespace game {

using engine::BuiltinTarget;
using engine::CameraEvent;
using engine::FilterMode;

// Records the pixel look as a command buffer attached to the camera on the same object. OnEnable
// attaches the buffer and fetches the shared resources through Init, then UpdateEffectSettings
// fills it, with AppendChain adding the passes. Update records again only when the camera's pixel
// size changes, so code that alters the settings must call UpdateEffectSettings itself. OnDisable
// detaches the buffer and drops the shared threshold textures, which the next Init makes again.
void PixelNostalgia::Describe(engine::TypeBuilder<PixelNostalgia>& t) { ENGINE_FIELD(t, _settings); }

// Writing through the returned reference changes nothing on screen until UpdateEffectSettings
// runs.
PixelNostalgiaSettings& PixelNostalgia::settings() {
    if (!_settings) _settings = std::make_shared<PixelNostalgiaSettings>();
    return *_settings;
}

void PixelNostalgia::Init() {
    engine::Camera* camera = GetComponent<engine::Camera>();
    renderContext.camera = camera;
    renderContext.isSceneView = false;
    // Init can run more than once; without this removal the earlier buffer would stay attached and
    // the look would be applied twice.
    if (camera && renderContext.commandBuffer) camera->RemoveCommandBuffer(CameraEvent::AfterImageEffects, renderContext.commandBuffer);
    renderContext.commandBuffer = std::make_shared<engine::CommandBuffer>("Pixel Nostalgia");
    if (camera) camera->AddCommandBuffer(CameraEvent::AfterImageEffects, renderContext.commandBuffer);
    else engine::LogError(engine::Str("PixelNostalgia on \"", gameObject().name(), "\" needs a camera on its object"));

    PixelNostalgiaSettings& s = settings();
    if (!PixelNostalgiaSettings::pixelNostalgiaMaterial) s.CreateMaterial();
    if (!s.asciiLUT) {
        s.asciiLUT = LoadAsciiLutGradient();
        s.asciiLUT->SetFilterMode(FilterMode::Point);
    }
    // The textures are shared, so only the empty places are filled and those another camera made
    // are kept.
    for (int i = 0; i < 4; ++i)
        if (!PixelNostalgiaSettings::bayerTextures[size_t(i)])
            PixelNostalgiaSettings::bayerTextures[size_t(i)] = PixelNostalgiaSettings::MakeBayerTexture(i);
}

void PixelNostalgia::OnEnable() {
    Init();
    UpdateEffectSettings();
}

void PixelNostalgia::OnDisable() {
    if (engine::Camera* camera = renderContext.camera.get(); camera && renderContext.commandBuffer) {
        camera->RemoveCommandBuffer(CameraEvent::AfterImageEffects, renderContext.commandBuffer);
        // Withdraws the low drawing size, which is of use only while the chain enlarges the
        // picture again.
        camera->SetReducedImageSize(0, 0);
    }
    settings().ReleaseResources();
}

void PixelNostalgia::Update() {
    if (!PixelNostalgiaSettings::pixelNostalgiaMaterial) settings().CreateMaterial();
    engine::Camera* camera = renderContext.camera.get();
    if (camera && (camera->pixelWidth() != cameraPixelDim.x || camera->pixelHeight() != cameraPixelDim.y)) UpdateEffectSettings();
}

void PixelNostalgia::UpdateEffectSettings() {
    PixelNostalgiaSettings& s = settings();
    // The first texture stands for all four, since they are filled together and released together.
    if (!s.asciiLUT || !PixelNostalgiaSettings::bayerTextures[0]) Init();
    if (!renderContext.commandBuffer) return;
    engine::CommandBuffer& cb = *renderContext.commandBuffer;
    // Clearing comes before the camera and material checks, so an early return leaves an empty
    // buffer rather than outdated commands.
    cb.Clear();
    engine::Camera* camera = renderContext.camera.get();
    if (!camera) return;
    // Must be set before LowResolution and AppendChain, which both read it; Update compares
    // against it to notice a new size.
    cameraPixelDim = {camera->pixelWidth(), camera->pixelHeight()};
    camera->SetReducedImageSize(0, 0);
    if (!PixelNostalgiaSettings::pixelNostalgiaMaterial) return;  // no shader: the picture stays as the camera drew it
    // The chain starts by point-sampling the picture down to the low resolution, so the camera may as
    // well draw it at that size (the engine samples the same pixels the reduction would read).
    const glm::ivec2 low = LowResolution();
    camera->SetReducedImageSize(low.x, low.y);
    // -1 is the camera image's own size.
    cb.GetTemporaryRT("PixelNostalgiaSourceRT", -1, -1);
    // The chain reads this copy, so its last pass can write the camera target without reading from
    // it.
    cb.Blit(BuiltinTarget::CurrentActive, "PixelNostalgiaSourceRT");
    renderContext.source = engine::RenderTargetId("PixelNostalgiaSourceRT");
    renderContext.destination = engine::RenderTargetId(BuiltinTarget::CameraTarget);
    AppendChain(cb, renderContext.source, renderContext.destination);
    cb.ReleaseTemporaryRT("PixelNostalgiaSourceRT");
}

glm::ivec2 PixelNostalgia::LowResolution() {
    PixelNostalgiaSettings& s = settings();
    int w, h;
    if (s.matchCameraSize) {
        // The fraction is cut to whole pixels: 0.25 of 1920 x 1080 gives 480 x 270.
        w = int(s.scalarSize * float(cameraPixelDim.x));
        h = int(s.scalarSize * float(cameraPixelDim.y));
    } else {
        w = int(s.windowSize.x);
        h = int(s.windowSize.y);
    }
    // A target needs at least one pixel a side (a tiny camera or a zero size would give none).
    return {std::max(1, w), std::max(1, h)};
}

void PixelNostalgia::AppendChain(engine::CommandBuffer& cb, const engine::RenderTargetId& source,
                                 const engine::RenderTargetId& destination) {
    PixelNostalgiaSettings& s = settings();
    const auto& material = PixelNostalgiaSettings::pixelNostalgiaMaterial;
    int index = s.bayerIndex;
    if (index < 0 || index > 3) {
        engine::LogWarning(engine::Str("PixelNostalgia: bayerIndex ", index, " is not 0 to 3; using 3"));
        index = 3;
    }
    // Turns a bit depth into the distance between levels: 8 bits give 1, 3 bits give 32, which
    // leaves 256 / 32 = 8 levels. The -1 in the fourth place below stands for no grey.
    auto step = [](int bits) { return 256.0f / std::pow(2.0f, float(bits)); };
    cb.SetGlobalVector("pn_bitsPerChannel", engine::Vec4(step(s.rBitDepth), step(s.gBitDepth), step(s.bBitDepth),
                                                         s.grayscale ? step(s.grayscaleDepth) : -1.0f));
    cb.SetGlobalTexture("pn_orderedBayer", engine::RenderTargetId(PixelNostalgiaSettings::bayerTextures[size_t(index)]));
    cb.SetGlobalFloat("pn_levels", float(s.ditherSeparation));

    // Full size is the camera's pixel size (its image may be drawn smaller).
    const int fullW = cameraPixelDim.x, fullH = cameraPixelDim.y;
    cb.GetTemporaryRT("EndRes", fullW, fullH);
    const glm::ivec2 low = LowResolution();
    const int w = low.x, h = low.y;
    // Point filtering keeps the blocks hard-edged when this small target is enlarged into EndRes.
    cb.GetTemporaryRT("Temp", w, h, 0, FilterMode::Point);
    cb.SetGlobalVector("pn_screenSize", engine::Vec4(float(w), float(h), float(PixelNostalgiaSettings::MatrixSize(index)), 0));
    cb.SetGlobalFloat("pn_invertFlip", 1);
    cb.Blit(source, "Temp", material, s.doDithering ? 0 : 1);
    cb.Blit("Temp", "EndRes");
    // The name Temp is used again below at full size, so the small target has to be released
    // first.
    cb.ReleaseTemporaryRT("Temp");
    if (s.doAscii || s.doCRT) {
        if (s.doAscii) cb.SetGlobalTexture("pn_ascii", engine::RenderTargetId(s.asciiLUT));
        cb.GetTemporaryRT("Temp", fullW, fullH);
        // Pass 2 is the text look and pass 3 the CRT look; with both switched on, the text look
        // wins.
        cb.Blit("EndRes", "Temp", material, s.doAscii ? 2 : 3);
        cb.Blit("Temp", destination);
        cb.ReleaseTemporaryRT("Temp");
        cb.ReleaseTemporaryRT("EndRes");
    } else {
        cb.Blit("EndRes", destination, material, 4);
        cb.ReleaseTemporaryRT("EndRes");
    }
}

}  // namespace game
