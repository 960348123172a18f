// An axis-aligned box, by centre and half extents.
#pragma once

#include "engine/core/math.h"

namespace engine {

struct Bounds {
    Vec3 center{0, 0, 0};
    Vec3 extents{0, 0, 0};
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    static Bounds FromMinMax(const Vec3& lo, const Vec3& hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
    void Encapsulate(const Vec3& p);
    bool Contains(const Vec3& p) const;
    // The box around this one after a transform.
    Bounds Transformed(const Mat4& m) const;
};

}  // namespace engine
