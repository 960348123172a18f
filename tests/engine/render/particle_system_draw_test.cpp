// Pixels of particle systems: their live particles through the renderer, and the renderer's flip.
#include <gtest/gtest.h>

#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/game_object.h"
#include "tests/support/render_fixture.h"

using namespace engine;

namespace {

const Color32 kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

class ParticleSystemDraw : public test::RenderTest {
protected:
    ParticleSystemDraw() : RenderTest(32, 32) {
        GameObject* go = CreateGameObject("Cam");
        auto* cam = go->AddComponent<Camera>();
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = Color(0, 0, 0, 1);
    }
    // A system that plays nothing by itself, with its renderer.
    ParticleSystem* MakeSystem(const Vec3& at, ParticleRenderer** renderer = nullptr) {
        GameObject* go = CreateGameObject("Particles");
        go->SetActive(false);
        go->transform().SetPosition(at);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.playOnAwake = false;
        ps->main.startSpeed = 0;
        ps->main.startLifetime = 100;
        ps->shape.enabled = false;
        auto* pr = go->AddComponent<ParticleRenderer>();
        pr->maxParticleSize = 0;
        if (renderer) *renderer = pr;
        go->SetActive(true);
        return ps;
    }
};

TEST_F(ParticleSystemDraw, LiveParticlesAreDrawnWhereTheyAreInOneDraw) {
    ParticleSystem* ps = MakeSystem(Vec3(0, 0, 10));
    EmitParams p;
    p.startSize = 1;
    for (auto [pos, col] : {std::pair{Vec3(0, 0, 0), Color::Red()}, std::pair{Vec3(-3, 3, 0), Color(0, 1, 0, 1)},
                            std::pair{Vec3(3, -3, 0), Color(0, 0, 1, 1)}}) {
        p.position = pos;  // local space: relative to the system
        p.startColor = col;
        ps->Emit(p, 1);
    }
    Frame();
    EXPECT_EQ(Graphics::stats().instancedDraws, 1);
    EXPECT_EQ(Centre(), kRed) << test::ToString(Centre());
    Camera* cam = Camera::allCameras()[0];
    Vec3 g = cam->WorldToScreenPoint(Vec3(-3, 3, 10));
    EXPECT_EQ(Pixel(int(g.x), int(g.y)), kGreen);
    // Moving the system moves its local particles with it.
    ps->transform().SetPosition(Vec3(3, -3, 10));
    Frame();
    EXPECT_EQ(Centre(), kGreen) << test::ToString(Centre());
    // Gone once cleared.
    ps->Clear();
    Frame();
    EXPECT_EQ(Centre(), kBlack);
}

struct FlipCase {
    Vec3 flip;
    Color32 bottomLeft, bottomRight, topLeft;
    friend void PrintTo(const FlipCase& c, std::ostream* os) { *os << c.flip.x << "," << c.flip.y; }
};

class ParticleFlip : public ParticleSystemDraw, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(ParticleFlip, MirrorsThePicture) {
    ParticleRenderer* pr = nullptr;
    ParticleSystem* ps = MakeSystem(Vec3(0, 0, 10), &pr);
    auto tex = std::make_shared<Texture2D>(2, 2);
    tex->SetPixel(0, 0, Color::Red());
    tex->SetPixel(1, 0, Color(0, 1, 0, 1));
    tex->SetPixel(0, 1, Color(0, 0, 1, 1));
    tex->SetPixel(1, 1, Color::White());
    tex->SetFilterMode(FilterMode::Point);
    tex->Apply();
    pr->material()->SetTexture("_MainTex", tex);
    pr->flip = GetParam().flip;
    EmitParams p;
    p.position = Vec3(0);
    p.startSize = 8;  // about two thirds of the view's height at this distance
    ps->Emit(p, 1);
    Frame();
    EXPECT_EQ(Pixel(12, 12), GetParam().bottomLeft) << test::ToString(Pixel(12, 12));
    EXPECT_EQ(Pixel(20, 12), GetParam().bottomRight) << test::ToString(Pixel(20, 12));
    EXPECT_EQ(Pixel(12, 20), GetParam().topLeft) << test::ToString(Pixel(12, 20));
}

INSTANTIATE_TEST_SUITE_P(Flips, ParticleFlip,
                         ::testing::Values(FlipCase{Vec3(0), kRed, kGreen, kBlue}, FlipCase{Vec3(1, 0, 0), kGreen, kRed, kWhite},
                                           FlipCase{Vec3(0, 1, 0), kBlue, kWhite, kRed}, FlipCase{Vec3(1, 1, 0), kWhite, kBlue, kGreen}));

}  // namespace
