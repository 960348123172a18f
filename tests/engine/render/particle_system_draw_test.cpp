// Pixels of particle systems: their live particles through the renderer, and the renderer's flip.
#include <gtest/gtest.h>

#include <vector>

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

// A system whose particles are all outside the view is not drawn; one whose quads only reach into the
// view from outside is, and so is one with a single particle in view.
struct CullCase {
    const char* name;
    std::vector<Vec3> positions;  // world, the camera at the origin looking along +z
    float size;
    int draws;
    int litX, litY;  // a pixel the particles cover when drawn (-1: none)
    friend void PrintTo(const CullCase& c, std::ostream* os) { *os << c.name; }
};

class ParticleCulling : public ParticleSystemDraw, public ::testing::WithParamInterface<CullCase> {};

TEST_P(ParticleCulling, OnlySystemsReachingTheViewAreDrawn) {
    const CullCase& c = GetParam();
    ParticleSystem* ps = MakeSystem(Vec3(0, 0, 0));
    EmitParams p;
    p.startSize = c.size;
    p.startColor = Color::Red();
    for (const Vec3& at : c.positions) {
        p.position = at;
        ps->Emit(p, 1);
    }
    Frame();
    EXPECT_EQ(Graphics::stats().instancedDraws, c.draws);
    if (c.litX >= 0) {
        EXPECT_EQ(Pixel(c.litX, c.litY), kRed) << test::ToString(Pixel(c.litX, c.litY));
    }
}

// At 10 m the view reaches 5.77 m either side of the centre (60 degrees, square target).
INSTANTIATE_TEST_SUITE_P(Views, ParticleCulling,
                         ::testing::Values(CullCase{"InFront", {Vec3(0, 0, 10)}, 1, 1, 16, 16},
                                           CullCase{"Behind", {Vec3(0, 0, -10), Vec3(2, 1, -4)}, 1, 0, -1, -1},
                                           CullCase{"FarToTheSide", {Vec3(30, 0, 10)}, 1, 0, -1, -1},
                                           CullCase{"QuadReachesIn", {Vec3(6.5f, 0, 10)}, 3, 1, 31, 16},
                                           CullCase{"OneOfManyInView", {Vec3(0, 0, -10), Vec3(40, 0, 10), Vec3(0, 0, 10)}, 1, 1, 16, 16}),
                         [](const auto& info) { return std::string(info.param.name); });
