// Small builders for physics tests: objects with colliders set up before they join the world.
#pragma once

#include <functional>
#include <string>

#include <glm/gtx/string_cast.hpp>

#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

// Vectors within eps of each other (by length of the difference).
#define EXPECT_VEC_NEAR(a, b, eps) \
    EXPECT_LE(glm::length((a) - (b)), (eps)) << glm::to_string(a) << " vs " << glm::to_string(b)

namespace test {

// Makes an inactive object, lets setup add and configure components, then activates it.
inline engine::GameObject* Make(const std::string& name, const engine::Vec3& position,
                                const std::function<void(engine::GameObject&)>& setup, const engine::Quat& rotation = engine::Quat(1, 0, 0, 0)) {
    engine::GameObject* go = engine::CreateGameObject(name);
    go->SetActive(false);
    go->transform().SetPosition(position);
    go->transform().SetRotation(rotation);
    setup(*go);
    go->SetActive(true);
    return go;
}

inline engine::BoxCollider* AddBox(engine::GameObject& go, const engine::Vec3& size, bool trigger = false) {
    auto* b = go.AddComponent<engine::BoxCollider>();
    b->size = size;
    b->isTrigger = trigger;
    return b;
}

inline engine::GameObject* StaticBox(const std::string& name, const engine::Vec3& position, const engine::Vec3& size,
                                     const engine::Quat& rotation = engine::Quat(1, 0, 0, 0), bool trigger = false) {
    return Make(name, position, [&](engine::GameObject& go) { AddBox(go, size, trigger); }, rotation);
}

}  // namespace test
