// Cameras: registry, projection and the conversions between world, viewport and screen.
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {
// Keeps a list of enabled cameras and turns each camera's settings into a viewport, matrices and
// point conversions. OnEnable adds a camera to the list, OnDisable and the destructor remove it,
// and main() searches it in that order. The sizes start from the target texture or the screen:
// pixelRect derives the viewport, aspect comes from that, and the projection from aspect. The
// conversions build on the same values, so they follow a changed field or target at the next call.
// The rest holds the command lists and reduced image size that decide whether an effect chain
// runs.
std::vector<Camera*>& CameraRegistry() {
    static std::vector<Camera*> cams;
    return cams;
}
}  // namespace

void Camera::Describe(TypeBuilder<Camera>& t) {
    ENGINE_FIELD(t, fieldOfView);
    ENGINE_FIELD(t, nearClipPlane);
    ENGINE_FIELD(t, farClipPlane);
    ENGINE_FIELD(t, orthographic);
    ENGINE_FIELD(t, orthographicSize);
    ENGINE_FIELD(t, backgroundColor);
    ENGINE_FIELD(t, clearFlags);
    ENGINE_FIELD(t, cullingMask);
    ENGINE_FIELD(t, depth);
    ENGINE_FIELD(t, rect);
    ENGINE_FIELD(t, allowDynamicResolution);
}

// The earliest enabled camera with the tag wins, so disabling and re-enabling one moves it behind
// the others. Null when none is enabled with that tag.
Camera* Camera::main() {
    for (Camera* c : CameraRegistry())
        if (c->CompareTag("MainCamera")) return c;
    return nullptr;
}

// This is the live list, not a copy: enabling, disabling or destroying a camera while looping over
// it invalidates the loop's iterators.
const std::vector<Camera*>& Camera::allCameras() { return CameraRegistry(); }

Event<Camera&>& Camera::onPreRender() {
    static Event<Camera&> e;
    return e;
}

// Objects torn down with the engine may skip their disable call: the registry forgets them here too.
Camera::~Camera() { std::erase(CameraRegistry(), this); }
void Camera::OnEnable() {
    if (std::find(CameraRegistry().begin(), CameraRegistry().end(), this) == CameraRegistry().end()) CameraRegistry().push_back(this);
}
void Camera::OnDisable() { std::erase(CameraRegistry(), this); }

int Camera::TargetWidth() const { return targetTexture ? targetTexture->width() : Screen::width(); }
int Camera::TargetHeight() const { return targetTexture ? targetTexture->height() : Screen::height(); }

Vec4 Camera::pixelRect() const {
    const float W = float(TargetWidth()), H = float(TargetHeight());
    // Both edges are rounded, rather than the width, so that neighbouring viewports meet without a
    // gap. On a target 1281 wide, rect.x 0 with rect.z 0.5 gives 0 to 641, and rect.x 0.5 with the
    // same width gives 641 to 1281.
    float x0 = std::round(math::Clamp01(rect.x) * W), x1 = std::round(math::Clamp01(rect.x + rect.z) * W);
    float y0 = std::round(math::Clamp01(rect.y) * H), y1 = std::round(math::Clamp01(rect.y + rect.w) * H);
    // A size of at least one pixel keeps aspect() and ScreenPointToRay from dividing by zero.
    return {x0, y0, std::max(1.0f, x1 - x0), std::max(1.0f, y1 - y0)};
}

int Camera::pixelWidth() const { return int(pixelRect().z); }
int Camera::pixelHeight() const { return int(pixelRect().w); }

int Camera::scaledPixelWidth() const {
    int w = pixelWidth();
    // The product is truncated: 1281 pixels at a factor of 0.75 give 960.
    return allowDynamicResolution ? std::max(1, int(float(w) * ScalableBufferManager::widthScaleFactor())) : w;
}
int Camera::scaledPixelHeight() const {
    int h = pixelHeight();
    return allowDynamicResolution ? std::max(1, int(float(h) * ScalableBufferManager::heightScaleFactor())) : h;
}

float Camera::aspect() const {
    Vec4 r = pixelRect();
    return r.z / r.w;
}

// Inverts a matrix built from rotation and position alone, so the object's scale does not affect
// the view. Looking along +z, points ahead of the camera get a positive view z.
Mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    Mat4 m = glm::mat4_cast(t.rotation());
    m[3] = Vec4(t.position(), 1);
    return glm::inverse(m);
}

Mat4 Camera::projectionMatrix() const {
    // Keeps the near plane above zero and the far plane beyond it, since equal planes would divide
    // by zero in either projection.
    const float n = std::max(nearClipPlane, 1e-4f), f = std::max(farClipPlane, n + 1e-3f);
    if (orthographic) {
        // orthographicSize is half the height: size 5 with an aspect of 2 shows 10 units by 20.
        float h = orthographicSize, w = h * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, n, f);
    }
    return glm::perspectiveLH_NO(std::clamp(fieldOfView, 0.01f, 179.0f) * kDeg2Rad, aspect(), n, f);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    Vec4 view = worldToCameraMatrix() * Vec4(world, 1);
    Vec4 clip = projectionMatrix() * view;
    // Under perspective w is the view depth, so a point level with the eye would divide by zero.
    // Behind the eye w is negative and x and y come out mirrored; callers must check the sign of
    // the returned z.
    float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    Vec3 v = WorldToViewportPoint(world);
    Vec4 r = pixelRect();
    return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

// Here vp.z is the distance along the camera's forward axis, not a depth buffer value. With a 90
// degree field of view and an aspect of 2, (1, 0.5, 10) lands 20 units right and 10 ahead.
Vec3 Camera::ViewportToWorldPoint(const Vec3& vp) const {
    float x, y;
    if (orthographic) {
        x = (vp.x * 2 - 1) * orthographicSize * aspect();
        y = (vp.y * 2 - 1) * orthographicSize;
    } else {
        float t = std::tan(fieldOfView * kDeg2Rad * 0.5f);
        x = (vp.x * 2 - 1) * vp.z * t * aspect();
        y = (vp.y * 2 - 1) * vp.z * t;
    }
    return transform().position() + transform().rotation() * Vec3(x, y, vp.z);
}

Ray Camera::ViewportPointToRay(const Vec3& vp) const {
    const Transform& t = transform();
    if (orthographic) {
        Vec3 o = t.position() + t.right() * ((vp.x * 2 - 1) * orthographicSize * aspect()) +
                 t.up() * ((vp.y * 2 - 1) * orthographicSize) + t.forward() * nearClipPlane;
        return {o, t.forward()};
    }
    float k = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    Vec3 dir = t.rotation() * Vec3((vp.x * 2 - 1) * k * aspect(), (vp.y * 2 - 1) * k, 1);
    dir = glm::normalize(dir);
    // Starts the ray on the near plane: a slanted ray must travel farther to reach it. With a near
    // distance of 0.3 and a direction at 60 degrees to forward, the dot product is 0.5 and the
    // start lies 0.6 along the ray.
    return {t.position() + dir * (nearClipPlane / glm::dot(dir, t.forward())), dir};
}

Ray Camera::ScreenPointToRay(const Vec3& screen) const {
    Vec4 r = pixelRect();
    return ViewportPointToRay({(screen.x - r.x) / r.z, (screen.y - r.y) / r.w, screen.z});
}

bool Camera::IsVisible(const Bounds& b) const {
    const Mat4 m = viewProjectionMatrix();
    // Planes of the view volume (rows of the matrix combined), tested against the box's nearest corner.
    for (int i = 0; i < 6; ++i) {
        int axis = i / 2;
        float sign = (i % 2) ? -1.0f : 1.0f;
        // Row 3 plus or minus row x, y or z: a point is inside when the result is not negative,
        // matching the -w to w depth range of the projection.
        Vec4 p(m[0][3] + sign * m[0][axis], m[1][3] + sign * m[1][axis], m[2][3] + sign * m[2][axis], m[3][3] + sign * m[3][axis]);
        Vec3 n(p);
        float d = glm::dot(n, b.center) + p.w;
        float r = glm::dot(glm::abs(n), b.extents);
        // r is the box's reach along the normal. With d = -3 and r = 2 the whole box is outside;
        // with d = -1 it may still cross the plane. A box beyond a corner of the volume can pass
        // every plane, so true means "possibly visible".
        if (d + r < 0) return false;
    }
    return true;
}

void Camera::AddCommandBuffer(CameraEvent event, std::shared_ptr<CommandBuffer> buffer) {
    if (!buffer) return;
    (event == CameraEvent::BeforeImageEffects ? before_ : after_).push_back(std::move(buffer));
}

// Removes every entry holding this buffer, so one added twice goes entirely.
void Camera::RemoveCommandBuffer(CameraEvent event, const std::shared_ptr<CommandBuffer>& buffer) {
    std::erase(event == CameraEvent::BeforeImageEffects ? before_ : after_, buffer);
}

void Camera::RemoveCommandBuffers(CameraEvent event) { (event == CameraEvent::BeforeImageEffects ? before_ : after_).clear(); }

const std::vector<std::shared_ptr<CommandBuffer>>& Camera::GetCommandBuffers(CameraEvent event) const {
    return event == CameraEvent::BeforeImageEffects ? before_ : after_;
}

bool Camera::HasImageEffects() const {
    for (auto& c : gameObject().components())
        if (c->enabled() && ComponentCast<ImageEffect>(c.get())) return true;
    return false;
}

bool Camera::hasEffectChain() const { return !before_.empty() || !after_.empty() || HasImageEffects(); }

void Camera::SetReducedImageSize(int width, int height) {
    reducedW_ = std::max(0, width);
    reducedH_ = std::max(0, height);
}

// The reduced size must be positive and fit the viewport: 640 by 360 passes in 1280 by 720. Lists
// after the image effects do not prevent it, unlike earlier lists and enabled effects.
bool Camera::drawsReduced() const {
    if (reducedW_ <= 0 || reducedH_ <= 0 || reducedW_ > pixelWidth() || reducedH_ > pixelHeight()) return false;
    return before_.empty() && !HasImageEffects();
}

}  // namespace engine
