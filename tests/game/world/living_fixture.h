// Tests of the world's living components: the game's types and modules on a stepped clock, and small
// builders for objects.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/gtx/string_cast.hpp>

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/game_object.h"
#include "tests/game/support/game_fixture.h"

#define EXPECT_VEC3_NEAR(a, b, eps) \
    EXPECT_LE(glm::length((a) - (b)), (eps)) << glm::to_string(a) << " vs " << glm::to_string(b)

namespace test {

// An inactive object set up by setup, then activated (so creation sees the configured fields).
inline engine::GameObject* Build(const std::string& name, const std::function<void(engine::GameObject&)>& setup,
                                 engine::Transform* parent = nullptr) {
    engine::GameObject* go = engine::CreateGameObject(name, parent);
    go->SetActive(false);
    setup(go[0]);
    go->SetActive(true);
    return go;
}
// A mesh renderer with its own shared unlit material.
inline engine::MeshRenderer* AddRenderer(engine::GameObject& go, const engine::Color& color = engine::Color::White()) {
    auto* r = go.AddComponent<engine::MeshRenderer>();
    auto m = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Color"));
    m->SetColor(color);
    r->SetSharedMaterial(m);
    return r;
}
inline engine::Camera* MainCamera(const engine::Vec3& at = {0, 0, -10}) {
    engine::GameObject* go = engine::CreateGameObject("Main Camera");
    go->SetTag("MainCamera");
    go->transform().SetPosition(at);
    return go->AddComponent<engine::Camera>();
}


class LivingTest : public GameTest {
protected:
    LivingTest() { Step(0); }

    // x²(3 − 2x).
    static float Eased(float x) { return x * x * (3 - 2 * x); }
};

}  // namespace test
