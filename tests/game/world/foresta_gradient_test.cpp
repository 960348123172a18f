// ForestaGradientLerpSphere: the timed background blend on entry and exit, the forest indicator's
// colours, only the latest blend running across spheres, and the place triggers' InsideLuogo.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "game/world/ForestaGradientLerpSphere.h"
#include "game/world/IForestaParticleIndicator.h"
#include "tests/game/world/world_fixture.h"

using namespace engine;
using game::HSBColor;

namespace {

test::CallLog g_calls;

class TestIndicator : public Behaviour, public game::IForestaParticleIndicator {
public:
    void SwitchColors(const Gradient& g) override { g_calls.Add("SwitchColors " + std::to_string(g.colorKeys.size())); }
    void ResetColor() override { g_calls.Add("ResetColor"); }
};

class ForestaGradientTest : public test::WorldTest {
protected:
    ForestaGradientTest() {
        ENGINE_REGISTER(TestIndicator);
        g_calls.Clear();
        auto sphere = [](const char* name, float x, const char* colour) {
            return R"({"name": ")" + std::string(name) + R"(", "position": [)" + std::to_string(x) +
                   R"(, 0, 0], "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 2},
                       {"type": "ForestaGradientLerpSphere", "CameraBackgroundColor": )" + colour +
                   R"(, "InsideGradient": {"colorKeys": [{"color": [1, 1, 0], "time": 0}, {"color": [0, 1, 1], "time": 0.5},
                                                        {"color": [1, 0, 1], "time": 1}]}}]})";
        };
        LoadWorld(R"({"name": "Indicator", "components": [{"type": "TestIndicator"}]},)" + sphere("Red", 0, "[1, 0, 0, 1]") + "," +
                  sphere("Green", 10, "[0, 1, 0, 1]"));
        Step(kFrame);
    }
    static Color Background() { return Camera::main()->backgroundColor; }
    static game::ForestaGradientLerpSphere* Sphere(const char* name) { return Find(name)->GetComponent<game::ForestaGradientLerpSphere>(); }
    static float Ease(float x) { return x * x * (3 - 2 * x); }
    static void ExpectColour(const Color& a, const Color& b) {
        EXPECT_NEAR(a.r, b.r, 1e-4f);
        EXPECT_NEAR(a.g, b.g, 1e-4f);
        EXPECT_NEAR(a.b, b.b, 1e-4f);
    }
};

TEST_F(ForestaGradientTest, BlendsToItsColourOverSixSecondsAndBackOnExit) {
    MovePlayer({0, 0, 0});
    EXPECT_EQ(g_calls.calls, std::vector<std::string>{"SwitchColors 3"});
    Step(kFrame, 119);  // about 3 s after the entry: about halfway through the eased blend from blue to red
    const float t = Sphere("Red")->t;
    EXPECT_NEAR(t, 3, 0.01f);
    ExpectColour(Background(), HSBColor::Lerp(HSBColor(Color(0, 0, 1)), HSBColor(Color(1, 0, 0)), Ease(t / 6)).ToColor());
    Step(kFrame, 121);
    ExpectColour(Background(), Color(1, 0, 0));
    MovePlayer({-30, 0, 0});
    EXPECT_EQ(g_calls.calls.back(), "ResetColor");
    Step(kFrame, 250);
    ExpectColour(Background(), Color(0, 0, 1));
}

TEST_F(ForestaGradientTest, OnlyTheLatestBlendRunsFromTheColourOnScreen) {
    MovePlayer({0, 0, 0});
    Step(kFrame, 39);    // a second into the red blend
    MovePlayer({-30, 0, 0});  // out: the red blend stops, one back to blue begins
    Step(kFrame, 10);
    MovePlayer({10, 0, 0});   // into the green sphere: every blend of its kind stops
    const Color onScreen = Background();
    Step(kFrame);
    EXPECT_LT(Sphere("Green")->t, 0.06f);  // begun afresh
    ExpectColour(Background(), HSBColor::Lerp(HSBColor(onScreen), HSBColor(Color(0, 1, 0)), Ease(Sphere("Green")->t / 6)).ToColor());
    Step(kFrame, 260);
    ExpectColour(Background(), Color(0, 1, 0));  // not pulled back to blue by the red sphere's exit blend
    EXPECT_EQ(g_calls.calls, (std::vector<std::string>{"SwitchColors 3", "ResetColor", "SwitchColors 3"}));
}

TEST_F(ForestaGradientTest, InsideAPlaceEntriesAndExitsAreIgnored) {
    Sphere("Red")->InsideLuogo = true;
    MovePlayer({0, 0, 0}, 40);
    MovePlayer({-30, 0, 0}, 40);
    ExpectColour(Background(), Color(0, 0, 1));
    EXPECT_TRUE(g_calls.calls.empty());
}

}  // namespace
