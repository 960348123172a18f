// Level 0 as authored: the enemies' grid has no way out, its items are the nine of the first art group
// standing on the ground, the sky and the haze turn from dawn pink to teal on the way to the gate, the
// orchard rises and sinks as the player passes, and the gate switches on the level's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "game/characters/Waypoint.h"
#include "game/items/Item.h"
#include "game/world/HSBColor.h"
#include "tests/game/support/game_fixture.h"

using namespace engine;

namespace {

class Level0Test : public test::GameTest {
protected:
    Level0Test() {
        SceneManager::LoadScene("Level0");
        Step();
        player = FindWithTag("Player");
    }
    // The height of the ground under (x, z).
    static float Ground(float x, float z) {
        RaycastHit hit;
        const bool found = Physics::Raycast({x, 80, z}, {0, -1, 0}, hit, 200, LayerMask::GetMask({"Ground"}));
        EXPECT_TRUE(found) << "no ground under " << x << ", " << z;
        return found ? hit.point.y : 0;
    }
    // Puts the player on the ground at (x, z) and lets a few frames pass.
    void Stand(float x, float z, double seconds = 0.25) {
        player->transform().SetPosition({x, Ground(x, z) + 1.15f, z});
        Step(1.0 / 60, int(seconds * 60));
    }
    // Moves the player along the ground from (x0, z0) to (x1, z1) half a metre a frame, through
    // whatever volumes lie between, then lets the given time pass.
    void Walk(float x0, float z0, float x1, float z1, double seconds = 0) {
        const int steps = int(std::hypot(x1 - x0, z1 - z0) / 0.5f) + 1;
        for (int i = 0; i <= steps; ++i) {
            const float t = float(i) / float(steps), x = x0 + (x1 - x0) * t, z = z0 + (z1 - z0) * t;
            player->transform().SetPosition({x, Ground(x, z) + 1.15f, z});
            Step(1.0 / 30);
        }
        Step(1.0 / 60, int(seconds * 60));
    }
    GameObject* player = nullptr;
};

TEST_F(Level0Test, EveryOpenWayOfAJunctionLeadsToAnotherMarker) {
    const int layer = LayerMask::NameToLayer("Waypoint");
    std::vector<GameObject*> markers;
    for (GameObject* root : SceneManager::GetActiveScene().rootObjects()) {
        std::function<void(GameObject&)> visit = [&](GameObject& go) {
            if (go.layer() == layer && go.GetComponent<Collider>()) markers.push_back(&go);
            for (Transform* c : go.transform().children()) visit(c->gameObject());
        };
        visit(*root);
    }
    auto junctions = FindObjectsOfType<game::Waypoint>();
    ASSERT_GE(junctions.size(), 9u);
    for (game::Waypoint* j : junctions) {
        const Vec3 from = j->transform().position();
        const std::pair<bool, Vec2> ways[] = {{j->Up, {0, 1}}, {j->Right, {1, 0}}, {j->Down, {0, -1}}, {j->Left, {-1, 0}}};
        int open = 0;
        for (auto [isOpen, dir] : ways) {
            if (!isOpen) continue;
            ++open;
            bool reached = false;
            for (GameObject* m : markers) {
                if (m == &j->gameObject()) continue;
                const Vec3 d = m->transform().position() - from;
                const float along = d.x * dir.x + d.z * dir.y, across = std::abs(d.x * dir.y - d.z * dir.x);
                if (along > 2 && along < 25 && across < 1) reached = true;
            }
            EXPECT_TRUE(reached) << j->gameObject().path() << " opens towards (" << dir.x << ", " << dir.y << ") onto nothing";
        }
        EXPECT_GE(open, 2) << j->gameObject().path() << ": an enemy could only turn back";
    }
}

TEST_F(Level0Test, TheItemsAreTheNineOfTheFirstArtGroupStandingOnTheGround) {
    std::vector<std::string> ids;
    for (game::Item* item : FindObjectsOfType<game::Item>()) {
        ids.push_back(item->Identifier());
        const Vec3 p = item->transform().position();
        EXPECT_NEAR(p.y, Ground(p.x, p.z), 0.3f) << item->gameObject().path();
    }
    std::sort(ids.begin(), ids.end());
    std::vector<std::string> expected;
    for (int n = 1; n <= 9; ++n) expected.push_back("livello 1 (" + std::to_string(n) + ")");
    EXPECT_EQ(ids, expected);
}

TEST_F(Level0Test, TheSkyAndTheHazeTurnFromDawnPinkToTealOnTheWayToTheGate) {
    auto sky = [] { return game::HSBColor(Camera::main()->backgroundColor); };
    auto haze = [] { return game::HSBColor(RenderSettings::Active().fogColor); };
    const float lilac = 0.75f;  // the short way round from pink to teal passes violet
    Stand(0, 0, 0.5);
    const game::HSBColor dawn = sky(), dawnHaze = haze();
    EXPECT_GT(dawn.h, 0.9f) << "a pink dawn";
    // Along the path, the sky's hue only ever moves one way: down from pink, through violet, to teal.
    const Vec2 path[] = {{0, 20}, {-4, 45}, {2, 66}, {3, 90}, {3, 115}, {-4, 140}, {-8, 160}, {-3, 178}, {0, 192}, {0, 200}};
    float last = dawn.h;
    bool passedLilac = false;
    for (Vec2 p : path) {
        Stand(p.x, p.y, 0.4);
        const float h = sky().h;
        EXPECT_LE(h, last + 1e-4f) << "at " << p.x << ", " << p.y;
        if (std::abs(h - lilac) < 0.06f) passedLilac = true;
        last = h;
    }
    EXPECT_TRUE(passedLilac);
    EXPECT_NEAR(sky().h, 0.5f, 0.03f) << "teal at the gate";
    EXPECT_NEAR(haze().h, game::HSBColor(Color(0.70f, 0.88f, 0.84f, 1)).h, 0.03f);
    EXPECT_GT(std::abs(haze().h - dawnHaze.h), 0.3f);
    // Walking back to the start brings the dawn back.
    Stand(0, 20, 0.4);
    Stand(0, 0, 0.4);
    EXPECT_NEAR(sky().h, dawn.h, 0.01f);
}

TEST_F(Level0Test, TheOrchardRisesAsThePlayerWalksInAndSinksBehindOnTheRise) {
    GameObject* orchard = Find("Orchard");
    ASSERT_TRUE(orchard);
    auto activeTrees = [&] {
        int n = 0;
        for (Transform* row : orchard->transform().children())
            for (Transform* tree : row->children()) n += tree->gameObject().activeSelf();
        return n;
    };
    EXPECT_EQ(activeTrees(), 0);
    Walk(-1, 130, -2, 140, 4);
    EXPECT_EQ(activeTrees(), 32);
    GameObject* flowers = Find("End/GateFlowers");
    ASSERT_TRUE(flowers);
    EXPECT_FALSE(flowers->transform().children().front()->gameObject().activeSelf());
    Walk(-3, 180, -1, 188, 4);
    EXPECT_EQ(activeTrees(), 0);
    EXPECT_TRUE(flowers->transform().children().back()->gameObject().activeSelf());
}

TEST_F(Level0Test, TheGateSwitchesOnTheLevelsEnd) {
    GameObject* end = nullptr;
    for (GameObject* root : SceneManager::GetActiveScene().rootObjects())
        if (root->name() == "LevelEnd") end = root;
    ASSERT_TRUE(end);
    Walk(0, 192, 0, 197);
    EXPECT_FALSE(end->activeSelf());
    Walk(0, 197, 0, 201);
    EXPECT_TRUE(end->activeSelf());
}

}  // namespace
