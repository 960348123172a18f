// Where interface elements are: placements through the parents, and canvas units to the screen.
#include "src/ui/ui_space.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"

namespace engine::ui {

// Turns layout into positions: an element's rectangle and affine map are built down from its
// canvas, and a canvas space then carries canvas units to pixels and back. Affine holds the 2-D
// part, with Invert undoing a map. SpaceOf picks plain scaling or a plane in the world seen by a
// camera, and ToScreen and FromScreen follow that choice. ScreenBounds chains these steps:
// PlacementOf, SpaceOf, then ToScreen on the mapped corners.
bool Affine::Invert(Affine& out) const {
    const float det = a * d - b * c;
    // Written as a negated test so that a NaN determinant also counts as singular.
    if (!(std::fabs(det) > 1e-12f)) {
        out = Affine{};
        return false;
    }
    const float inv = 1.0f / det;
    // out must be another object than this one: a is still read here after out.a has been written.
    out.a = d * inv, out.b = -b * inv, out.c = -c * inv, out.d = a * inv;
    // The translation is undone after the inverse turn and scale. With a = d = 2 and tx = 10,
    // out.a is 0.5 and out.tx is -5, so 3 maps to 16 and back to 8 - 5 = 3.
    out.tx = -(out.a * tx + out.c * ty);
    out.ty = -(out.b * tx + out.d * ty);
    out.z = -z;
    return true;
}

Affine LocalVisual(const Transform& t, Vec2 pivot) {
    const Vec3 s = t.localScale();
    const Quat& q = t.localRotation();
    Affine m;
    // With x, y and z all zero the quaternion is the identity whatever the sign of w.
    if (q.x == 0 && q.y == 0 && q.z == 0) {
        m.a = s.x, m.d = s.y;  // no turn: the common case, without trigonometry
    } else {
        const float r = -math::EulerAngles(q).z * kDeg2Rad;  // a positive z turn is clockwise seen from the front
        const float cs = std::cos(r), sn = std::sin(r);
        m.a = cs * s.x, m.b = sn * s.x, m.c = -sn * s.y, m.d = cs * s.y;
    }
    // Chosen so that the pivot maps to itself. A scale of 2 about x = 50 gives tx = 50 - 100 =
    // -50: 50 stays at 50 and 60 goes to 70.
    m.tx = pivot.x - (m.a * pivot.x + m.c * pivot.y);
    m.ty = pivot.y - (m.b * pivot.x + m.d * pivot.y);
    m.z = t.localPosition().z;
    return m;
}

Camera* CanvasCamera(const Canvas& canvas) {
    if (canvas.renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    // The canvas's own camera wins while it is running; otherwise only a world canvas falls back
    // to the main camera.
    if (auto* cam = dynamic_cast<Camera*>(canvas.worldCamera.get()); cam && cam->isActiveAndEnabled()) return cam;
    if (canvas.renderMode == RenderMode::WorldSpace) return Camera::main();
    return nullptr;  // a camera canvas without its camera shows as an overlay
}

CanvasSpace SpaceOf(Canvas& canvas, Camera* camera) {
    CanvasSpace s;
    s.canvas = &canvas;
    if (canvas.renderMode == RenderMode::WorldSpace) {
        s.projected = true;
        // May still be null when there is no main camera; ToScreen and FromScreen handle that
        // case.
        s.camera = camera ? camera : CanvasCamera(canvas);
        // The canvas rectangle around the object's pivot, in the object's local plane.
        const auto* rt = canvas.GetComponent<RectTransform>();
        const Vec2 size = canvas.size();
        const Vec2 pivot = rt ? rt->pivot : Vec2(0.5f);
        // Canvas units start at the rectangle's minimum corner, while the object's origin is at
        // its pivot. For a 200 x 100 canvas with pivot 0.5, (0, 0) lands at local (-100, -50) and
        // (100, 50) at the origin.
        s.toWorld = canvas.transform().localToWorld() * glm::translate(Mat4(1.0f), Vec3(-size * pivot, 0.0f));
        return s;
    }
    Camera* cam = CanvasCamera(canvas);
    if (!cam) {
        s.scale = canvas.scaleFactor();
        return s;
    }
    // A plane planeDistance in front of the camera that fills its view.
    s.projected = true;
    s.camera = cam;
    const Vec2 size = canvas.size();
    const float dist = canvas.planeDistance;
    // The height of the view at that distance; orthographicSize is half a height. A 90 degree view
    // at distance 10 is 2 * 10 * tan(45) = 20 high, so a canvas 1000 units high gets k = 0.02
    // world units per canvas unit.
    const float worldHeight =
        cam->orthographic ? 2.0f * cam->orthographicSize : 2.0f * dist * std::tan(cam->fieldOfView * kDeg2Rad * 0.5f);
    const float k = size.y > 0 ? worldHeight / size.y : 1.0f;
    const Transform& ct = cam->transform();
    const Vec3 right = ct.right() * k, up = ct.up() * k, fwd = ct.forward() * k;
    // From the centre of the view back by half the size along both axes, so canvas (0, 0) is the
    // corner and not the middle.
    const Vec3 origin = ct.position() + ct.forward() * dist - right * (size.x * 0.5f) - up * (size.y * 0.5f);
    // The matrix takes columns: the world steps for one canvas unit along x, y and z, then the
    // origin.
    s.toWorld = Mat4(Vec4(right, 0), Vec4(up, 0), Vec4(fwd, 0), Vec4(origin, 1));
    return s;
}

Vec2 CanvasSpace::ToScreen(Vec2 p) const {
    if (!projected) return p * scale;
    // With no camera the point goes far off any screen.
    if (!camera) return {-1e9f, -1e9f};
    const Vec3 w = Vec3(toWorld * Vec4(p, 0, 1));
    const Vec3 sp = camera->WorldToScreenPoint(w);
    return {sp.x, sp.y};
}

bool CanvasSpace::FromScreen(Vec2 screen, Vec2& out) const {
    if (!projected) {
        if (scale <= 0) return false;
        out = screen / scale;
        return true;
    }
    if (!camera) return false;
    const Ray ray = camera->ScreenPointToRay(Vec3(screen, 0));
    const Vec3 origin = Vec3(toWorld[3]);
    // The plane's normal need not have unit length, as its length cancels out in the division for
    // t.
    const Vec3 n = glm::cross(Vec3(toWorld[0]), Vec3(toWorld[1]));
    const float denom = glm::dot(n, ray.direction);
    // The ray runs along the plane, so there is no single point to return.
    if (std::fabs(denom) < 1e-9f) return false;
    const float t = glm::dot(n, origin - ray.origin) / denom;
    if (t < 0) return false;  // behind the camera
    const Vec3 hit = ray.GetPoint(t);
    const Vec4 local = glm::inverse(toWorld) * Vec4(hit, 1);
    out = Vec2(local.x, local.y);
    return true;
}

bool PlacementOf(const GameObject& obj, Placement& out) {
    // The chain from the object up to its canvas, then laid out top-down.
    const GameObject* chain[64];
    int n = 0;
    Canvas* canvas = nullptr;
    // The limit is the size of chain: if 64 objects are stored before a canvas is met, the result
    // is false.
    for (const Transform* t = &obj.transform(); t && n < 64; t = t->parent()) {
        const GameObject& go = t->gameObject();
        if (auto* c = go.GetComponent<Canvas>()) {
            // A nested canvas belongs to the tree of the running canvas above it.
            bool nested = false;
            for (const Transform* up = t->parent(); up && !nested; up = up->parent())
                if (auto* above = up->gameObject().GetComponent<Canvas>(); above && above->isActiveAndEnabled()) nested = true;
            if (!nested) {
                canvas = c;
                break;
            }
        }
        // The canvas's own object breaks out before this, so it is not in the chain; its rectangle
        // and the identity map are the starting values below.
        chain[n++] = &go;
    }
    if (!canvas) return false;
    Rect rect = canvas->rect();
    Affine map;
    for (int i = n - 1; i >= 0; --i) {
        // An object without a RectTransform passes its parent's rectangle and map on unchanged.
        if (auto* rt = chain[i]->GetComponent<RectTransform>()) {
            rect = rt->RectIn(rect);
            // The child's map goes on the right, so it applies first and the parents' turns and
            // scales act on its result. The rectangle itself stays unturned and unscaled; only the
            // map carries those.
            map = map * LocalVisual(chain[i]->transform(), rect.min() + rect.size() * rt->pivot);
        }
    }
    out.canvas = canvas;
    out.rect = rect;
    out.map = map;
    return true;
}

bool ScreenBounds(const GameObject& obj, Rect& out) {
    Placement p;
    if (!PlacementOf(obj, p)) return false;
    const CanvasSpace space = SpaceOf(*p.canvas);
    // All four corners are needed, since after a turn or a perspective view any of them can be the
    // outermost.
    const Vec2 corners[4] = {p.rect.min(), {p.rect.max().x, p.rect.min().y}, p.rect.max(), {p.rect.min().x, p.rect.max().y}};
    Vec2 lo(1e30f), hi(-1e30f);
    for (const Vec2& c : corners) {
        const Vec2 s = space.ToScreen(p.map(c));
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    out = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    return true;
}

void CollectCanvases(std::vector<Canvas*>& out) {
    out.clear();
    for (const Ref<Canvas>& r : Canvas::allCanvases()) {
        Canvas* c = r.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        // A canvas under another running canvas is drawn as part of that one's tree.
        bool nested = false;
        for (const Transform* t = c->transform().parent(); t && !nested; t = t->parent())
            if (auto* above = t->gameObject().GetComponent<Canvas>(); above && above->isActiveAndEnabled()) nested = true;
        // Equal sorting orders keep the order of allCanvases, because the sort below swaps only on
        // a strictly smaller value: 2, 0, 2, 1 becomes 0, 1, 2, 2 with the two 2s as they were.
        if (!nested) out.push_back(c);
    }
    // A stable insertion sort: few canvases, and no scratch memory.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j]->sortingOrder < out[j - 1]->sortingOrder; --j) std::swap(out[j], out[j - 1]);
}

}  // namespace engine::ui
