// Axis-aligned boxes.
#include "engine/core/bounds.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Bounds::Encapsulate(const Vec3& p) {
    Vec3 lo = glm::min(min(), p), hi = glm::max(max(), p);
    *this = FromMinMax(lo, hi);
}

bool Bounds::Contains(const Vec3& p) const {
    Vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

Bounds Bounds::Transformed(const Mat4& m) const {
    Vec3 c = Vec3(m * Vec4(center, 1));
    Vec3 e{0, 0, 0};
    // Sums the absolute share of each local axis, so no corners need transforming: extents (2, 1,
    // 0) turned 90 degrees about z become (1, 2, 0).
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) e[i] += std::fabs(m[j][i]) * extents[j];
    return {c, e};
}

}  // namespace engine
