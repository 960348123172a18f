// The world showcase as authored: the walker goes round its ring in order with its sprites walking, the
// camels keep up with the monster roaming inside its zone, and each wagon follows the car ahead.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/characters/MostroNPC.h"
#include "game/characters/Omino.h"
#include "game/world/SpriteManager.h"
#include "tests/game/support/game_fixture.h"

using namespace engine;

namespace {

class ShowcaseTest : public test::GameTest {
protected:
    ShowcaseTest() {
        SceneManager::LoadScene("WorldShowcase");
        Step();
    }
    static Vec3 At(const char* path) { return Find(path)->transform().position(); }
    static float Apart(const char* a, const char* b) {
        const Vec3 d = At(a) - At(b);
        return std::hypot(d.x, d.z);
    }
};

TEST_F(ShowcaseTest, TheWalkerCirclesTheStartAndTheTrainsKeepTogether) {
    auto* walker = Find("Walker")->GetComponent<game::Omino>();
    ASSERT_TRUE(walker && walker->VisitWaypointsInOrder);
    float turned = 0, farthest = 0;
    float lastAngle = std::atan2(At("Walker").x, At("Walker").z);
    int visits = 0, lastIndex = walker->i;
    for (int frame = 0; frame < 12 * 20; ++frame) {
        Step(1.0 / 20);
        const Vec3 p = At("Walker");
        const float angle = std::atan2(p.x, p.z);
        float step = angle - lastAngle;
        if (step > 3.14159f) step -= 6.28319f;
        if (step < -3.14159f) step += 6.28319f;
        turned += step;
        lastAngle = angle;
        farthest = std::max(farthest, std::hypot(p.x, p.z));
        if (walker->i != lastIndex) ++visits;
        lastIndex = walker->i;
    }
    EXPECT_GE(visits, 3) << "markers reached one after another";
    EXPECT_GT(std::fabs(turned), 1.5f) << "a good part of the way round the start";
    EXPECT_LT(farthest, 8.0f) << "on its ring of radius 7";
    const auto* sprite = Find("Walker/Sprite")->GetComponent<game::SpriteManager>();
    EXPECT_EQ(int(sprite->currentStateIndex), 1) << "its sprites in the walking state";
    ASSERT_TRUE(sprite->stateMapping.size() >= 2);

    // The monster is off roaming; the camels keep up, the wagons keep behind the car ahead.
    EXPECT_TRUE(Find("Monster")->GetComponent<game::MostroNPC>()->destination);
    EXPECT_LT(Apart("Camel1", "Monster"), 7.0f);
    EXPECT_LT(Apart("Camel2", "Monster"), 7.0f);
    EXPECT_LT(Apart("Wagon1", "Locomotive"), 5.0f);
    EXPECT_LT(Apart("Wagon2", "Wagon1"), 5.0f);
    EXPECT_GT(Apart("Locomotive", "Wagon2"), 1.0f) << "in a row, not piled up";
}

}  // namespace
