// Cameras: projection, clearing, layer culling, draw order, viewport, target and the effect chain.
//
// The effect chain of a camera runs after its objects are drawn: command lists attached before image
// effects, the image effects (components on the camera's object implementing ImageEffect, in
// component order), then command lists attached after image effects. A camera with an effect chain
// or a dynamic-resolution scale draws into an image of its own (BuiltinTarget::CurrentActive, of the
// scaled or reduced pixel size; temporary targets of size -1 get that size), which is then copied into
// its viewport on the target, unless a list run after the image effects draws the picture there itself
// (BuiltinTarget::CameraTarget).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/render/command_buffer.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace engine {

class RenderTexture;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// A full-screen effect run by the camera whose object carries it.
class ImageEffect {
public:
    virtual ~ImageEffect() = default;
    // Draws source into destination (with Graphics::Blit); both have the camera's pixel size.
    virtual void OnRenderImage(RenderTexture& source, RenderTexture& destination) = 0;
};

struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};
    Vec3 GetPoint(float d) const { return origin + direction * d; }
};

class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;  // half the view's height in world units
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;  // the sky is the background colour here
    unsigned cullingMask = ~0u;  // bit i set: objects on layer i are drawn
    float depth = 0;          // cameras draw in increasing depth
    Vec4 rect{0, 0, 1, 1};    // viewport (x, y, width, height) as fractions of the target
    std::shared_ptr<RenderTexture> targetTexture;  // null: the screen
    bool allowDynamicResolution = false;

    ~Camera() override;
    static void Describe(TypeBuilder<Camera>& t);

    // The camera tagged "MainCamera" (the first enabled one), or null.
    static Camera* main();
    // Enabled cameras on active objects, in the order they became enabled.
    static const std::vector<Camera*>& allCameras();
    // Raised for each camera just before it draws (billboards turn to it here).
    static Event<Camera&>& onPreRender();

    // Pixel size of the camera's viewport on its target.
    int pixelWidth() const;
    int pixelHeight() const;
    // Pixel size of the image it draws: the viewport times the dynamic-resolution scale when allowed.
    int scaledPixelWidth() const;
    int scaledPixelHeight() const;
    // Draws the image at width × height instead, each image pixel sampling the scene inside the
    // viewport pixel that a nearest-neighbour reduction (floor((x + 0.5) · full / reduced)) would read:
    // for an effect whose first step point-samples the picture down to that size, which then costs
    // nothing. Only a reduction counts (a size larger than the viewport's is ignored), and it waits while
    // the camera has image effects or lists before them, which would see the smaller picture. 0 × 0 ends it.
    void SetReducedImageSize(int width, int height);
    int reducedImageWidth() const { return reducedW_; }
    int reducedImageHeight() const { return reducedH_; }
    // True when the image is drawn at the reduced size this frame.
    bool drawsReduced() const;
    float aspect() const;
    // Viewport on the target in pixels (x, y, width, height), before dynamic resolution.
    Vec4 pixelRect() const;

    Mat4 worldToCameraMatrix() const;  // left-handed view: +z forward
    Mat4 projectionMatrix() const;
    Mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    // Screen points are in pixels of the camera's target with z the distance along the view.
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    Ray ViewportPointToRay(const Vec3& viewport) const;
    Ray ScreenPointToRay(const Vec3& screen) const;
    // True when the box lies at least partly inside the view volume.
    bool IsVisible(const Bounds& worldBounds) const;

    void AddCommandBuffer(CameraEvent event, std::shared_ptr<CommandBuffer> buffer);
    void RemoveCommandBuffer(CameraEvent event, const std::shared_ptr<CommandBuffer>& buffer);
    void RemoveCommandBuffers(CameraEvent event);
    const std::vector<std::shared_ptr<CommandBuffer>>& GetCommandBuffers(CameraEvent event) const;
    bool hasEffectChain() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int TargetWidth() const;
    int TargetHeight() const;
    bool HasImageEffects() const;
    std::vector<std::shared_ptr<CommandBuffer>> before_, after_;
    int reducedW_ = 0, reducedH_ = 0;
};

}  // namespace engine
