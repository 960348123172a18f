// Trigger volumes beyond the filter: the one-shot flag, the 0.1 s child loop and its interruption, the
// material fade's reversal, sets of triggers visited in any order, tags changed on the way, the
// set-ups of the renderer and texture switches, and the distance switch.
#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "game/world/ConstantForce.h"
#include "game/world/TriggerMaterialPropertyLerp.h"
#include "game/world/TriggerRendererOnOff.h"
#include "tests/game/world/world_fixture.h"
#include "tests/support/log_capture.h"

using namespace engine;

namespace {

// A root object by name, active or not (Find sees active objects only).
GameObject* VolumeRoot(const char* name) {
    for (GameObject* r : SceneManager::GetActiveScene().rootObjects())
        if (r->name() == name) return r;
    // Callers use the result unchecked, so the name must belong to a root of the loaded world;
    // children are not searched.
    return nullptr;
}
// The container must be active for Find to see it, while the child is reached by index and may be
// inactive. The index must be below the container's child count.
GameObject* Child(const char* container, size_t i) { return &Find(container)->transform().GetChild(i)->gameObject(); }
// One digit for each child in order, 1 for active: five children with the first three shown give
// "11100".
std::string States(const char* container) {
    std::string s;
    for (size_t i = 0; i < Find(container)->transform().childCount(); ++i) s += Child(container, i)->activeSelf() ? '1' : '0';
    return s;
}
// Builds the entries of a JSON list without its brackets, with a comma before each entry but the
// first. Children(2, false) gives c0 and c1, both inactive; n = 0 gives an empty string.
std::string Children(int n, bool active) {
    std::string s;
    for (int i = 0; i < n; ++i) s += std::string(i ? ", " : "") + R"({"name": "c)" + std::to_string(i) + R"(", "active": )" + (active ? "true" : "false") + "}";
    return s;
}

class TriggerVolumeTest : public test::WorldTest {
protected:
    // A trigger of radius 2 at x with the given components.
    static std::string At(const char* name, float x, const std::string& components) {
        // The collider is followed by a comma, so components must not be empty. The result is one
        // complete object with no comma after it; callers add their own between objects.
        return R"({"name": ")" + std::string(name) + R"(", "position": [)" + std::to_string(x) +
               R"(, 0, 0], "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 2}, )" + components + "]}";
    }
};

// Pairs a component with what a second visit should do, so that one test body serves both settings
// of the flag.
struct OneShotCase {
    const char* name;
    std::string member;  // acts on container "Box" (3 children, all off)
    bool second;         // the second visit acts again
    friend void PrintTo(const OneShotCase& c, std::ostream* os) { *os << c.name; }
};

class OneShot : public TriggerVolumeTest, public ::testing::WithParamInterface<OneShotCase> {};

TEST_P(OneShot, ActsOnTheSecondVisitUnlessOnlyOnce) {
    // Box itself stays active so that Find can reach it; only its children start off.
    LoadWorld(R"({"name": "Box", "children": [)" + Children(3, false) + "]}, " + At("Trigger", 0, GetParam().member));
    // 20 frames are 0.5 s, enough for a loop to switch three children at about 0, 0.1 and 0.2 s.
    // It must be finished here, or it would go on switching children after the reset below.
    MovePlayer({0, 0, 0}, 20);
    EXPECT_EQ(States("Box"), "111");
    // Switched off by hand, so that a later "111" can only come from the second visit.
    for (int i = 0; i < 3; ++i) Child("Box", size_t(i))->SetActive(false);
    // The player has to be seen outside for a frame, otherwise the next move would not count as a
    // new entry.
    MovePlayer({30, 0, 0});
    MovePlayer({0, 0, 0}, 20);
    EXPECT_EQ(States("Box"), GetParam().second ? "111" : "000");
}

// Each member is tried with its default and with the opposite setting, because the defaults
// differ: TriggerAppearDisappear acts on every visit, TriggerAppearLoop only on the first unless
// OnlyOnce is false.
INSTANTIATE_TEST_SUITE_P(
    Members, OneShot,
    ::testing::Values(
        OneShotCase{"AppearDisappearByDefault",
                    R"({"type": "TriggerAppearDisappear", "toappear": [{"ref": "Box/c0"}, {"ref": "Box/c1"}, {"ref": "Box/c2"}]})", true},
        OneShotCase{"AppearDisappearOnlyOnce",
                    R"({"type": "TriggerAppearDisappear", "OnlyOnce": true, "toappear": [{"ref": "Box/c0"}, {"ref": "Box/c1"}, {"ref": "Box/c2"}]})", false},
        OneShotCase{"AppearLoopByDefault", R"({"type": "TriggerAppearLoop", "containers": [{"ref": "Box"}]})", false},
        OneShotCase{"AppearLoopEveryTime", R"({"type": "TriggerAppearLoop", "OnlyOnce": false, "containers": [{"ref": "Box"}]})", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerVolumeTest, LoopSwitchesOneChildATenthOfASecondApart) {
    LoadWorld(R"({"name": "Box", "children": [)" + Children(5, false) + "]}, " +
              At("Trigger", 0, R"({"type": "TriggerAppearLoop", "containers": [{"ref": "Box"}]})"));
    // Small frames, so each switch is seen within 5 ms of its time.
    constexpr double kDt = 0.005;
    // The player is placed directly and not through MovePlayer, so that the steps that follow are
    // all kDt long.
    player->transform().SetPosition({0, 0, 0});
    // Limits the wait for the entry to 10 steps, so a trigger that never fires ends in the failed
    // assertion below and not in an endless loop.
    int frame = 0;
    while (States("Box") == "00000" && frame < 10) Step(kDt), ++frame;
    ASSERT_EQ(States("Box"), "10000");  // the first at once, in the frame of the entry
    std::vector<int> switched;
    // f counts frames from the first child's switch and on is the number of children seen active
    // so far. The loop ends when all five are on, or after 100 frames (0.5 s).
    for (int f = 1, on = 1; f <= 100 && on < 5; ++f) {
        Step(kDt);
        const std::string s = States("Box");
        const int now = int(std::count(s.begin(), s.end(), '1'));
        ASSERT_LE(now, on + 1) << "two children in one frame";
        // Keeps the frame number of each new child; the first child was already on and is not
        // recorded, hence four entries for five children.
        if (now > on) switched.push_back(f), on = now;
    }
    ASSERT_EQ(switched.size(), 4u);
    for (size_t i = 0; i < switched.size(); ++i) {
        EXPECT_GE(switched[i], 20 * int(i + 1)) << "child " << i + 1;
        // A wait of 0.1 s is 20 frames of 5 ms, and each wait starts only when the one before it
        // has ended, so delays add up. The third recorded switch, for example, must fall between
        // frames 60 and 63.
        EXPECT_LE(switched[i], 20 * int(i + 1) + int(i + 1)) << "child " << i + 1;  // a frame late at most per wait
    }
}

TEST_F(TriggerVolumeTest, LeavingStopsTheEntryLoopsAndSwitchesBackFromTheFirstChild) {
    LoadWorld(R"({"name": "Inside", "children": [)" + Children(5, false) + "]}, " +
              At("Trigger", 0, R"({"type": "TriggerAppearDisappearInOutLoop", "InsideColliderTrue": [{"ref": "Inside"}]})"));
    MovePlayer({0, 0, 0});
    // With the frame spent in MovePlayer this makes 10 frames of 0.025 s. Children are due at 0,
    // 0.1 and 0.2 s, and the fourth not before 0.3 s.
    Step(kFrame, 9);  // 0.25 s in: three shown
    EXPECT_EQ(States("Inside"), "11100");
    MovePlayer({30, 0, 0});
    EXPECT_EQ(States("Inside"), "01100");  // the first at once; the others wait for the exit loop
    // Four frames are 0.1 s, one wait of the exit loop, so the second child goes off.
    Step(kFrame, 4);
    // The entry is now 0.375 s ago. An entry loop still running would have had its fourth child
    // due at 0.3 s, so the fourth digit staying 0 shows that it was stopped.
    EXPECT_EQ(States("Inside"), "00100");
    Step(kFrame, 20);
    EXPECT_EQ(States("Inside"), "00000");  // the entry loop never came back
}

TEST_F(TriggerVolumeTest, MaterialFadeReversesFromTheValueReachedOverTheFullTime) {
    LoadWorld(R"({"name": "Prop", "components": [{"type": "MeshRenderer", "materials": ["materials/Pillar.json"]}]},)" +
              At("Trigger", 0, R"({"type": "TriggerMaterialPropertyLerp", "rend": [{"ref": "Prop"}]})"));
    auto* fade = Find("Trigger")->GetComponent<game::TriggerMaterialPropertyLerp>();
    auto value = [] { return Find("Prop")->GetComponent<MeshRenderer>()->material()->GetFloat("_DissolveAmount"); };
    MovePlayer({0, 0, 0});
    Step(kFrame, 39);  // a second into the 3-second fade from 0 to 1
    const float reached = value();
    // 3t² - 2t³ at t = 1/3 is 9/27 - 2/27 = 7/27, about 0.259.
    EXPECT_NEAR(reached, 7.0f / 27, 0.01f);  // smoothstep(1/3)
    MovePlayer({30, 0, 0});
    // Compared exactly: the way back must start from the very value last seen, with no further
    // step of the entry fade in between.
    EXPECT_EQ(fade->startValue, reached);
    Step(kFrame, 59);  // 1.5 s back: half the eased way to 0
    // Half of the 3 s gives smoothstep(1/2) = 1/2, so about 0.13 is left.
    EXPECT_NEAR(value(), reached / 2, 0.01f);
    Step(kFrame, 56);  // just short of 3 s
    // 116 frames are 2.9 s. A return shortened to match the one second spent inside would long be
    // over, so a value above 0 shows that the full time is used.
    EXPECT_GT(value(), 0.0f);
    Step(kFrame, 6);
    // At 122 frames, or 3.05 s, the fade is over and must have landed on 0 exactly, not merely
    // close to it.
    EXPECT_EQ(value(), 0.0f);
}

// The parameter is the order of the visits, as indices of the triggers T0 to T3.
class MultipleTriggersOrder : public TriggerVolumeTest, public ::testing::WithParamInterface<std::vector<int>> {};

TEST_P(MultipleTriggersOrder, TheTargetAppearsWithTheLastOneTouched) {
    std::string set;
    // The triggers stand 10 apart with radius 2, so the player touches one at a time.
    for (int i = 0; i < 4; ++i)
        set += std::string(i ? ", " : "") + At(("T" + std::to_string(i)).c_str(), 10.0f * float(i),
                                               R"({"type": "CheckMultipleTriggers", "ActivateAfterTriggers": {"ref": "Gate"}})");
    LoadWorld(R"({"name": "Gate", "active": false}, {"name": "Set", "position": [0, 0, 20], "children": [)" + set + "]}");
    // Created before the first visit, so that the message of the completed set falls within the
    // capture.
    test::LogCapture log;
    const auto& order = GetParam();
    for (size_t k = 0; k < order.size(); ++k) {
        MovePlayer({10.0f * float(order[k]), 0, 20}, 2);
        EXPECT_FALSE(Child("Set", size_t(order[k]))->activeSelf()) << "touched triggers vanish";
        // True only on the final visit, so Gate is checked to be still off after each earlier one
        // and on after the fourth.
        const bool last = k + 1 == order.size();
        EXPECT_EQ(VolumeRoot("Gate")->activeSelf(), last) << "after touching " << k + 1;
    }
    // Four triggers share the set, yet the message must appear just once.
    EXPECT_EQ(log.Count("All triggers have been checked"), 1);
}

// The orders end on T3, T0 and T1, so completing the set cannot depend on one particular trigger.
INSTANTIATE_TEST_SUITE_P(Orders, MultipleTriggersOrder,
                         ::testing::Values(std::vector<int>{0, 1, 2, 3}, std::vector<int>{3, 2, 1, 0}, std::vector<int>{2, 0, 3, 1}));

TEST_F(TriggerVolumeTest, ARetaggedPlayerNoLongerCountsAnywhere) {
    LoadWorld(At("Retag", 0, R"({"type": "ChangeTagOnTrigger", "TargetTag": "Player", "NewTag": "Respawn"})") + ", " +
              R"({"name": "Lamp", "active": false},)" + At("Show", 10, R"({"type": "TriggerAppearDisappear", "toappear": [{"ref": "Lamp"}]})") + ", " +
              At("Fog", 20, R"({"type": "FogDensitySphere", "LerpDistance": 1, "TargetDensity": 0.9})"));
    // The retagging has to come first; the two later stops then test members that look for the
    // "Player" tag.
    MovePlayer({0, 0, 0}, 2);
    EXPECT_EQ(player->tag(), "Respawn");
    MovePlayer({10, 0, 0}, 2);
    MovePlayer({20, 0, 0}, 8);
    EXPECT_FALSE(VolumeRoot("Lamp")->activeSelf());
    // The player stands at the centre of a sphere whose target is 0.9, so an exact 0.01 shows that
    // the fog was left alone.
    EXPECT_EQ(RenderSettings::Current().fogDensity, 0.01f);
}

TEST_F(TriggerVolumeTest, RendererAndTextureSwitchesSetThemselvesUp) {
    LoadWorld(R"({"name": "Prop", "components": [{"type": "MeshRenderer", "materials": ["materials/Pillar.json"]}]},
                 {"name": "Untagged Switch", "components": [{"type": "TriggerRendererOnOff", "TriggerTag": ""}]},)" +
              At("Show", 0, R"({"type": "TriggerRendererOnOff", "renderers": [{"ref": "Prop"}]})") + ", " +
              At("Wall", 10, R"({"type": "MeshRenderer", "materials": ["materials/Pillar.json"]},
                               {"type": "TriggerTextureSwitch", "TriggerLayer": 11, "SwitchTexture": "art/level0/hill_yellow.png"})"));
    // Without a tag the renderer switch removes itself; with one, its renderers start hidden.
    EXPECT_EQ(Find("Untagged Switch")->GetComponent<game::TriggerRendererOnOff>(), nullptr);
    auto* prop = Find("Prop")->GetComponent<MeshRenderer>();
    EXPECT_FALSE(prop->enabled());
    MovePlayer({0, 0, 0});
    EXPECT_TRUE(prop->enabled());
    // The configured texture outside, the authored one inside.
    auto* wall = Find("Wall")->GetComponent<MeshRenderer>();
    // Read from the material asset and not from the wall, whose own material already carries the
    // configured texture.
    const auto authored = LoadAsset<Material>("materials/Pillar.json")->mainTexture();
    EXPECT_EQ(wall->material()->mainTexture()->path(), "art/level0/hill_yellow.png");
    MovePlayer({10, 0, 0});
    // A single move from x = 0 to 10 leaves Show and enters Wall, so it checks the exit of one and
    // the entry of the other.
    EXPECT_FALSE(prop->enabled());
    EXPECT_EQ(wall->material()->mainTexture(), authored);
    MovePlayer({30, 0, 0});
    EXPECT_EQ(wall->material()->mainTexture()->path(), "art/level0/hill_yellow.png");
}

TEST_F(TriggerVolumeTest, DistanceSwitchTurnsItsComponentsOffFarFromThePlayerWithinSixSeconds) {
    // Machine has no position and so stands at the origin, which makes the player's x the distance
    // between them: 10 at the start.
    LoadWorld(R"({"name": "Machine", "components": [{"type": "ConstantForce"},
                    {"type": "EnableDisableOnDistance", "scripts": [{"ref": "Machine", "type": "ConstantForce"}]}]})",
              {10, 0, 0});
    auto* force = Find("Machine")->GetComponent<game::ConstantForce>();
    Step(kFrame, 240);
    EXPECT_TRUE(force->enabled());
    MovePlayer({35, 0, 0});
    // With the frame in MovePlayer this is 240 frames of 0.025 s, the longest the switch may take
    // to react.
    Step(kFrame, 239);  // 6 s
    EXPECT_FALSE(force->enabled());
    // Off at 35 and on again at 34, so the two positions enclose the default limit and also show
    // that the switch works in both directions.
    MovePlayer({34, 0, 0});
    Step(kFrame, 239);
    EXPECT_TRUE(force->enabled());
}

}  // namespace
