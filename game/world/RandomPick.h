// A uniform draw from a list of shared assets (materials, meshes, clips).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/random.h"

namespace game {

// Null for an empty list.
template <class T>
std::shared_ptr<T> PickRandom(const std::vector<std::shared_ptr<T>>& list) {
    if (list.empty()) return nullptr;
    return list[size_t(engine::Random::Range(0, int(list.size())))];
}

}  // namespace game
